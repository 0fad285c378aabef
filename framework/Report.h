#pragma once
#include "core/BackgroundJob.h"
#include "core/DbConnection.h"
#include "framework/ReportTable.h"
#include "framework/Telegrams.h"

#include <QList>

#include <atomic>
#include <functional>
#include <stdexcept>

namespace cks {

class CSheet;

// A reference list that a report needs is empty: the build stops before it sends
// anything, with a message that names the list and where it is kept.
class CReferenceMissing : public CDbError {
public:
    using CDbError::CDbError;
};

// What a report takes from the session it runs in.
struct CReportContext {
    QString localZone;
    QStringList ownZones;         // the own-zone codes
    bool shadeSubtotals = true;   // "-M" turns shading off in exports
    QString templateFolder;       // ends with a separator
    // The own zones for "in (...)" as placeholders ":own0, :own1, ...", their codes
    // added to `values`; throws CReferenceMissing when there is none.
    QString ownZoneList(CBindings& values) const;
};

// Binds each of `values` under `name` + 0, 1, ... and gives their placeholders,
// joined by "," without blanks, for an "in (...)" list.
QString boundList(const QString& name, const QStringList& values, CBindings& bindings);

// One statement of a build, in the order the build sends it.
struct CStatement {
    enum class Kind {
        Work,     // fills working tables; a failure is noted and the build goes on
        Select,   // read into the table; a failure ends the build
        Cleanup,  // drops working tables; a failure is of no interest
        Values,   // its first row gives the statements after it values (":column"); a failure ends the build
    };
    Kind kind = Kind::Work;
    QString sql;
    CBindings bindings;
    QString status;  // what the window shows while it runs; empty: the previous one stays
    QString runIf;   // a value of an earlier Values statement that must be above 0; empty: always runs
};

// The statements of a build on working tables: the drops (so that none is left
// over from a build cut short), the steps that fill the tables, the selects, and
// the drops again. The steps and selects get `values`, each the ones it names.
QList<CStatement> workingTableBuild(const QStringList& drops, const QStringList& work, const QStringList& selects,
                                    const CBindings& values = {});

// A step of a build whose every step needs the tables of the steps before it.
struct CBuildStep {
    QString status;  // announced before the statement; empty: goes on with the previous one
    QString sql;
    CBindings bindings;
};

// The statements of such a build: the drops, every step as a select (so that the
// first failure ends the build), and the drops again.
QList<CStatement> stepwiseBuild(const QStringList& drops, const QList<CBuildStep>& steps);

// A report: its parameters are members set by a window or the command line;
// statements() is the very list that build() sends; build() turns the rows of
// its selects into the table; exportTo() writes a built table into a workbook
// opened from templateName().
class CReport {
public:
    virtual ~CReport() = default;

    virtual QString title() const = 0;  // the window's caption for the built report
    virtual QString templateName() const = 0;
    virtual QList<CStatement> statements(const CReportContext& context) const = 0;
    // Titles, widths and formats of the columns, without rows.
    virtual CReportTable layout(const CReportContext& context) const = 0;
    // Writes a built table into a workbook just opened from the template.
    virtual void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const = 0;
    // Where the figure in a cell of a table this report built comes from: the telegrams
    // it counts, chosen by the same conditions as the figure, the figures it is made of,
    // or the stored rows it was read from. By default the cell is no figure.
    virtual CCellOrigin cellOrigin(const CReportContext& context, const CReportTable& table, int row,
                                   int column) const;

    // Sends statements() in order. Steps that fail are listed in the table's
    // failedSteps; a failed select throws CDbError after the cleanup steps ran;
    // a raised `cancel` throws CJobCancelled before the next statement.
    // `announce` gets the status of each statement that has one, before it runs;
    // `sending` gets the index of every statement in statements() as its turn
    // comes, with the text sent (values written in), or an empty text when its
    // runIf value kept it from running.
    CReportTable build(CDbConnection& connection, const CReportContext& context,
                       const std::atomic<bool>* cancel = nullptr,
                       const std::function<void(const QString&)>& announce = {},
                       const std::function<void(qsizetype index, const QString& text)>& sending = {}) const;

protected:
    // The n-th select (from 0) of statements(), open and positioned before its first row.
    virtual void readSelect(int index, CQuery& rows, CReportTable& table) const = 0;
};

}  // namespace cks

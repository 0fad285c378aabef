#pragma once
#include "framework/CommandArgs.h"
#include "framework/Report.h"

#include <functional>
#include <memory>

class QIODevice;
class QWidget;

namespace cks {

struct CWindowContext;

// A report of cksstat-report: its name, its options as --help shows them, and
// how its arguments become a report with its parameters set.
struct CCommandReport {
    QString name;
    QString usage;        // the options after the name
    QString description;  // what it is, with the menu item's caption
    QStringList options;  // options that take a value
    QStringList flags;    // options without one
    std::function<std::unique_ptr<CReport>(const CCommandArgs& args)> make;  // throws CUsageError
    // Writes the chart of the built table as PNG (false: it could not); none for a
    // report without a chart.
    std::function<bool(const CReport& report, const CReportTable& table, QIODevice& device)> writeChart = {};
    // Builds a report that does more than CReport::build (writes a log, say); none: CReport::build.
    std::function<CReportTable(const CReport& report, const CCommandArgs& args, CDbConnection& connection,
                               const CReportContext& context)>
        build = {};
    // The option sets besides the period that `verify all` checks the report with; none:
    // one, with the report's defaults.
    std::function<QList<QStringList>(const CReportContext& context)> verifyVariants = {};
};

// A command of cksstat-report that changes the database instead of writing a
// report: "" when done, else the server's message.
struct CMaintenanceCommand {
    QString name;
    QString description;
    std::function<QString(CDbConnection& connection)> run;
    bool changesTables = false;  // runs as the editor account: the reporting one only reads
};

// A main-menu item and the window it opens: a fresh one, or the one already open;
// a child of the workspace (CMdiChild) or a window of its own.
struct CMenuCommand {
    QString itemName;  // object name of the menu item, e.g. "DayStatMenuItem"
    std::function<QWidget*(const CWindowContext& context)> open;
};

// What the report areas offer: the main menu and the runner loop over it.
class CRegistry {
public:
    void addWindow(const QString& itemName, std::function<QWidget*(const CWindowContext&)> open);
    void addCommand(CCommandReport report);
    void addMaintenance(CMaintenanceCommand command);
    // Gives the report `name` its chart: charts are drawn with widgets, above the reports' own layer.
    void setChartWriter(const QString& name, decltype(CCommandReport::writeChart) writer);

    const QList<CMenuCommand>& windows() const { return m_windows; }
    const QList<CCommandReport>& commands() const { return m_commands; }
    const CCommandReport* command(const QString& name) const;
    const QList<CMaintenanceCommand>& maintenanceCommands() const { return m_maintenance; }
    const CMaintenanceCommand* maintenance(const QString& name) const;

private:
    QList<CMenuCommand> m_windows;
    QList<CCommandReport> m_commands;
    QList<CMaintenanceCommand> m_maintenance;
};

}  // namespace cks

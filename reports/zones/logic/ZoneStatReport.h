#pragma once
#include "core/LogFile.h"
#include "framework/Report.h"

#include <QDate>

#include <atomic>
#include <functional>

namespace cks {

// One statement of a served-zone run with the header it gets in the step log
// (none for the drops of the working tables, which the log leaves out, and for
// the subscriber update of the zone run, whose text follows the query's).
struct CZoneStep {
    QString logHeader;
    CStatement statement;
    bool headerWhenSkipped = false;  // logged even when the statement does not run
};

// "Зональная": the telegrams received from and sent to the statistical zones the
// centre serves (stat_zone, with their directions in stat_dir) over a period, split
// into the lines of the statistical return. One row per statistical zone ("По
// зонам") or per direction ("По направлениям"); each is a run of its own with its
// own step log and template.
class CZoneStatReport : public CReport {
public:
    enum class Tab { Zones, Directions };
    static const char* const kZoneTemplate;       // "OlbZone.xlt"
    static const char* const kDirectionTemplate;  // "OlbDirect.xlt"

    explicit CZoneStatReport(Tab tab) : m_tab(tab) {}

    QDate first;
    QDate last;

    Tab tab() const { return m_tab; }
    // "Обмен обслуживаемой зоны с dd.mm.yyyy по dd.mm.yyyy" (directions: "Обмен направлений ...").
    QString title() const override;
    QString templateName() const override;
    QString logName() const;  // "zonelog.txt" or "dirlog.txt"

    // The statements of the run in the order they are sent, with their texts for people.
    QList<CZoneStep> steps(const CReportContext& context) const;
    QList<CStatement> statements(const CReportContext& context) const override;
    CReportTable layout(const CReportContext& context) const override;
    // Zones: one sheet column per statistical zone from C, the 17 counts down rows 4-20.
    // Directions: one sheet row per direction from row 5, rows inserted above row 6 beyond three.
    void exportTo(CSheet& sheet, const CReportTable& table, const CReportContext& context) const override;

protected:
    void readSelect(int index, CQuery& rows, CReportTable& table) const override;

private:
    QList<CZoneStep> zoneSteps(const CReportContext& context) const;
    QList<CZoneStep> directionSteps(const CReportContext& context) const;

    Tab m_tab;
};

// The step log of one run: "Started", then for every step its header and the text
// of the statement sent, then "Stopped"; in code page 1251. It follows what the
// build really sends, so a run that stops early logs as far as it got.
class CZoneStepLog {
public:
    CZoneStepLog(const CZoneStatReport& report, const CReportContext& context);

    bool open(const QString& path);  // a log that cannot be opened stays silent
    void close();
    // The build's turn at step `index`: `text` as sent, empty when it did not run.
    void sending(qsizetype index, const QString& text);

private:
    QList<CZoneStep> m_steps;
    CTimedLogFile m_log;
};

// Builds the report as CReport::build does, writing the step log into `logPath`
// (a log that cannot be opened is left out); `announce` as for CReport::build.
CReportTable buildWithLog(const CZoneStatReport& report, CDbConnection& connection, const CReportContext& context,
                          const QString& logPath, const std::atomic<bool>* cancel = nullptr,
                          const std::function<void(const QString&)>& announce = {});

}  // namespace cks

#pragma once
#include "core/BackgroundJob.h"
#include "framework/Report.h"
#include "widgets/WindowContext.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>

namespace cks {

class CDataGrid;
class CTableModel;

// One report shown in one grid: the one build path and the one export path of
// every report window. Builds and exports run off the GUI thread; the view keeps
// the built report and its table for the export, and tells its state as a status
// text (with the elapsed time while a build runs). A build reads on the reports
// server when there is one; when that server cannot be reached, the user is asked
// whether to build on the primary this once or while it is down, never switched
// over silently.
class CReportView : public QObject {
    Q_OBJECT
public:
    // What a build does on its thread; `step` may name the step it is at.
    using BuildWork = std::function<CReportTable(const CReport& report, CDbConnection& connection,
                                                 const CReportContext& context, const std::atomic<bool>* cancel,
                                                 const std::function<void(const QString& step)>& step)>;

    CReportView(const CWindowContext& context, CDataGrid* grid, QObject* parent);
    ~CReportView() override;

    void setBuildWork(BuildWork work) { m_work = std::move(work); }
    // A failed build shows this text as its status and as the message box's caption.
    void setFailureCaption(const QString& caption) { m_failureCaption = caption; }
    // The status while building when the step running names none (else
    // "Формирование отчёта"); a build done says "Сформирован за N с" in every window.
    void setBuildingCaption(const QString& building) { m_buildingCaption = building; }

    // The report's titles without rows; a built report is gone.
    void showLayout(const CReport& report);
    // The old table goes at once; the new one comes when the build ends.
    void build(std::shared_ptr<CReport> report);
    void cancel();
    void exportBuilt();

    bool isBuilding() const { return m_build.running(); }
    bool isExporting() const { return m_export.running(); }
    bool isBuilt() const { return m_built != nullptr; }
    bool templateFound() const;  // the built report's template is there
    // Built, and nothing found: no data row with a count above 0 (or, in a table
    // without counts, no data row at all); totals and fixed lines do not count.
    bool foundNothing() const;
    // Built with something found, its template there, and neither building nor exporting.
    bool canExport() const;
    const CReportTable& table() const { return m_table; }
    CDataGrid* grid() const { return m_grid; }
    QString status() const { return m_status; }
    bool statusIsProblem() const { return m_problem; }

signals:
    void stateChanged();  // status, building or built changed
    void buildEnded();    // built, failed or cancelled
    void exportEnded();

private:
    struct CStep;
    void launch(bool onReportsServer);
    bool primaryChosen() const;  // for the reports server's outage
    void reportsServerFailed(const QString& serverText);
    QString serverNote() const;
    void setStatus(const QString& text, bool problem = false);
    void showTable(const CReportTable& table);
    void endBuild();
    void succeeded();
    void failed(const QString& text, bool connectionLost, const QString& serverText);
    void cancelled();
    void exportFinished(const QString& problem);
    void tick();

    CWindowContext m_context;
    CDataGrid* m_grid;
    CTableModel* m_model;
    BuildWork m_work;
    QString m_failureCaption;
    CBackgroundJob m_build;
    CBackgroundJob m_export;
    QElapsedTimer m_elapsed;
    QTimer m_ticker;
    std::shared_ptr<CReport> m_pending;  // being built
    std::shared_ptr<CReportTable> m_result;
    std::shared_ptr<CStep> m_step;
    std::shared_ptr<CReport> m_built;  // the report the table belongs to, for the export
    CReportTable m_table;
    CReportContext m_session;  // of the built report
    bool m_onReportsServer = false;  // where the build running or last run reads
    QString m_status;
    QString m_buildingCaption;
    bool m_problem = false;
};

}  // namespace cks

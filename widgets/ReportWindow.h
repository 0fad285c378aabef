#pragma once
#include "reports/BackgroundJob.h"
#include "reports/Report.h"
#include "widgets/MdiChild.h"
#include "widgets/WindowContext.h"

#include <QElapsedTimer>
#include <QTimer>

#include <memory>

class QLabel;
class QPushButton;

namespace cks {

class CDataGrid;
class CReportPanel;
class CTableModel;

// The window of any report: a top panel with the report's inputs and buttons, a
// status with the elapsed time and a Cancel button while a build runs, and the
// grid. Builds and exports run off the GUI thread; a window only wires its
// controls to startBuild(), startExport() and invalidate().
class CReportWindow : public CMdiChild {
    Q_OBJECT
public:
    // A build still running when the window goes is cancelled with its job.
    CReportWindow(const CWindowContext& context, const QString& caption);

    CDataGrid* Grid;

    const CReportTable& table() const { return m_table; }
    bool isBuilding() const { return m_build.running(); }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* buildButton() const { return m_buildButton; }
    QString statusText() const;
    void cancelBuild();

signals:
    void buildEnded();   // built, failed or cancelled
    void exportEnded();

protected:
    CReportPanel* panel() const { return m_panel; }
    // The report with the window's current inputs.
    virtual std::shared_ptr<CReport> configuredReport() const = 0;
    // The build and export buttons (none for a report without export); `buildOnce`:
    // the build button stays disabled while the built report is current (windows
    // whose inputs invalidate it).
    void setButtons(QPushButton* build, QPushButton* exportButton, bool buildOnce);
    void startBuild();
    void startExport();
    // The inputs changed: the built report is gone.
    void invalidate();

private:
    void showTable(const CReportTable& table);
    void enableExport(bool enabled);
    void showStatus(const QString& text, bool problem = false);
    void endBuild(bool rebuildable);
    void buildSucceeded();
    void buildFailed(const QString& text, bool connectionLost);
    void buildCancelled();
    void exportFinished(const QString& problem);
    void tick();

    CWindowContext m_context;
    CReportPanel* m_panel;
    CTableModel* m_model;
    QLabel* m_status;
    QPushButton* m_cancel;
    QPushButton* m_buildButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    bool m_buildOnce = false;

    CBackgroundJob m_build;
    CBackgroundJob m_export;
    QElapsedTimer m_elapsed;
    QTimer m_ticker;
    std::shared_ptr<CReport> m_pending;   // being built
    std::shared_ptr<CReportTable> m_result;
    std::shared_ptr<CReport> m_built;     // the report the table belongs to, for the export
    CReportTable m_table;
    CReportContext m_session;             // of the built report
};

}  // namespace cks

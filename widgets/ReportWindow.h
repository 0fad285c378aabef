#pragma once
#include "framework/Report.h"
#include "widgets/MdiChild.h"
#include "widgets/ReportView.h"
#include "widgets/WindowContext.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QShortcut;

namespace cks {

class CDataGrid;
class CReportPanel;

// The builds of a report window as the user meets them, following one report
// view at a time: after the panel's inputs a Cancel button and a busy bar while a
// build runs, then the status text (red for a problem), so that Cancel stays in
// its place whatever the text; over a grid that a build filled with nothing,
// "Нет данных за период …" with the period the build was started with. The keys
// of the window: F5 and Ctrl+Enter press the build button, and so does Enter in
// a date of the panel; Esc cancels a running build.
class CBuildStatus : public QObject {
    Q_OBJECT
public:
    CBuildStatus(CReportPanel* panel, QWidget* window);
    void follow(CReportView* view);
    void setBuildButton(QPushButton* build);
    QString text() const;
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void show();
    void pressBuild();

    CReportPanel* m_panel;
    QPushButton* m_cancel;
    QProgressBar* m_busy;
    QLabel* m_label;
    QShortcut* m_stop;
    QPushButton* m_build = nullptr;
    CReportView* m_view = nullptr;
    bool m_building = false;
    QString m_period;  // of the build running or last run
};

// The window of any one-grid report: a top panel with the report's inputs and
// buttons, the build status, and the grid. A window only wires its controls to
// startBuild(), startExport() and invalidate(). Its caption names the period of
// the report shown (see titleWithPeriod) only while one is built or being built;
// its export is enabled only over a report that found something.
class CReportWindow : public CMdiChild {
    Q_OBJECT
public:
    CReportWindow(const CWindowContext& context, const QString& caption);

    CDataGrid* Grid;

    const CReportTable& table() const { return m_view->table(); }
    bool isBuilding() const { return m_view->isBuilding(); }
    QPushButton* cancelButton() const { return m_status->cancelButton(); }
    QPushButton* buildButton() const { return m_buildButton; }
    QString statusText() const { return m_status->text(); }
    void cancelBuild() { m_view->cancel(); }

signals:
    void buildEnded();  // built, failed or cancelled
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
    void startExport() { m_view->exportBuilt(); }
    // A failed build shows this text as its status and as the message box's caption.
    void setFailureCaption(const QString& caption) { m_view->setFailureCaption(caption); }
    void setBuildingCaption(const QString& building) { m_view->setBuildingCaption(building); }
    // The inputs changed: the built report is gone.
    void invalidate();

private:
    void updateButtons();
    void viewBuildEnded();

    CWindowContext m_context;
    QString m_caption;
    CReportPanel* m_panel;
    CReportView* m_view;
    CBuildStatus* m_status;
    QPushButton* m_buildButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    bool m_buildOnce = false;
};

}  // namespace cks

#pragma once
#include "framework/Report.h"
#include "widgets/MdiChild.h"
#include "widgets/ReportView.h"
#include "widgets/WindowContext.h"

#include <memory>

class QLabel;
class QPushButton;

namespace cks {

class CDataGrid;
class CReportPanel;

// The status of a report window's builds: a text (red for a problem) and a
// Cancel button shown while a build runs; it follows one report view at a time.
class CBuildStatus : public QObject {
    Q_OBJECT
public:
    CBuildStatus(CReportPanel* panel, QObject* parent);
    void follow(CReportView* view);
    QString text() const;
    QPushButton* cancelButton() const { return m_cancel; }

private:
    void show();

    QLabel* m_label;
    QPushButton* m_cancel;
    CReportView* m_view = nullptr;
};

// The window of any one-grid report: a top panel with the report's inputs and
// buttons, the build status, and the grid. A window only wires its controls to
// startBuild(), startExport() and invalidate().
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
    void setStatusCaptions(const QString& building, const QString& done) { m_view->setStatusCaptions(building, done); }
    // The inputs changed: the built report is gone.
    void invalidate();

private:
    void updateButtons();

    CWindowContext m_context;
    CReportPanel* m_panel;
    CReportView* m_view;
    CBuildStatus* m_status;
    QPushButton* m_buildButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    bool m_buildOnce = false;
};

}  // namespace cks

#include "widgets/ReportWindow.h"

#include "widgets/DataGrid.h"
#include "widgets/ReportPanel.h"

#include <QLabel>
#include <QPushButton>

namespace cks {

CBuildStatus::CBuildStatus(CReportPanel* panel, QObject* parent)
    : QObject(parent), m_label(new QLabel), m_cancel(new QPushButton(QStringLiteral("Отмена"))) {
    m_label->setObjectName(QStringLiteral("BuildStatus"));
    m_label->setTextFormat(Qt::PlainText);
    m_cancel->setObjectName(QStringLiteral("CancelBuild"));
    m_cancel->hide();
    panel->addTrailing(m_label);
    panel->addTrailing(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_view) m_view->cancel();
    });
}

void CBuildStatus::follow(CReportView* view) {
    if (m_view) disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    connect(m_view, &CReportView::stateChanged, this, &CBuildStatus::show);
    show();
}

QString CBuildStatus::text() const { return m_label->text(); }

void CBuildStatus::show() {
    m_label->setText(m_view->status());
    m_label->setStyleSheet(m_view->statusIsProblem() ? QStringLiteral("color: #b00000") : QString());
    m_cancel->setVisible(m_view->isBuilding());
}

CReportWindow::CReportWindow(const CWindowContext& context, const QString& caption)
    : m_context(context), m_panel(new CReportPanel) {
    setWindowTitle(caption);
    setOpensMaximized(true);
    Grid = new CDataGrid;
    m_view = new CReportView(context, Grid, this);
    m_status = new CBuildStatus(m_panel, this);
    m_status->follow(m_view);
    setWidget(reportLayout(m_panel, Grid));
    connect(m_view, &CReportView::stateChanged, this, &CReportWindow::updateButtons);
    connect(m_view, &CReportView::buildEnded, this, &CReportWindow::buildEnded);
    connect(m_view, &CReportView::exportEnded, this, &CReportWindow::exportEnded);
}

void CReportWindow::setButtons(QPushButton* build, QPushButton* exportButton, bool buildOnce) {
    m_buildButton = build;
    m_exportButton = exportButton;
    m_buildOnce = buildOnce;
    // The grids' menus run the same export.
    if (exportButton)
        for (CDataGrid* grid : findChildren<CDataGrid*>()) grid->setExportButton(exportButton);
    // The titles are there before the first build.
    m_view->showLayout(*configuredReport());
}

void CReportWindow::updateButtons() {
    if (!m_buildButton) return;
    const bool building = m_view->isBuilding();
    m_buildButton->setEnabled(!building && !(m_buildOnce && m_view->isBuilt()));
    if (m_exportButton) m_exportButton->setEnabled(!building && !m_view->isExporting() && m_view->templateFound());
}

void CReportWindow::invalidate() { m_view->showLayout(*configuredReport()); }

void CReportWindow::startBuild() {
    const std::shared_ptr<CReport> report = configuredReport();
    setWindowTitle(report->title());
    m_view->build(report);
}

}  // namespace cks

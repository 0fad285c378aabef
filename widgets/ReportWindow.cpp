/*
 * Joins the panel, the grid and the view into a report window, and shows the state of a build
 * beside the inputs and over the grid. On each stateChanged, CBuildStatus sets its text, Cancel
 * button, busy bar and notice from the view, and CReportWindow sets its build and export buttons.
 * The keys for building and Enter in a date go through a click on the build button, so they do
 * nothing while it is disabled. The window's configuredReport() gives the report both for the bare
 * titles and for a build.
 */
#include "widgets/ReportWindow.h"

#include "framework/Periods.h"
#include "widgets/DataGrid.h"
#include "widgets/ReportPanel.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace cks {
namespace {

const QString kNoticeName = QStringLiteral("EmptyNotice");

// A line in the middle of a grid's width, a third down its rows' area and below
// the rows it has (totals, fixed lines), wherever the grid is resized to.
class CGridNotice : public QLabel {
public:
    // As a child of the viewport the label moves with it but is not told of its resizing, hence
    // the event filter.
    explicit CGridNotice(QTableView* grid) : QLabel(grid->viewport()), m_grid(grid) {
        setObjectName(kNoticeName);
        setStyleSheet(QStringLiteral("color: #505050; font-size: 11pt; padding: 12px"));
        hide();
        grid->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) place();
        // The viewport still needs the event for itself.
        return false;
    }
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        // A new text changes the label's width, and the middle is reckoned from it.
        place();
    }
    void showEvent(QShowEvent* event) override {
        QLabel::showEvent(event);
        place();  // over the rows of this build
    }

private:
    // In an area 300 high a notice 40 high goes to 300 / 3 - 20 = 80; if the last row ends at 120,
    // it goes to 120. It moves the label without resizing it, so the call from resizeEvent does
    // not repeat itself.
    void place() {
        const QWidget* area = parentWidget();
        const int rows = m_grid->model() ? m_grid->model()->rowCount() : 0;
        const int belowRows = rows ? m_grid->rowViewportPosition(rows - 1) + m_grid->rowHeight(rows - 1) : 0;
        move((area->width() - width()) / 2, std::max(area->height() / 3 - height() / 2, belowRows));
    }

    QTableView* m_grid;
};

// One notice for each grid, made at first need and found again by its name; the viewport owns it.
QLabel* noticeOver(CDataGrid* grid) {
    if (auto* notice = grid->viewport()->findChild<QLabel*>(kNoticeName, Qt::FindDirectChildrenOnly)) return notice;
    return new CGridNotice(grid);
}

}  // namespace

CBuildStatus::CBuildStatus(CReportPanel* panel, QWidget* window)
    : QObject(window),
      m_panel(panel),
      m_cancel(new QPushButton(QStringLiteral("Отмена"))),
      m_busy(new QProgressBar),
      m_label(new QLabel),
      m_stop(new QShortcut(QKeySequence(Qt::Key_Escape), window, this, [this] { m_view->cancel(); },
                           Qt::WidgetWithChildrenShortcut)) {
    m_cancel->setObjectName(QStringLiteral("CancelBuild"));
    m_cancel->hide();
    m_busy->setObjectName(QStringLiteral("BuildBusy"));
    m_busy->setRange(0, 0);  // busy: the time is in the text beside it
    m_busy->setTextVisible(false);
    m_busy->setFixedWidth(80);
    m_busy->hide();
    m_label->setObjectName(QStringLiteral("BuildStatus"));
    // A status may hold an error text, whose angle brackets must not be read as markup.
    m_label->setTextFormat(Qt::PlainText);
    // The text last: however it changes while a build runs, nothing before it moves.
    panel->addTrailing(m_cancel);
    panel->addTrailing(m_busy);
    panel->addTrailing(m_label);
    // Escape is left to the window until a build runs; its handler also relies on a view being
    // followed by then.
    m_stop->setEnabled(false);
    // Return and the keypad's Enter are different keys to Qt. The shortcuts work while the focus
    // is inside this window, so another report window does not react to them.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
                                    QKeySequence(Qt::CTRL | Qt::Key_Enter)})
        new QShortcut(key, window, this, &CBuildStatus::pressBuild, Qt::WidgetWithChildrenShortcut);
    connect(panel, &CReportPanel::dateEntered, this, &CBuildStatus::pressBuild);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_view) m_view->cancel();
    });
}

void CBuildStatus::follow(CReportView* view) {
    // Without this an earlier view would go on calling show().
    if (m_view) disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    // If the new view is already building, show() then takes this for the start of a build and
    // reads the period.
    m_building = false;
    connect(m_view, &CReportView::stateChanged, this, &CBuildStatus::show);
    show();
}

void CBuildStatus::setBuildButton(QPushButton* build) { m_build = build; }

QString CBuildStatus::text() const { return m_label->text(); }

void CBuildStatus::pressBuild() {
    if (m_build && m_build->isEnabled()) m_build->click();
}

void CBuildStatus::show() {
    const bool building = m_view->isBuilding();
    // The period is read once, as the build starts. If the dates are moved from August to
    // September while it runs, the notice still names August, which is what was looked up.
    if (building && !m_building) m_period = m_panel->periodText();
    m_building = building;
    m_label->setText(m_view->status());
    m_label->setStyleSheet(m_view->statusIsProblem() ? QStringLiteral("color: #b00000") : QString());
    m_cancel->setVisible(building);
    m_busy->setVisible(building);
    m_stop->setEnabled(building);

    QLabel* notice = noticeOver(m_view->grid());
    const bool nothing = !building && m_view->foundNothing();
    if (nothing) {
        notice->setText(m_period.isEmpty() ? QStringLiteral("Нет данных")
                                           : QStringLiteral("Нет данных за период ") + m_period);
        // Fits the label to its new text; if the size changes, resizeEvent centres it again.
        notice->adjustSize();
    }
    notice->setVisible(nothing);
}

CReportWindow::CReportWindow(const CWindowContext& context, const QString& caption)
    : m_context(context), m_caption(caption), m_panel(new CReportPanel) {
    setWindowTitle(caption);
    setOpensMaximized(true);
    Grid = new CDataGrid;
    // The window is the view's parent and so also the one its message boxes belong to.
    m_view = new CReportView(context, Grid, this);
    m_status = new CBuildStatus(m_panel, this);
    m_status->follow(m_view);
    setWidget(reportLayout(m_panel, Grid));
    connect(m_view, &CReportView::stateChanged, this, &CReportWindow::updateButtons);
    connect(m_view, &CReportView::buildEnded, this, &CReportWindow::viewBuildEnded);
    connect(m_view, &CReportView::exportEnded, this, &CReportWindow::exportEnded);
}

// Call it once the window's grids are in place, since findChildren reaches those present now, and
// once configuredReport() can answer. exportButton may be null; build is then still looked after.
void CReportWindow::setButtons(QPushButton* build, QPushButton* exportButton, bool buildOnce) {
    m_buildButton = build;
    m_exportButton = exportButton;
    m_buildOnce = buildOnce;
    m_status->setBuildButton(build);
    // The grids' menus run the same export.
    if (exportButton)
        for (CDataGrid* grid : findChildren<CDataGrid*>()) grid->setExportButton(exportButton);
    // The titles are there before the first build.
    m_view->showLayout(*configuredReport());
}

void CReportWindow::updateButtons() {
    // Without a build button the export button is left alone too.
    if (!m_buildButton) return;
    const bool building = m_view->isBuilding();
    // With buildOnce the button stays off while a built report stands. invalidate() turns it on
    // again: showLayout drops the report and emits stateChanged.
    m_buildButton->setEnabled(!building && !(m_buildOnce && m_view->isBuilt()));
    if (m_exportButton) m_exportButton->setEnabled(m_view->canExport());
}

void CReportWindow::invalidate() {
    m_view->showLayout(*configuredReport());
    // The grid is back to bare titles, so the window's title must not name a period.
    setWindowTitle(m_caption);
}

void CReportWindow::startBuild() {
    const std::shared_ptr<CReport> report = configuredReport();
    // Title and report are taken from the inputs at the same moment; viewBuildEnded takes the
    // period back if no report comes of it.
    setWindowTitle(titleWithPeriod(report->title(), m_panel->periodText()));
    m_view->build(report);
}

void CReportWindow::viewBuildEnded() {
    if (!m_view->isBuilt()) setWindowTitle(m_caption);  // a cancelled or failed build names no period
    // Passed on after the title is settled, so that a listener finds the window in its final
    // state.
    emit buildEnded();
}

}  // namespace cks

/*
 * Runs two independent reports, by zone and by direction, for one shared pair of dates. Each tab
 * has its own CReportView and grid, while the two buttons, the window caption and the build status
 * are shared and act on the tab shown. A click goes through makeReport to the tab's view; the
 * view's signals then update TabReady and TabCaption, and PagesChange copies the active tab's
 * state to the shared controls. Pages must keep the order of the ZonesTab and DirectionsTab
 * values, since these index the pages, the views and the per-tab arrays alike.
 */
#include "reports/zones/Zonestat.h"

#include "core/Session.h"
#include "framework/Periods.h"
#include "widgets/DataGrid.h"
#include "widgets/ReportPanel.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cks {
namespace {

// A tab's caption while it shows no report.
QString idleCaption(int tab) {
    return tab == TfrmZoneStat::ZonesTab ? QStringLiteral("Обмен обслуживаемой зоны")
                                         : QStringLiteral("Обмен направлений обслуживаемой зоны");
}

}  // namespace

TfrmZoneStat::TfrmZoneStat(const CWindowContext& context) {
    // This title stays until PagesChange first puts a tab's caption in its place.
    setWindowTitle(QStringLiteral("Обмен Тарвинской зоны"));
    setOpensMaximized(true);
    TabCaption[ZonesTab] = idleCaption(ZonesTab);
    TabCaption[DirectionsTab] = idleCaption(DirectionsTab);

    Panel = new CReportPanel;
    Panel->addLabel(QStringLiteral("Статистика обслуживаемой зоны с"));
    FromDate = Panel->addDate(firstDayOfPreviousMonth());
    Panel->addLabel(QStringLiteral("по"));
    ToDate = Panel->addDate(lastDayOfPreviousMonth());
    btnExec = Panel->addButton(QStringLiteral("Сформировать"));
    btnExcel = Panel->addButton(QStringLiteral("Печатать"));
    btnExcel->setEnabled(false);
    m_status = new CBuildStatus(Panel, this);
    m_status->setBuildButton(btnExec);

    // Each tab's run writes its step log and names the step it is at.
    const CReportView::BuildWork withLog = [](const CReport& report, CDbConnection& connection,
                                              const CReportContext& session, const std::atomic<bool>* cancel,
                                              const std::function<void(const QString&)>& step) {
        // The cast holds because configuredReport, the source of every report given to these
        // views, makes only CZoneStatReport. The function captures nothing of the window, so it
        // can run outside the GUI thread.
        const auto& zones = static_cast<const CZoneStatReport&>(report);
        return buildWithLog(zones, connection, session, logFolder() + zones.logName(), cancel, step);
    };
    Pages = new QTabWidget;
    // The order gives each page the index of its enum value. The dates must exist by now, as
    // configuredReport reads them for the empty layout.
    for (int index : {ZonesTab, DirectionsTab}) {
        auto* grid = new CDataGrid;
        grid->setExportButton(btnExcel);  // the export of the tab shown
        m_views[index] = new CReportView(context, grid, this);
        m_views[index]->setBuildWork(withLog);
        m_views[index]->setFailureCaption(QStringLiteral("Ошибка выборки данных"));
        m_views[index]->showLayout(*configuredReport(index));  // the titles before the first run
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        Pages->addTab(page, index == ZonesTab ? QStringLiteral("По зонам") : QStringLiteral("По направлениям"));
        // TabReady is kept for a hidden tab too, so a run that ends in the background shows
        // correctly once its tab is opened. Only the active tab may touch the shared controls.
        connect(m_views[index], &CReportView::stateChanged, this, [this, index] {
            TabReady[index] = m_views[index]->isBuilt();
            if (index == activeTab()) PagesChange();
        });
        // The caption is put back before PagesChange copies it to the title, and buildEnded goes
        // out last, so its listeners find the window up to date.
        connect(m_views[index], &CReportView::buildEnded, this, [this, index] {
            if (!m_views[index]->isBuilt()) TabCaption[index] = idleCaption(index);  // no period of a failed run
            if (index == activeTab()) PagesChange();
            emit buildEnded();
        });
        connect(m_views[index], &CReportView::exportEnded, this, &TfrmZoneStat::exportEnded);
    }
    tabZones = Pages->widget(ZonesTab);
    tabDirects = Pages->widget(DirectionsTab);
    gridZones = tabZones->findChild<CDataGrid*>();
    gridDirects = tabDirects->findChild<CDataGrid*>();
    // Switched before currentChanged is connected, so PagesChange does not run here and the status
    // is attached to this tab by hand below.
    Pages->setCurrentIndex(DirectionsTab);
    setWidget(reportLayout(Panel, Pages));
    m_status->follow(m_views[DirectionsTab]);

    connect(FromDate, &QDateEdit::dateChanged, this, &TfrmZoneStat::FromDateChange);
    connect(ToDate, &QDateEdit::dateChanged, this, &TfrmZoneStat::ToDateChange);
    connect(btnExec, &QPushButton::clicked, this, &TfrmZoneStat::btnExecClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmZoneStat::btnExcelClick);
    connect(Pages, &QTabWidget::currentChanged, this, &TfrmZoneStat::PagesChange);
}

TfrmZoneStat::~TfrmZoneStat() { frmZoneStat = nullptr; }

// An index of -1, no page at all, counts as ZonesTab, so the result is a valid index of the
// per-tab arrays.
int TfrmZoneStat::activeTab() const { return Pages->currentIndex() == DirectionsTab ? DirectionsTab : ZonesTab; }

std::shared_ptr<CZoneStatReport> TfrmZoneStat::configuredReport(int tab) const {
    auto report = std::make_shared<CZoneStatReport>(tab == ZonesTab ? CZoneStatReport::Tab::Zones
                                                                    : CZoneStatReport::Tab::Directions);
    report->first = FromDate->date();
    report->last = ToDate->date();
    return report;
}

// Moves the end along when the start passes it: with an end of 30 April, a start of 5 May makes
// the end 5 May. The setDate call raises ToDateChange, which finds equal dates and stops there. A
// table already built is kept, with the period it was built for.
void TfrmZoneStat::FromDateChange() {
    if (FromDate->date() > ToDate->date()) ToDate->setDate(FromDate->date());
}

// The mirror case: with a start of 1 April, an end of 20 March pulls the start back to 20 March.
void TfrmZoneStat::ToDateChange() {
    if (FromDate->date() > ToDate->date()) FromDate->setDate(ToDate->date());
}

void TfrmZoneStat::btnExecClick() {
    if (activeTab() == ZonesTab)
        MakeZoneReport();
    else
        MakeDirectionReport();
}

void TfrmZoneStat::btnExcelClick() {
    if (activeTab() == ZonesTab)
        PrintZones();
    else
        PrintDirections();
}

void TfrmZoneStat::makeReport(int tab) {
    // A second start during a run is ignored before the caption changes, so the title keeps naming
    // the period being built.
    if (m_views[tab]->isBuilding()) return;
    const std::shared_ptr<CZoneStatReport> report = configuredReport(tab);
    // Set before build, because PagesChange reads it when the view reports its new state.
    TabCaption[tab] = report->title();
    m_views[tab]->build(report);
}

// The caption, the buttons and the status follow the active tab; "Печатать" needs
// only a built tab that found something (its template is opened directly).
void TfrmZoneStat::PagesChange() {
    const int index = activeTab();
    const CReportView* view = m_views[index];
    // The views start as null and are filled one by one in the constructor.
    if (!view) return;
    setWindowTitle(TabCaption[index]);
    btnExcel->setEnabled(TabReady[index] && !view->isExporting() && !view->isBuilding() && !view->foundNothing());
    // Only this tab's own run blocks the button; the other tab may be building meanwhile.
    btnExec->setEnabled(!view->isBuilding());
    m_status->follow(m_views[index]);
}

}  // namespace cks

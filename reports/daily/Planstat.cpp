/*
 * Shows the daily summary of a range as a table and as a chart in two tabs. The constructor puts
 * the base window's grid into the first tab and a chart view into the second; configuredReport()
 * hands the two dates to the report when one is asked for. The chart is drawn from the window's
 * current table, so it is refreshed both when a build starts and when it ends.
 */
#include "reports/daily/Planstat.h"

#include "framework/Periods.h"
#include "reports/daily/logic/PlanStatReport.h"
#include "widgets/DataGrid.h"
#include "widgets/ReportChart.h"
#include "widgets/ReportPanel.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

namespace cks {

QChart* planStatChart(const CReportTable& table, const QString& title) {
    return dailyChart(table, CPlanStatReport::kDateColumn,
                      // The centre's own exchange, as the grid's "Обмен ЦКС" columns count it.
                      {{CPlanStatReport::kReceivedColumn, QStringLiteral("Обмен ЦКС: прием")},
                       {CPlanStatReport::kSentColumn, QStringLiteral("Обмен ЦКС: передача")}},
                      title);
}

TPlanStat::TPlanStat(const CWindowContext& context)
    : CReportWindow(context, QStringLiteral("Общая статистика")) {
    panel()->addLabel(QStringLiteral("Статистика ЦКС-Ж с"));
    FromDate = panel()->addDate(firstDayOfPreviousMonth());
    panel()->addLabel(QStringLiteral("по"));
    ToDate = panel()->addDate(lastDayOfPreviousMonth());
    ExecPlanStat = panel()->addButton(QStringLiteral("Сформировать"));
    DoExcelButton = panel()->addButton(QStringLiteral("Печатать"));
    setButtons(ExecPlanStat, DoExcelButton, false);

    // The base grid becomes the first tab, the chart of the same table the second.
    Chart = new CChartView;
    Pages = new QTabWidget;
    Pages->addTab(Grid, QStringLiteral("Таблица"));
    Pages->addTab(Chart, QStringLiteral("График"));
    // Deleting a widget deletes its children. The old container may go only after the grid has
    // moved to its tab and the panel has been handed to the new layout.
    QWidget* const gridOnly = widget();
    setWidget(reportLayout(panel(), Pages));
    delete gridOnly;
    showChart();

    connect(FromDate, &QDateEdit::dateChanged, this, &TPlanStat::FromDateChange);
    connect(ToDate, &QDateEdit::dateChanged, this, &TPlanStat::ToDateChange);
    connect(ExecPlanStat, &QPushButton::clicked, this, &TPlanStat::ExecPlanStatClick);
    connect(DoExcelButton, &QPushButton::clicked, this, &TPlanStat::DoExcelButtonClick);
    // The build ends after ExecPlanStatClick() has returned, so the new table reaches the chart
    // through this signal.
    connect(this, &CReportWindow::buildEnded, this, &TPlanStat::showChart);
}

void TPlanStat::ExecPlanStatClick() {
    startBuild();
    showChart();  // the old table is gone until the build ends
}

void TPlanStat::showChart() { Chart->showChart(planStatChart(table(), windowTitle())); }

TPlanStat::~TPlanStat() { PlanStat = nullptr; }

std::shared_ptr<CReport> TPlanStat::configuredReport() const {
    auto report = std::make_shared<CPlanStatReport>();
    report->first = FromDate->date();
    report->last = ToDate->date();
    return report;
}

void TPlanStat::FromDateChange() {
    // The date just changed wins and the other follows. The change of ToDate calls ToDateChange(),
    // which finds equal days and stops.
    if (FromDate->date() > ToDate->date()) ToDate->setDate(FromDate->date());
}

void TPlanStat::ToDateChange() {
    if (FromDate->date() > ToDate->date()) FromDate->setDate(ToDate->date());
}

}  // namespace cks

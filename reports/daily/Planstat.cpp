#include "reports/daily/Planstat.h"

#include "reports/Periods.h"
#include "reports/daily/PlanStatReport.h"
#include "widgets/ReportPanel.h"

#include <QDateEdit>
#include <QPushButton>

namespace cks {

TPlanStat::TPlanStat(const CWindowContext& context)
    : CReportWindow(context, QStringLiteral("Общая статистика")) {
    panel()->addLabel(QStringLiteral("Статистика ЦКС-Ж с"));
    FromDate = panel()->addDate(firstDayOfPreviousMonth());
    panel()->addLabel(QStringLiteral("по"));
    ToDate = panel()->addDate(lastDayOfPreviousMonth());
    ExecPlanStat = panel()->addButton(QStringLiteral("Сформировать"));
    DoExcelButton = panel()->addButton(QStringLiteral("Печатать"));
    setButtons(ExecPlanStat, DoExcelButton, false);

    connect(FromDate, &QDateEdit::dateChanged, this, &TPlanStat::FromDateChange);
    connect(ToDate, &QDateEdit::dateChanged, this, &TPlanStat::ToDateChange);
    connect(ExecPlanStat, &QPushButton::clicked, this, &TPlanStat::ExecPlanStatClick);
    connect(DoExcelButton, &QPushButton::clicked, this, &TPlanStat::DoExcelButtonClick);
}

TPlanStat::~TPlanStat() { PlanStat = nullptr; }

std::shared_ptr<CReport> TPlanStat::configuredReport() const {
    auto report = std::make_shared<CPlanStatReport>();
    report->first = FromDate->date();
    report->last = ToDate->date();
    return report;
}

void TPlanStat::FromDateChange() {
    if (FromDate->date() > ToDate->date()) ToDate->setDate(FromDate->date());
}

void TPlanStat::ToDateChange() {
    if (FromDate->date() > ToDate->date()) FromDate->setDate(ToDate->date());
}

}  // namespace cks

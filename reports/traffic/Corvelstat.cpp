#include "reports/traffic/Corvelstat.h"

#include "reports/Periods.h"
#include "reports/traffic/CorvelStatReport.h"
#include "widgets/ReportPanel.h"

#include <QDateEdit>
#include <QPushButton>

namespace cks {

TfrmCorvelStat::TfrmCorvelStat(const CWindowContext& context) : CReportWindow(context, QStringLiteral("Статистика по странам")) {
    panel()->addLabel(QStringLiteral("Статистика за период с"));
    FromDate = panel()->addDate(firstDayOfPreviousMonth());
    panel()->addLabel(QStringLiteral("по"));
    ToDate = panel()->addDate(lastDayOfPreviousMonth());
    bExec = panel()->addButton(QStringLiteral("Сформировать"));
    bExcel = panel()->addButton(QStringLiteral("MS Excel"));
    setButtons(bExec, bExcel, false);
    setFailureCaption(QStringLiteral("Ошибка выборки данных"));

    connect(bExec, &QPushButton::clicked, this, &TfrmCorvelStat::bExecClick);
    connect(bExcel, &QPushButton::clicked, this, &TfrmCorvelStat::bExcelClick);
}

TfrmCorvelStat::~TfrmCorvelStat() { frmCorvelStat = nullptr; }

std::shared_ptr<CReport> TfrmCorvelStat::configuredReport() const {
    auto report = std::make_shared<CCorvelStatReport>();
    report->first = FromDate->date();
    report->last = ToDate->date();
    return report;
}

}  // namespace cks

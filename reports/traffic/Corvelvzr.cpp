#include "reports/traffic/Corvelvzr.h"

#include "reports/Periods.h"
#include "reports/traffic/CorvelVzrReport.h"
#include "widgets/ReportPanel.h"

#include <QDateEdit>
#include <QPushButton>

namespace cks {

TfrmCorvelVzr::TfrmCorvelVzr(const CWindowContext& context) : CReportWindow(context, QStringLiteral("Международная статтистика 2")) {
    panel()->addLabel(QStringLiteral("Статистика за период с"));
    FromDate = panel()->addDate(firstDayOfPreviousMonth());
    panel()->addLabel(QStringLiteral("по"));
    ToDate = panel()->addDate(lastDayOfPreviousMonth());
    bExec = panel()->addButton(QStringLiteral("Сформировать"));
    bExcel = panel()->addButton(QStringLiteral("MS Excel"));
    setButtons(bExec, bExcel, false);
    setFailureCaption(QStringLiteral("Ошибка выборки данных"));

    connect(bExec, &QPushButton::clicked, this, &TfrmCorvelVzr::bExecClick);
    connect(bExcel, &QPushButton::clicked, this, &TfrmCorvelVzr::bExcelClick);
}

TfrmCorvelVzr::~TfrmCorvelVzr() { frmCorvelVzr = nullptr; }

std::shared_ptr<CReport> TfrmCorvelVzr::configuredReport() const {
    auto report = std::make_shared<CCorvelVzrReport>();
    report->first = FromDate->date();
    report->last = ToDate->date();
    return report;
}

}  // namespace cks

#include "reports/zones/Slowed.h"

#include "reports/Periods.h"
#include "reports/zones/SlowedReport.h"
#include "widgets/ReportPanel.h"

#include <QDateEdit>
#include <QPushButton>

namespace cks {

TfrmSlowed::TfrmSlowed(const CWindowContext& context)
    : CReportWindow(context, QStringLiteral("Статистика по алгоритмам")) {
    panel()->addLabel(QStringLiteral("Поканальная статистика за период с"));
    FromDate = panel()->addDate(firstDayOfPreviousMonth());
    panel()->addLabel(QStringLiteral("по"));
    ToDate = panel()->addDate(lastDayOfPreviousMonth());
    bExec = panel()->addButton(QStringLiteral("Выполнить"));
    bExcel = panel()->addButton(QStringLiteral("MS Excel"));
    // The dates are independent, and changing them keeps the built table exportable.
    setButtons(bExec, bExcel, false);

    connect(bExec, &QPushButton::clicked, this, &TfrmSlowed::bExecClick);
    connect(bExcel, &QPushButton::clicked, this, &TfrmSlowed::bExcelClick);
}

TfrmSlowed::~TfrmSlowed() { frmSlowed = nullptr; }

std::shared_ptr<CReport> TfrmSlowed::configuredReport() const {
    auto report = std::make_shared<CSlowedReport>();
    report->first = FromDate->date();
    report->last = ToDate->date();
    return report;
}

}  // namespace cks

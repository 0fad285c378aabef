#include "reports/zones/Grouping.h"

#include "reports/Periods.h"
#include "reports/zones/GroupingReport.h"
#include "widgets/ReportPanel.h"

#include <QDateEdit>
#include <QPushButton>

namespace cks {

TfrmGrouping::TfrmGrouping(const CWindowContext& context)
    : CReportWindow(context, QStringLiteral("Групповая статистика")) {
    panel()->addLabel(QStringLiteral("Выборка осуществляется за период с "));
    FromDate = panel()->addDate(firstDayOfPreviousMonth());
    panel()->addLabel(QStringLiteral("по"));
    ToDate = panel()->addDate(lastDayOfPreviousMonth());
    bExec = panel()->addButton(QStringLiteral("Сформировать"));
    bExcel = panel()->addButton(QStringLiteral("MS Excel"));
    // The dates are independent, and changing them keeps the built table exportable.
    setButtons(bExec, bExcel, false);

    connect(bExec, &QPushButton::clicked, this, &TfrmGrouping::bExecClick);
    connect(bExcel, &QPushButton::clicked, this, &TfrmGrouping::bExcelClick);
}

TfrmGrouping::~TfrmGrouping() { frmGrouping = nullptr; }

std::shared_ptr<CReport> TfrmGrouping::configuredReport() const {
    auto report = std::make_shared<CGroupingReport>();
    report->first = FromDate->date();
    report->last = ToDate->date();
    return report;
}

}  // namespace cks

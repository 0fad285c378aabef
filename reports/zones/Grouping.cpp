/*
 * Opens the grouped statistics window, whose period controls come from the base class and whose
 * report is a CGroupingReport.
 */
#include "reports/zones/Grouping.h"

#include "reports/zones/logic/GroupingReport.h"

namespace cks {

TfrmGrouping::TfrmGrouping(const CWindowContext& context)
    : CPeriodReportWindow(context, QStringLiteral("Групповая статистика"), QStringLiteral("Выборка осуществляется за период с ")) {
    showButtons();
}

// Resets the global pointer, which would otherwise dangle.
TfrmGrouping::~TfrmGrouping() { frmGrouping = nullptr; }

std::shared_ptr<CReport> TfrmGrouping::configuredReport() const { return periodReport<CGroupingReport>(); }

}  // namespace cks

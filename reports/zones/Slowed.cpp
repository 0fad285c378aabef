/*
 * Opens the window for statistics by algorithm, passing its own button caption to the base class
 * and running a CSlowedReport over the chosen period.
 */
#include "reports/zones/Slowed.h"

#include "reports/zones/logic/SlowedReport.h"

namespace cks {

TfrmSlowed::TfrmSlowed(const CWindowContext& context)
    : CPeriodReportWindow(context, QStringLiteral("Статистика по алгоритмам"), QStringLiteral("Поканальная статистика за период с"),
                          QStringLiteral("Выполнить")) {
    showButtons();
}

// Keeps the global pointer from dangling.
TfrmSlowed::~TfrmSlowed() { frmSlowed = nullptr; }

std::shared_ptr<CReport> TfrmSlowed::configuredReport() const { return periodReport<CSlowedReport>(); }

}  // namespace cks

/*
 * Configures a period report window with its captions and CCorvelVzrReport, leaving the remaining
 * behaviour to the base class.
 */
#include "reports/traffic/Corvelvzr.h"

#include "reports/traffic/logic/CorvelVzrReport.h"

namespace cks {

TfrmCorvelVzr::TfrmCorvelVzr(const CWindowContext& context)
    : CPeriodReportWindow(context, QStringLiteral("Международная статтистика 2"), QStringLiteral("Статистика за период с")) {
    setFailureCaption(QStringLiteral("Ошибка выборки данных"));
    showButtons();
}

// The global must not outlive the window it points to.
TfrmCorvelVzr::~TfrmCorvelVzr() { frmCorvelVzr = nullptr; }

std::shared_ptr<CReport> TfrmCorvelVzr::configuredReport() const { return periodReport<CCorvelVzrReport>(); }

}  // namespace cks

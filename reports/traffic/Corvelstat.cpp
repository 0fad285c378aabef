/*
 * Supplies the captions and the report type for a period report window; the base class does the
 * rest.
 */
#include "reports/traffic/Corvelstat.h"

#include "reports/traffic/logic/CorvelStatReport.h"

namespace cks {

TfrmCorvelStat::TfrmCorvelStat(const CWindowContext& context)
    : CPeriodReportWindow(context, QStringLiteral("Статистика по странам"), QStringLiteral("Статистика за период с")) {
    setFailureCaption(QStringLiteral("Ошибка выборки данных"));
    showButtons();
}

// Reset so the global never points to a destroyed window.
TfrmCorvelStat::~TfrmCorvelStat() { frmCorvelStat = nullptr; }

std::shared_ptr<CReport> TfrmCorvelStat::configuredReport() const { return periodReport<CCorvelStatReport>(); }

}  // namespace cks

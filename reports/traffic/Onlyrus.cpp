#include "reports/traffic/Onlyrus.h"

#include "reports/traffic/logic/OnlyRusReport.h"

namespace cks {

TfrmOnlyRus::TfrmOnlyRus(const CWindowContext& context)
    : CPeriodReportWindow(context, QStringLiteral("Международная статистика"), QStringLiteral("Расcчитать за период    с")) {
    // A failed step shows this report's own status text and message box caption.
    setFailureCaption(QStringLiteral("Ошибка выборки данных"));
    showButtons();
}

TfrmOnlyRus::~TfrmOnlyRus() { frmOnlyRus = nullptr; }

std::shared_ptr<CReport> TfrmOnlyRus::configuredReport() const { return periodReport<COnlyRusReport>(); }

}  // namespace cks

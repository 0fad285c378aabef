#include "reports/traffic/Onlyrus.h"

#include "reports/Periods.h"
#include "reports/traffic/OnlyRusReport.h"
#include "widgets/ReportPanel.h"
#include "widgets/ReportView.h"

#include <QDateEdit>
#include <QPushButton>

namespace cks {

TfrmOnlyRus::TfrmOnlyRus(const CWindowContext& context) : CReportWindow(context, QStringLiteral("Международная статистика")) {
    panel()->addLabel(QStringLiteral("Расcчитать за период    с"));
    FromDate = panel()->addDate(firstDayOfPreviousMonth());
    panel()->addLabel(QStringLiteral("по"));
    ToDate = panel()->addDate(lastDayOfPreviousMonth());
    bExeceute = panel()->addButton(QStringLiteral("Сформировать"));
    bExcel = panel()->addButton(QStringLiteral("MS Excel"));
    setButtons(bExeceute, bExcel, false);
    // A failed step shows this report's own status text and message box caption.
    setFailureCaption(QStringLiteral("Ошибка выборки данных"));

    connect(bExeceute, &QPushButton::clicked, this, &TfrmOnlyRus::bExeceuteClick);
    connect(bExcel, &QPushButton::clicked, this, &TfrmOnlyRus::bExcelClick);
}

TfrmOnlyRus::~TfrmOnlyRus() { frmOnlyRus = nullptr; }

std::shared_ptr<CReport> TfrmOnlyRus::configuredReport() const {
    auto report = std::make_shared<COnlyRusReport>();
    report->first = FromDate->date();
    report->last = ToDate->date();
    return report;
}

}  // namespace cks

#include "widgets/PeriodReportWindow.h"

#include "framework/Periods.h"
#include "widgets/ReportPanel.h"

#include <QPushButton>

namespace cks {

CPeriodReportWindow::CPeriodReportWindow(const CWindowContext& context, const QString& caption,
                                         const QString& label, const QString& buildCaption)
    : CReportWindow(context, caption) {
    panel()->addLabel(label);
    FromDate = panel()->addDate(firstDayOfPreviousMonth());
    panel()->addLabel(QStringLiteral("по"));
    ToDate = panel()->addDate(lastDayOfPreviousMonth());
    bExec = panel()->addButton(buildCaption);
    bExcel = panel()->addButton(QStringLiteral("MS Excel"));
    connect(bExec, &QPushButton::clicked, this, &CPeriodReportWindow::bExecClick);
    connect(bExcel, &QPushButton::clicked, this, &CPeriodReportWindow::bExcelClick);
}

TPeriodStat::TPeriodStat(const CWindowContext& context, const CPeriodWindowKind& kind, TPeriodStat*& reference)
    : CPeriodReportWindow(context, kind.caption, kind.label, kind.buildCaption), m_kind(kind), m_reference(reference) {
    bExec->setObjectName(kind.buildButtonName);
    if (!kind.failureCaption.isEmpty()) setFailureCaption(kind.failureCaption);
    showButtons();
}

TPeriodStat::~TPeriodStat() { m_reference = nullptr; }

std::shared_ptr<CReport> TPeriodStat::configuredReport() const {
    return m_kind.report(FromDate->date(), ToDate->date());
}

}  // namespace cks

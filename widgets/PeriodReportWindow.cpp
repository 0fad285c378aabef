/*
 * Fills a report window from the description of its kind: the labels, two dates set to the
 * previous month, and two buttons whose clicks start the base class's build and export. The report
 * is made from the dates as they stand when configuredReport is called.
 */
#include "widgets/PeriodReportWindow.h"

#include "framework/Periods.h"
#include "widgets/ReportPanel.h"

#include <QPushButton>

namespace cks {

// Both the kind and the global pointer are kept by reference, so they must outlive the window; the
// destructor still writes to the pointer.
TPeriodStat::TPeriodStat(const CWindowContext& context, const CPeriodWindowKind& kind, TPeriodStat*& reference)
    : CReportWindow(context, kind.caption), m_kind(kind), m_reference(reference) {
    panel()->addLabel(kind.label);
    FromDate = panel()->addDate(firstDayOfPreviousMonth());
    panel()->addLabel(QStringLiteral("по"));
    ToDate = panel()->addDate(lastDayOfPreviousMonth());
    bExec = panel()->addButton(kind.buildCaption);
    bExec->setObjectName(kind.buildButtonName);
    bExcel = panel()->addButton(QStringLiteral("MS Excel"));
    bExcel->setObjectName(QStringLiteral("bExcel"));
    connect(bExec, &QPushButton::clicked, this, &TPeriodStat::bExecClick);
    connect(bExcel, &QPushButton::clicked, this, &TPeriodStat::bExcelClick);
    if (!kind.failureCaption.isEmpty()) setFailureCaption(kind.failureCaption);
    setButtons(bExec, bExcel, false);
}

TPeriodStat::~TPeriodStat() { m_reference = nullptr; }

std::shared_ptr<CReport> TPeriodStat::configuredReport() const {
    return m_kind.report(FromDate->date(), ToDate->date());
}

}  // namespace cks

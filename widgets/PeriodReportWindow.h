#pragma once
#include "widgets/ReportWindow.h"

#include <QDateEdit>

#include <functional>
#include <memory>

class QPushButton;

namespace cks {

// What tells the plain period windows apart: their texts and the report they build.
struct CPeriodWindowKind {
    QString caption;
    QString label;  // before the first date
    QString buildCaption = QStringLiteral("Сформировать");
    QString failureCaption;                             // the status and box caption of a failed build; empty: the usual
    QString buildButtonName = QStringLiteral("bExec");  // the build button's own name in this window
    std::function<std::shared_ptr<CReport>(const QDate& first, const QDate& last)> report;
};

// The report of type R (with `first` and `last` dates) over a period, for CPeriodWindowKind::report.
template <class R>
std::shared_ptr<CReport> reportOverPeriod(const QDate& first, const QDate& last) {
    auto report = std::make_shared<R>();
    report->first = first;
    report->last = last;
    return report;
}

// The window of a report over one period, the previous month at first: a label, the
// two dates, the build and the export button; one of the kinds above. The dates are
// independent, and changing them keeps the built table exportable. It is one at a
// time and clears its global reference when it goes.
class TPeriodStat final : public CReportWindow {
    Q_OBJECT
public:
    TPeriodStat(const CWindowContext& context, const CPeriodWindowKind& kind, TPeriodStat*& reference);
    ~TPeriodStat() override;

    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QPushButton* bExec;
    QPushButton* bExcel;

    void bExecClick() { startBuild(); }
    void bExcelClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;

private:
    const CPeriodWindowKind& m_kind;
    TPeriodStat*& m_reference;
};

}  // namespace cks

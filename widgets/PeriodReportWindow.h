#pragma once
#include "widgets/ReportWindow.h"

#include <QDateEdit>

class QPushButton;

namespace cks {

// The window of a report over one period, the previous month at first: a label,
// the two dates, the build and the export button.
class CPeriodReportWindow : public CReportWindow {
    Q_OBJECT
public:
    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QPushButton* bExec;
    QPushButton* bExcel;

    void bExecClick() { startBuild(); }
    void bExcelClick() { startExport(); }

protected:
    CPeriodReportWindow(const CWindowContext& context, const QString& caption, const QString& label,
                        const QString& buildCaption = QStringLiteral("Сформировать"));
    // Ends the window's constructor: the grid shows the layout of configuredReport(),
    // which the base cannot call while it is being built. The dates are independent,
    // and changing them keeps the built table exportable.
    void showButtons() { setButtons(bExec, bExcel, false); }

    // A report of type R (with `first` and `last` dates) over the window's period.
    template <class R>
    std::shared_ptr<CReport> periodReport() const {
        auto report = std::make_shared<R>();
        report->first = FromDate->date();
        report->last = ToDate->date();
        return report;
    }
};

}  // namespace cks

#pragma once
#include "reports/daily/logic/ExchangeReport.h"
#include "widgets/ReportWindow.h"

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace cks {

// The window of the exchange reports (by channel, by destination index): a day
// or a range, three sections in one grid, and the export into "DayStat.xlt".
class CExchangeWindow : public CReportWindow {
    Q_OBJECT
public:
    QDateEdit* TlgDate;
    QCheckBox* RangeCheckBox;
    QDateEdit* ToDate;
    QPushButton* ExecDayStat;
    QPushButton* Button_Excel;

    void ExecDayStatClick() { startBuild(); }
    void Button_ExcelClick() { startExport(); }

protected:
    CExchangeWindow(const CWindowContext& context, CExchangeReport::Key key, const QString& caption);
    // Whether the first section gets subtotal rows.
    virtual bool sumDirections() const { return true; }
    std::shared_ptr<CReport> configuredReport() const override;

private:
    void TlgDateChange();
    void ToDateChange();
    void RangeCheckBoxClick();

    CExchangeReport::Key m_key;
};

}  // namespace cks

#pragma once
#include "ExchangeReport.h"
#include "Main.h"

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace cks {

class CDataGrid;
class CReportPanel;
class CTableModel;

// The window of the exchange reports (by channel, by destination index): a day
// or a range, three sections in one grid, and the export into "DayStat.xlt".
class CExchangeWindow : public CMdiChild {
    Q_OBJECT
public:
    QDateEdit* TlgDate;
    QCheckBox* RangeCheckBox;
    QDateEdit* ToDate;
    QPushButton* ExecDayStat;
    QPushButton* Button_Excel;
    CDataGrid* Grid;

    void ExecDayStatClick();
    void Button_ExcelClick();

protected:
    CExchangeWindow(CExchangeReport::Key key, const QString& caption);
    CReportPanel* panel() const { return m_panel; }
    // Whether the first section gets subtotal rows.
    virtual bool sumDirections() const { return true; }
    // Any change of the inputs makes a built report stale.
    void invalidate();

private:
    void TlgDateChange();
    void ToDateChange();
    void RangeCheckBoxClick();
    void showTable(const CReportTable& table);

    CExchangeReport m_report;
    CReportPanel* m_panel;
    CTableModel* m_model;
    CReportTable m_table;
    CDailyPeriod m_period;  // of the built report, for the export
};

}  // namespace cks

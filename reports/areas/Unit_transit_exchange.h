#pragma once
#include "reports/areas/logic/TransitExchangeReport.h"
#include "widgets/ReportWindow.h"

class QComboBox;
class QDateEdit;
class QPushButton;

namespace cks {

class CPeriodSelector;

// "Транзитный обмен": the telegrams between every pair of statistical areas for
// a day, a month or a period, by channels or by reference data, with totals;
// export into "Tranzit.xlt". The areas are those there when the window opened.
// A new window opens for every menu click.
class TForm_TransitExchange : public CReportWindow {
    Q_OBJECT
public:
    explicit TForm_TransitExchange(const CWindowContext& context);

    CPeriodSelector* Period;
    QComboBox* ComboBox_Period;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox_Type;
    QPushButton* Button_Update;
    QPushButton* Button_Excel;

    // Refused with a message while the period box holds text that is none of its items.
    void Button_UpdateClick();
    void Button_ExcelClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;

private:
    // Of the period, both dates and the type: the counts shown are gone, the heads stay.
    void DateTimePicker1Change() { invalidate(); }

    QList<CStatArea> m_areas;
};

}  // namespace cks

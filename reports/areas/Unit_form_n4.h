#pragma once
#include "widgets/ReportWindow.h"

class QComboBox;
class QDateEdit;
class QPushButton;

namespace cks {

class CPeriodSelector;

// "Форма №4": the telegram counts of the lines of form No. 4 for a day, a month
// or a period, by channels or by reference data; export into "Form4.xlt". A new
// window opens for every menu click.
class TForm_N4 : public CReportWindow {
    Q_OBJECT
public:
    explicit TForm_N4(const CWindowContext& context);

    CPeriodSelector* Period;
    QComboBox* ComboBox_Period;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox_Type;
    QPushButton* Button_Update;
    QPushButton* Button_ToExcel;

    // Refused with a message while the period box holds text that is none of its items.
    void Button_UpdateClick();
    void Button_ToExcelClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;

private:
    // Of the period, both dates and the type: the values shown are gone.
    void DateTimePicker1Change() { invalidate(); }
};

}  // namespace cks

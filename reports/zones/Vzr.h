#pragma once
#include "widgets/ReportWindow.h"

class QComboBox;
class QDateEdit;
class QPushButton;

namespace cks {

// "Взаиморасчёты": received and sent telegrams per direction and union for a
// day, a month or a period; export into "VzrStat.xlt".
class TfrmVzr : public CReportWindow {
    Q_OBJECT
public:
    explicit TfrmVzr(const CWindowContext& context);
    ~TfrmVzr() override;

    QComboBox* ComboBox_Period;  // "За день", "За месяц", "За период"
    QDateEdit* DateTimePicker1;  // the day, the month (any day of it) or the start of the period
    QDateEdit* DateTimePicker2;  // the end of the period, shown for "За период" only
    QPushButton* Button_Update;
    QPushButton* Button_ToExcel;

    void Button_UpdateClick() { startBuild(); }
    void Button_ToExcelClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;

private:
    void ComboBox_PeriodChange();
    // Of both date pickers: a new period may be built, the old table not exported.
    void DateTimePicker1Change() { invalidate(); }
};

inline TfrmVzr* frmVzr = nullptr;

}  // namespace cks

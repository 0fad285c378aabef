#pragma once
#include "widgets/ReportWindow.h"

class QCheckBox;
class QLineEdit;
class QDateEdit;
class QPushButton;

namespace cks {

// "Статистика обмена": each run adds the row of one typed zone, direction or
// channel (or the whole centre) over the same period; "Очистить" starts anew.
// Export into "OtherStat.xlt".
class TOtherStat : public CReportWindow {
    Q_OBJECT
public:
    explicit TOtherStat(const CWindowContext& context);
    ~TOtherStat() override;

    QLineEdit* ChannelEdit;
    QCheckBox* InpCheckBox;
    QCheckBox* OutCheckBox;
    QCheckBox* InterCheckBox;
    QCheckBox* DNSCheckBox;
    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QCheckBox* EveryDayCheckBox;
    QPushButton* ExecButton;
    QPushButton* ClearButton;
    QPushButton* Button_Excel;

    bool started() const { return m_started; }

    void FromDateChange();
    void ToDateChange();
    void InpCheckBoxClick();
    void OutCheckBoxClick();
    void ExecButtonClick();
    void ClearButtonClick();
    void Button_ExcelClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;

private:
    void lockInputs(bool locked);

    bool m_started = false;
};

inline TOtherStat* OtherStat = nullptr;

}  // namespace cks

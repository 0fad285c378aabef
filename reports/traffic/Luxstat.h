#pragma once
#include "widgets/ReportWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

namespace cks {

// "Статистика обмена ЛЮКС": telegrams by lux kind per direction of the local
// zone, per zone or per direction, for a day or a period; export into "luxstat.xlt".
class TLuxStat : public CReportWindow {
    Q_OBJECT
public:
    explicit TLuxStat(const CWindowContext& context);
    ~TLuxStat() override;

    QComboBox* ModeComboBox;
    QDateEdit* FromDate;
    QCheckBox* RangeCheckBox;
    QDateEdit* ToDate;
    QPushButton* ExecButton;
    QPushButton* PrintButton;

    void RangeCheckBoxClick();
    void FromDateChange();
    void ToDateChange();
    void ModeComboBoxChange() { invalidate(); }
    void ExecButtonClick() { startBuild(); }
    void PrintButtonClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;
};

inline TLuxStat* LuxStat = nullptr;

}  // namespace cks

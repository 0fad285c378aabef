#pragma once
#include "widgets/ReportWindow.h"

class QDateEdit;
class QPushButton;

namespace cks {

// "Общая": the daily figures of dstats for a range, with sums.
class TPlanStat : public CReportWindow {
    Q_OBJECT
public:
    explicit TPlanStat(const CWindowContext& context);
    ~TPlanStat() override;

    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QPushButton* ExecPlanStat;
    QPushButton* DoExcelButton;

    void ExecPlanStatClick() { startBuild(); }
    void DoExcelButtonClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;

private:
    void FromDateChange();
    void ToDateChange();
};

inline TPlanStat* PlanStat = nullptr;

}  // namespace cks

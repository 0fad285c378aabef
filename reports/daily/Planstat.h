#pragma once
#include "widgets/ReportWindow.h"

class QChart;
class QDateEdit;
class QPushButton;
class QTabWidget;

namespace cks {

class CChartView;

// The chart of the built table: received and sent by day. The caller owns it.
QChart* planStatChart(const CReportTable& table, const QString& title);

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
    QTabWidget* Pages;  // "Таблица" and "График"
    CChartView* Chart;

    void ExecPlanStatClick();
    void DoExcelButtonClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;

private:
    void FromDateChange();
    void ToDateChange();
    void showChart();
};

inline TPlanStat* PlanStat = nullptr;

}  // namespace cks

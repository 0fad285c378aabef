#pragma once
#include "Main.h"
#include "ReportTable.h"

#include <QDate>

class QDateEdit;
class QPushButton;

namespace cks {

class CDataGrid;
class CTableModel;

// "Общая": the daily figures of dstats for a range, with sums.
class TPlanStat : public CMdiChild {
    Q_OBJECT
public:
    TPlanStat();
    ~TPlanStat() override;

    QDateEdit* FromDate;
    QDateEdit* ToDate;
    QPushButton* ExecPlanStat;
    QPushButton* DoExcelButton;
    CDataGrid* Grid;

    void ExecPlanStatClick();
    void DoExcelButtonClick();

private:
    void FromDateChange();
    void ToDateChange();

    CTableModel* m_model;
    CReportTable m_table;
    QDate m_first, m_last;  // of the built report, for the export
};

inline TPlanStat* PlanStat = nullptr;

}  // namespace cks

#pragma once
#include "reports/traffic/logic/IndexReport.h"
#include "widgets/MdiChild.h"
#include "widgets/ReportView.h"
#include "widgets/WindowContext.h"

#include <memory>

class QLabel;
class QPushButton;
class QSplitter;

namespace cks {

class CBuildStatus;
class CDataGrid;
class CNullableDateEdit;
class CReportPanel;
class CTableModel;

// "Индексация": automatic indexing per destination index over manual indexing
// places, both from one build; export of both into "IndStat.xlt". Every menu
// click opens a window of its own.
class TfrmIndex : public CMdiChild {
    Q_OBJECT
public:
    explicit TfrmIndex(const CWindowContext& context);

    CReportPanel* Panel;
    CNullableDateEdit* DBDateTimeEditEh_Start;
    CNullableDateEdit* DBDateTimeEditEh_End;  // empty: a one-day report
    QPushButton* Button_MakeReport;
    QPushButton* Button_ToExcel;
    QSplitter* Splitter1;
    QLabel* Panel3;
    CDataGrid* DBGridEh_ACIT;
    QLabel* Panel5;
    CDataGrid* DBGridEh_RMIT;

    // An empty start is only set to today; otherwise both grids are built.
    void Button_MakeReportClick();
    void Button_ToExcelClick() { m_view->exportBuilt(); }
    void DBDateTimeEditEh_EndChange();

    const CReportTable& autoTable() const { return m_view->table(); }
    const CReportTable& manualTable() const { return m_manual; }
    bool isBuilding() const { return m_view->isBuilding(); }
    QString statusText() const;

signals:
    void buildEnded();  // built, failed or cancelled
    void exportEnded();

private:
    std::shared_ptr<CIndexReport> configuredReport() const;
    void showManual(const CReportTable& table);
    void updateButtons();

    CReportView* m_view;
    CTableModel* m_manualModel;
    CBuildStatus* m_status;
    std::shared_ptr<CIndexReport> m_report;  // of the last build started
    CReportTable m_manual;
};

}  // namespace cks

#pragma once
#include "reports/areas/logic/TypeAndCatReport.h"
#include "widgets/ReportWindow.h"

class QComboBox;
class QDateEdit;
class QPushButton;
class QTabWidget;

namespace cks {

class CDataGrid;
class CPeriodSelector;
class CTableModel;

// "Статистика телеграм по направлениям видам и категориям": one build fills the
// incoming table (tab "Входящие", the base grid) and the outgoing one (tab
// "Исходящие"); export of both into "TypeAndCat.xlt". A new window opens for
// every menu click.
class TForm_TypeAndCat : public CReportWindow {
    Q_OBJECT
public:
    explicit TForm_TypeAndCat(const CWindowContext& context);

    CPeriodSelector* Period;
    QComboBox* ComboBox_Period;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox_Type;
    QPushButton* Button_Update;
    QPushButton* Button_Excel;
    QTabWidget* PageControl1;
    CDataGrid* sg_in;
    CDataGrid* sg_out;

    void Button_UpdateClick();
    void Button_ExcelClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;

private:
    // Of the period, both dates and the type: both tables lose their values.
    void DateTimePicker1Change();
    void showOutgoing(const CReportTable& table);

    CTableModel* m_outModel;
    // The report last handed to the base window: the outgoing table of its build
    // is read from it when the build has ended.
    mutable std::shared_ptr<CTypeAndCatReport> m_report;
};

}  // namespace cks

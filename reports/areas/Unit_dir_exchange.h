#pragma once
#include "reports/areas/logic/DirExchangeReport.h"
#include "widgets/ReportWindow.h"

class QComboBox;
class QDateEdit;
class QPushButton;

namespace cks {

class CDataGrid;
class CPeriodSelector;
class CTableModel;

// "Телеграфный обмен по направлению": the telegrams exchanged with one zone (or
// its directions beginning with a text) for a day, a month or a period, per
// statistical area and country of the other side; beside it the traffic whose
// other side has no area. Export of the main grid into "DirectEx.xlt". A new
// window opens for every menu click.
class TForm_DirExchange : public CReportWindow {
    Q_OBJECT
public:
    explicit TForm_DirExchange(const CWindowContext& context);

    QComboBox* DBComboBoxEh_DirectionZone;  // texts "zone town", the zone codes as item data
    QComboBox* ComboBox_Direction;
    CPeriodSelector* Period;
    QComboBox* ComboBox_Period;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox_Type;
    QPushButton* Button_Update;
    QPushButton* Button_Excel;
    CDataGrid* StringGrid_In;   // sent to the direction, incoming side without an area
    CDataGrid* StringGrid_Out;  // received from it, outgoing side without an area

    // Refused with a message without a zone, with a direction text that is no
    // start of a direction code, or with a period that is none of the items.
    void Button_UpdateClick();
    void Button_ExcelClick() { startExport(); }

protected:
    std::shared_ptr<CReport> configuredReport() const override;

private:
    // The direction codes of the chosen zone, then the reset.
    void DBComboBoxEh_DirectionZoneChange();
    // Of every input: the counts and the side tables are gone.
    void DateTimePicker1Change();
    void clearUnclassified();
    void showUnclassified();
    QString inputProblem() const;

    CDbConnection m_connection;  // for the zone and direction lists
    CTableModel* m_inModel;
    CTableModel* m_outModel;
    // Where the build under way leaves the side tables.
    std::shared_ptr<CUnclassifiedTraffic> m_unclassified;
};

}  // namespace cks

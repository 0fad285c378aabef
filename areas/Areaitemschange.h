#pragma once
#include "core/QueryServices.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cks {

class CKeyComboBox;

// "Запись статистической зоны": one item of a statistical area, a whole country
// or a zone on a net narrowed to a direction or a range of them. The directory
// prepares it, shows it and reads the values after OK; it writes nothing itself.
class TfrmAreaItemsChange : public QDialog {
    Q_OBJECT
public:
    TfrmAreaItemsChange(CDbConnection& connection, QWidget* parent = nullptr);

    void SetNewRecord(int areaId);
    void SetRecord(int areaId, const QString& recType, int countryId, int net, const QString& zone,
                   const QString& direction, const QString& notes, bool asAt);

    // Empty, a digit and "xx", two digits and "x", or three digits.
    static bool isDirectionForm(const QString& direction);

    // What the directory reads after OK.
    QString RecType = QStringLiteral("C");
    int areaId() const;
    int countryId() const;
    int net() const;
    QString zone() const;
    QString direction() const;
    QString notes() const;
    bool asAt() const;

    CKeyComboBox* DBComboBoxEh_Area;
    QRadioButton* RadioButton_Country;
    CKeyComboBox* DBComboBoxEh_Country;
    QRadioButton* RadioButton_Zone;
    QComboBox* ComboBox_Net;
    CKeyComboBox* DBComboBoxEh_Zone;
    QComboBox* ComboBox_Direction;
    QLineEdit* Edit_Notes;
    QCheckBox* CheckBox_AsAT;
    QPushButton* Button_Ok;
    QPushButton* Button2;

private:
    void RadioButton_ZoneClick();
    void DBComboBoxEh_CountryChange();  // the comment rule
    void DBComboBoxEh_ZoneChange();
    void ComboBox_DirectionChange();
    void FillZones();
    // An empty entry and the directions of the zone that no item holds yet.
    void fillDirections();
    void Button_OkClick();
    // Why the values cannot be an item; "" when they can.
    QString problem();

    CQueryServices m_services;
    bool m_preparing = false;  // SetRecord runs the handlers itself, once each
};

}  // namespace cks

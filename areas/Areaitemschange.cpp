/*
 * Collects and checks the values of one statistical area item, either a country or a zone with an
 * optional direction. SetRecord loads the lists and values while m_preparing silences the change
 * handlers, because the lists depend on each other: the net decides the zones, and the zone
 * decides the directions. Afterwards each change by the user refills what depends on it and
 * refreshes the suggested comment. OK closes the dialog only when problem() finds nothing wrong,
 * and the caller then reads the values through the accessors.
 */
#include "areas/Areaitemschange.h"

#include "widgets/KeyCombo.h"
#include "widgets/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <utility>

namespace cks {

TfrmAreaItemsChange::TfrmAreaItemsChange(CDbConnection& connection, QWidget* parent)
    : QDialog(parent), m_services(connection) {
    setWindowTitle(QStringLiteral("Запись статистической зоны"));
    DBComboBoxEh_Area = new CKeyComboBox;
    RadioButton_Country = new QRadioButton(QStringLiteral("Страна"));
    DBComboBoxEh_Country = new CKeyComboBox;
    RadioButton_Zone = new QRadioButton(QStringLiteral("Телеграфное направление"));
    ComboBox_Net = new QComboBox;
    // The position in this list is the net number itself: "--" is 0, "01" is 1 and "02" is 2.
    ComboBox_Net->addItems({QStringLiteral("--"), QStringLiteral("01"), QStringLiteral("02")});
    DBComboBoxEh_Zone = new CKeyComboBox;
    ComboBox_Direction = new QComboBox;
    ComboBox_Direction->setEditable(true);
    // A typed pattern such as "12x" stays as text and is not added to the entries when Enter is
    // pressed.
    ComboBox_Direction->setInsertPolicy(QComboBox::NoInsert);
    ComboBox_Direction->lineEdit()->setMaxLength(3);
    // Its first entry is empty: sized by its entries it would leave no room for a typed pattern.
    ComboBox_Direction->setMinimumContentsLength(4);
    ComboBox_Direction->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Edit_Notes = new QLineEdit;
    CheckBox_AsAT = new QCheckBox(QStringLiteral("Рассматривать как абонента АТ"));
    Button_Ok = new QPushButton(QStringLiteral("Ok"));
    Button_Ok->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Статистическая зона")), 0, 0, 1, 3);
    grid->addWidget(DBComboBoxEh_Area, 1, 0, 1, 3);
    grid->addWidget(RadioButton_Country, 2, 0, 1, 3);
    grid->addWidget(DBComboBoxEh_Country, 3, 0, 1, 3);
    grid->addWidget(RadioButton_Zone, 4, 0, 1, 3);
    grid->addWidget(ComboBox_Net, 5, 0);
    grid->addWidget(DBComboBoxEh_Zone, 5, 1);
    grid->addWidget(ComboBox_Direction, 5, 2);
    grid->setColumnStretch(1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Коментарии")), 6, 0, 1, 3);
    grid->addWidget(Edit_Notes, 7, 0, 1, 3);
    grid->addWidget(CheckBox_AsAT, 8, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button_Ok);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    DBComboBoxEh_Area->setMinimumWidth(320);

    RadioButton_Country->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to enable the right
    // controls. SetRecord does the same.
    RadioButton_ZoneClick();
    connect(RadioButton_Country, &QRadioButton::clicked, this, &TfrmAreaItemsChange::RadioButton_ZoneClick);
    connect(RadioButton_Zone, &QRadioButton::clicked, this, &TfrmAreaItemsChange::RadioButton_ZoneClick);
    connect(DBComboBoxEh_Country, &CKeyComboBox::keyValueChanged, this, [this] {
        if (!m_preparing) DBComboBoxEh_CountryChange();
    });
    connect(ComboBox_Net, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_preparing) FillZones();
    });
    connect(DBComboBoxEh_Zone, &CKeyComboBox::keyValueChanged, this, [this] {
        if (!m_preparing) DBComboBoxEh_ZoneChange();
    });
    connect(ComboBox_Direction, &QComboBox::editTextChanged, this, [this] {
        if (!m_preparing) ComboBox_DirectionChange();
    });
    connect(Button_Ok, &QPushButton::clicked, this, &TfrmAreaItemsChange::Button_OkClick);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// "4xx", "49x" and "495" pass, and so does an empty text. "49", "4x5" and "x95" do not: an "x" may
// be followed only by another "x", and the first place must be a digit.
bool TfrmAreaItemsChange::isDirectionForm(const QString& direction) {
    static const QRegularExpression form(QStringLiteral("^([0-9]xx|[0-9][0-9]x|[0-9][0-9][0-9])$"));
    return direction.isEmpty() || form.match(direction).hasMatch();
}

int TfrmAreaItemsChange::areaId() const { return DBComboBoxEh_Area->keyValue().toInt(); }
int TfrmAreaItemsChange::countryId() const { return DBComboBoxEh_Country->keyValue().toInt(); }
int TfrmAreaItemsChange::net() const { return ComboBox_Net->currentIndex(); }
QString TfrmAreaItemsChange::zone() const { return DBComboBoxEh_Zone->keyValue(); }
// Taken from the edit text, not from the selected entry, because patterns are typed and are not in
// the list.
QString TfrmAreaItemsChange::direction() const { return ComboBox_Direction->currentText(); }
QString TfrmAreaItemsChange::notes() const { return Edit_Notes->text(); }
bool TfrmAreaItemsChange::asAt() const { return CheckBox_AsAT->isChecked(); }

// A new item starts as a country item with no country, zone, direction or comment; only the area
// may be preset.
void TfrmAreaItemsChange::SetNewRecord(int areaId) {
    SetRecord(areaId, QStringLiteral("C"), 0, 0, QString(), QString(), QString(), false);
}

void TfrmAreaItemsChange::SetRecord(int areaId, const QString& recType, int countryId, int net, const QString& zone,
                                    const QString& direction, const QString& notes, bool asAt) {
    // Held until the values are in place. Otherwise each setter would start its handler, with
    // repeated queries and a comment worked out from a half-filled form.
    m_preparing = true;
    QStringList keys, texts;
    m_services.fillLists(keys, texts, QStringLiteral("select id,name from stat_area order by name"), true);
    DBComboBoxEh_Area->setItems(keys, texts);
    DBComboBoxEh_Area->setKeyValue(areaId > 0 ? QString::number(areaId) : QString());

    // The countries no country item holds yet, and the item's own.
    CBindings own;
    // The left join keeps countries for which no "C" item was found, so a country cannot be
    // offered twice. When a country item is edited its own country is taken by itself, and the
    // added "or" brings it back into the list.
    QString sql = QStringLiteral(
        "select country.id,country from country left join stat_area_items on stat_area_items.id_country = country.id "
        " and stat_area_items.rec_type='C'  where stat_area_items.id is null ");
    if (countryId > 0) {
        sql += QStringLiteral(" or country.id=?");
        own.emplace_back(QString(), countryId);
    }
    sql += QStringLiteral(" order by country.country ");
    keys.clear();
    texts.clear();
    m_services.fillLists(keys, texts, sql, true, own);
    DBComboBoxEh_Country->setItems(keys, texts);
    DBComboBoxEh_Country->setKeyValue(countryId > 0 ? QString::number(countryId) : QString());

    // A net outside the list falls back to 0: a stored 3, for example, shows as "--".
    ComboBox_Net->setCurrentIndex(net >= 0 && net < ComboBox_Net->count() ? net : 0);
    // The net is already set because FillZones queries by it. The zone of the previous record is
    // cleared so that FillZones does not carry it over; the new one is set once the list exists,
    // and the directions are read for it.
    DBComboBoxEh_Zone->setKeyValue(QString());
    FillZones();
    DBComboBoxEh_Zone->setKeyValue(zone);
    fillDirections();

    // Set as text after the list is filled, since filling clears the box. The item's own direction
    // is missing from the entries, because the item itself holds it.
    ComboBox_Direction->setEditText(direction);
    Edit_Notes->setText(notes);
    CheckBox_AsAT->setChecked(asAt);
    (recType == QLatin1String("C") ? RadioButton_Country : RadioButton_Zone)->setChecked(true);
    RadioButton_ZoneClick();
    m_preparing = false;
    ComboBox_DirectionChange();  // the state of OK, then the comment rule
}

// Only the controls of the chosen kind stay enabled, but the others keep their values. RecType
// becomes "C" or "Z" here; the caller turns "Z" into "D" when a direction is given.
void TfrmAreaItemsChange::RadioButton_ZoneClick() {
    const bool country = RadioButton_Country->isChecked();
    DBComboBoxEh_Country->setEnabled(country);
    for (QWidget* control : std::initializer_list<QWidget*>{ComboBox_Net, DBComboBoxEh_Zone, ComboBox_Direction,
                                                           CheckBox_AsAT})
        control->setEnabled(!country);
    RecType = country ? QStringLiteral("C") : QStringLiteral("Z");
}

void TfrmAreaItemsChange::DBComboBoxEh_CountryChange() {
    // Empty, or beginning with ":": the dialog's own comment; any other is the user's.
    const QString current = Edit_Notes->text();
    // The leading ":" marks a suggested comment, which may be replaced. A user who removes it
    // keeps the text from then on.
    if (!current.isEmpty() && !current.startsWith(QLatin1Char(':'))) return;
    QString text;
    if (RecType == QLatin1String("Z") && !zone().isEmpty()) {
        try {
            // For a zone in town T and a direction named N the comment becomes ":T N". With no
            // matching direction, as for a pattern, coalesce leaves that part empty and the town
            // remains.
            text = m_services.queryValue(
                QStringLiteral("select concat(zone.town,' ',coalesce(direct.name,'')) from zone "
                               "left join direct on direct.zone = zone.zone and direct.idx = ? where zone.zone = ?"),
                {{QString(), direction()}, {QString(), zone()}});
        } catch (const CDbError& error) {
            CMessages::error(this, error.text());
        }
    }
    // For a country item, an empty or unknown zone, or a failed query the text is empty, so an
    // earlier suggestion is removed.
    Edit_Notes->setText(text.isEmpty() ? QString() : QLatin1Char(':') + text);
}

void TfrmAreaItemsChange::FillZones() {
    const QString kept = zone();
    DBComboBoxEh_Zone->setItems({}, {});
    QStringList keys, texts;
    CQuery& query = m_services.utilityQuery();
    // Only "Z" items on the chosen net take a zone off this query; "D" items cover just a part of
    // it. A zone left out still appears as a bare code, so an item being edited can show its own
    // zone.
    query.setSql(QStringLiteral("select zone,concat(zone,' ',town) as name,stat_area_items.id from zone "
                                "left join stat_area_items on stat_area_items.area_zone = zone.zone "
                                " and stat_area_items.rec_type='Z' and stat_area_items.area_net=? "
                                " where stat_area_items.id is null  order by zone.zone"),
                 {{QString(), net()}});
    try {
        query.open();
        // Every code from 100 to 999 once: a zone free on this net with its town, any other bare.
        int code = 100;
        auto addBare = [&] {
            keys << QString::number(code);
            texts << QString::number(code);
            ++code;
        };
        // With rows 101 and 103, 100 is added bare, 101 with its town, 102 bare, 103 with its
        // town, and the loop after this one adds 104 to 999. Comparing as strings works because
        // each code here has three digits. A longer zone such as 1015 is placed by its first three
        // digits and does not use up code 101.
        while (query.next()) {
            const QString zoneCode = query.text(0);
            while (code <= 999 && QString::number(code) < zoneCode.left(3)) addBare();
            keys << zoneCode;
            texts << query.text(1);
            if (QString::number(code) == zoneCode) ++code;  // shown once, with its town
        }
        while (code <= 999) addBare();
        query.close();
    } catch (const CDbError&) {
        query.close();
        return;  // the list stays empty
    }
    DBComboBoxEh_Zone->setItems(keys, texts);
    // The zone chosen before the net changed is put back after the refill.
    DBComboBoxEh_Zone->setKeyValue(kept);
}

// Filling the directions empties the direction box, so the state of OK and the comment are worked
// out afterwards, for the new zone alone.
void TfrmAreaItemsChange::DBComboBoxEh_ZoneChange() {
    fillDirections();
    ComboBox_DirectionChange();
}

void TfrmAreaItemsChange::fillDirections() {
    // The former value is put back at the end, so a call from within SetRecord leaves the handlers
    // silenced, while a call after a zone change lets them run again.
    const bool preparing = std::exchange(m_preparing, true);  // emptying the box is no typing
    ComboBox_Direction->clear();
    // Only exact matches count as held: an item for "12x" leaves 120 to 129 in the list, an item
    // for "120" removes that one.
    QStringList directions{QString()};
    if (!zone().isEmpty())
        m_services.fillList(directions,
                            QStringLiteral("select direct.idx from direct left join stat_area_items "
                                           "on stat_area_items.area_zone = direct.zone "
                                           "and stat_area_items.area_direct = direct.idx "
                                           "where direct.zone = ? and stat_area_items.id is null order by direct.idx"),
                            false, {{QString(), zone()}});
    ComboBox_Direction->addItems(directions);
    m_preparing = preparing;
}

void TfrmAreaItemsChange::ComboBox_DirectionChange() {
    // OK is off while a pattern is half typed, as at "4" or "4x".
    Button_Ok->setEnabled(isDirectionForm(direction()));
    DBComboBoxEh_CountryChange();
}

// Returns the first problem found, so the checks run from the area down to the direction. A
// country item needs nothing beyond its country.
QString TfrmAreaItemsChange::problem() {
    if (DBComboBoxEh_Area->keyValue().isEmpty()) return QStringLiteral("Выберите статистическую зону.");
    if (RecType == QLatin1String("C"))
        return DBComboBoxEh_Country->keyValue().isEmpty() ? QStringLiteral("Выберите страну.") : QString();
    const QString code = zone();
    if (code.isEmpty()) return QStringLiteral("Выберите ММИ (код зоны).");
    // The zone list also offers bare codes that may not exist, so the code is looked up here. A
    // code that is not three characters long is refused without a query.
    if (code.size() != 3 ||
        m_services.queryValue(QStringLiteral("select count(*) from zone where zone = ?"), {{QString(), code}}) ==
            QLatin1String("0"))
        return QStringLiteral("Зоны ") + code + QStringLiteral(" нет в справочнике зон.");
    const QString text = direction();
    if (!isDirectionForm(text))
        return QStringLiteral("Направление «") + text +
               QStringLiteral("» записано неверно: нужны цифра и «xx», две цифры и «x» или три цифры.");
    if (text.isEmpty()) return QString();
    // "x" stands for any one digit.
    QString pattern = text;
    // In SQL "like", "_" matches exactly one character: "12x" becomes "12_" and finds 120 to 129.
    // One matching direction is enough for the pattern to be accepted.
    pattern.replace(QLatin1Char('x'), QLatin1Char('_'));
    if (m_services.queryValue(QStringLiteral("select count(*) from direct where zone = ? and idx like ?"),
                              {{QString(), code}, {QString(), pattern}}) == QLatin1String("0"))
        return QStringLiteral("В зоне ") + code + QStringLiteral(" нет направлений «") + text + QStringLiteral("».");
    return QString();
}

void TfrmAreaItemsChange::Button_OkClick() {
    QString text;
    try {
        text = problem();
    } catch (const CDbError& error) {
        // A failed check is shown like any other problem and keeps the dialog open, so values that
        // could not be checked are not accepted.
        text = error.text();
    }
    if (!text.isEmpty()) {
        CMessages::error(this, text);
        return;
    }
    accept();
}

}  // namespace cks

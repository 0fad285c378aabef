#pragma once
#include <QDate>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

class QPushButton;

namespace cks {

class CDateEdit;
class CFlowLayout;

// The top panel of a report window: period controls and buttons, left to right,
// going on in a second line when the window is narrow.
//
// Its first two dates are the window's period (one date: a day). Beside the last
// of them the panel offers a list of named periods ("Вчера", "Прошлый месяц" ...)
// that fills both dates, switching the range check box if there is one; the list
// shows the name of the period the dates hold, if they hold one.
class CReportPanel : public QWidget {
    Q_OBJECT
public:
    explicit CReportPanel(QWidget* parent = nullptr);

    void addLabel(const QString& text);
    QDateEdit* addDate(const QDate& date);  // drop-down calendar, dd.mm.yyyy
    QCheckBox* addCheckBox(const QString& text, bool checked);
    // The check box between the period's dates that, on, makes the second one count;
    // the window wires what it does to the dates.
    QCheckBox* addRangeCheckBox();
    QPushButton* addButton(const QString& text);
    QLineEdit* addLineEdit(int minimumWidth);
    // A drop-down of fixed items; an editable one lets the user type, and typing adds no item.
    QComboBox* addComboBox(const QStringList& items, bool editable);
    // After the inputs, however many are added later.
    void addTrailing(QWidget* widget);

    // For a window that chooses the kind of its period itself (day, month, range):
    // how that period reads. The panel then offers no list of named periods; call
    // it before adding the dates.
    void describePeriod(std::function<QString()> describe);
    // The period the inputs hold, as a person reads it ("15.08.2024", "с 01.08.2024
    // по 31.08.2024"); empty without dates.
    QString periodText() const;
    // Where the keyboard starts in the window: the first date, else the first control.
    QWidget* firstInput() const;
    QComboBox* periodList() const { return m_periodList; }

signals:
    void dateEntered();  // Enter in one of the panel's dates

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void insertInput(QWidget* widget);  // after the inputs so far, before the trailing widgets
    void takeDate(QWidget* widget);     // a date edit among the added widgets joins the period
    void placePeriodList(QWidget* after);
    void choosePeriod(int index);
    void showChosenPeriod();
    QDate lastDate() const;  // the end of the period: the first date for a day

    CFlowLayout* m_layout;
    int m_inputs = 0;
    CDateEdit* m_first = nullptr;
    CDateEdit* m_last = nullptr;
    QCheckBox* m_rangeBox = nullptr;
    QComboBox* m_periodList = nullptr;
    std::function<QString()> m_describe;
};

// The range check box of a day-or-range report was clicked: with the range on,
// the end date is enabled and the pickers show the previous month; off, the
// first picker shows yesterday.
void applyRangeSwitch(bool range, QDateEdit* first, QDateEdit* last);

// The panel above the grid, as the content of a report window.
QWidget* reportLayout(CReportPanel* panel, QWidget* grid);

}  // namespace cks

#pragma once
#include <QDate>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

class QPushButton;

namespace cks {

class CFlowLayout;

// The top panel of a report window: period controls and buttons, left to right,
// going on in a second line when the window is narrow.
class CReportPanel : public QWidget {
    Q_OBJECT
public:
    explicit CReportPanel(QWidget* parent = nullptr);

    void addLabel(const QString& text);
    QDateEdit* addDate(const QDate& date);  // drop-down calendar, dd.mm.yyyy
    QCheckBox* addCheckBox(const QString& text, bool checked);
    QPushButton* addButton(const QString& text);
    QLineEdit* addLineEdit(int minimumWidth);
    // A drop-down of fixed items; an editable one lets the user type, and typing adds no item.
    QComboBox* addComboBox(const QStringList& items, bool editable);
    // After the inputs, however many are added later.
    void addTrailing(QWidget* widget);

private:
    void insertInput(QWidget* widget);  // after the inputs so far, before the trailing widgets

    CFlowLayout* m_layout;
    int m_inputs = 0;
};

// The range check box of a day-or-range report was clicked: with the range on,
// the end date is enabled and the pickers show the previous month; off, the
// first picker shows yesterday.
void applyRangeSwitch(bool range, QDateEdit* first, QDateEdit* last);

// The panel above the grid, as the content of a report window.
QWidget* reportLayout(CReportPanel* panel, QWidget* grid);

}  // namespace cks

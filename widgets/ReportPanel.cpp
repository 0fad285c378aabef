#include "widgets/ReportPanel.h"

#include "framework/Periods.h"
#include "widgets/DateEdit.h"
#include "widgets/FlowLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cks {

CReportPanel::CReportPanel(QWidget* parent) : QWidget(parent), m_layout(new CFlowLayout(this)) {
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(6);
}

void CReportPanel::insertInput(QWidget* widget) { m_layout->insertWidget(m_inputs++, widget); }

void CReportPanel::addLabel(const QString& text) {
    insertInput(new QLabel(text, this));
}

QDateEdit* CReportPanel::addDate(const QDate& date) {
    auto* edit = new CDateEdit(date, this);
    insertInput(edit);
    return edit;
}

QCheckBox* CReportPanel::addCheckBox(const QString& text, bool checked) {
    auto* box = new QCheckBox(text, this);
    box->setChecked(checked);
    insertInput(box);
    return box;
}

QPushButton* CReportPanel::addButton(const QString& text) {
    auto* button = new QPushButton(text, this);
    insertInput(button);
    return button;
}

QLineEdit* CReportPanel::addLineEdit(int minimumWidth) {
    auto* edit = new QLineEdit(this);
    edit->setMinimumWidth(minimumWidth);
    insertInput(edit);
    return edit;
}

QComboBox* CReportPanel::addComboBox(const QStringList& items, bool editable) {
    auto* box = new QComboBox(this);
    box->setEditable(editable);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    insertInput(box);
    return box;
}

void CReportPanel::addTrailing(QWidget* widget) { m_layout->addWidget(widget); }

void applyRangeSwitch(bool range, QDateEdit* first, QDateEdit* last) {
    last->setEnabled(range);
    if (range) {
        first->setDate(firstDayOfPreviousMonth());
        last->setDate(lastDayOfPreviousMonth());
    } else {
        first->setDate(yesterday());
    }
}

QWidget* reportLayout(CReportPanel* panel, QWidget* grid) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(grid, 1);
    return content;
}

}  // namespace cks

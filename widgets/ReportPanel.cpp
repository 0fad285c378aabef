#include "widgets/ReportPanel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cks {

CReportPanel::CReportPanel(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this)) {
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->addStretch(1);
}

void CReportPanel::addLabel(const QString& text) {
    m_layout->insertWidget(m_layout->count() - 1, new QLabel(text, this));
}

QDateEdit* CReportPanel::addDate(const QDate& date) {
    auto* edit = new QDateEdit(date, this);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_layout->insertWidget(m_layout->count() - 1, edit);
    return edit;
}

QCheckBox* CReportPanel::addCheckBox(const QString& text, bool checked) {
    auto* box = new QCheckBox(text, this);
    box->setChecked(checked);
    m_layout->insertWidget(m_layout->count() - 1, box);
    return box;
}

QPushButton* CReportPanel::addButton(const QString& text) {
    auto* button = new QPushButton(text, this);
    m_layout->insertWidget(m_layout->count() - 1, button);
    return button;
}

void CReportPanel::addTrailing(QWidget* widget) { m_layout->addWidget(widget); }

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

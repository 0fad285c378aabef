/*
 * Puts a report window's inputs in a flowing row and keeps a list of named periods in step with
 * the dates among them. An input goes in at m_inputs, the number of widgets ahead of the trailing
 * ones, and then through takeDate, which makes the first two date edits the start and end of the
 * period. From there control runs both ways: a pick in the list sets the dates through
 * choosePeriod, and a changed date or range box makes showChosenPeriod look up the matching entry.
 * lastDate decides for both the list and periodText whether the second date counts.
 */
#include "widgets/ReportPanel.h"

#include "framework/Periods.h"
#include "widgets/DateEdit.h"
#include "widgets/FlowLayout.h"
#include "widgets/NullableDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cks {
namespace {

// The date an edit holds: null for an edit that may hold none and holds none.
QDate dateOf(const CDateEdit* edit) {
    // A CNullableDateEdit is a CDateEdit too, so it has to be tried first; its date may come back
    // invalid, which lastDate and periodText test for.
    if (const auto* nullable = qobject_cast<const CNullableDateEdit*>(edit)) return nullable->nullableDate();
    return edit->date();
}

}  // namespace

CReportPanel::CReportPanel(QWidget* parent) : QWidget(parent), m_layout(new CFlowLayout(this)) {
    m_layout->setContentsMargins(6, 6, 6, 6);
    m_layout->setSpacing(6);
}

void CReportPanel::insertInput(QWidget* widget) {
    // The count goes up before takeDate, which may put the period list right behind this widget
    // and count it as well: a date inserted at 2 makes m_inputs 3, and the list at 3 makes it 4.
    m_layout->insertWidget(m_inputs++, widget);
    takeDate(widget);
}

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

QCheckBox* CReportPanel::addRangeCheckBox() {
    m_rangeBox = addCheckBox(QStringLiteral("по"), false);
    connect(m_rangeBox, &QCheckBox::toggled, this, &CReportPanel::showChosenPeriod);
    return m_rangeBox;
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

void CReportPanel::addTrailing(QWidget* widget) {
    // m_inputs stays as it is, so inputs added later still go in ahead of this widget.
    m_layout->addWidget(widget);
    takeDate(widget);
}

void CReportPanel::describePeriod(std::function<QString()> describe) { m_describe = std::move(describe); }

void CReportPanel::takeDate(QWidget* widget) {
    auto* edit = qobject_cast<CDateEdit*>(widget);
    if (!edit) return;
    connect(edit, &CDateEdit::entered, this, &CReportPanel::dateEntered);
    if (m_last) return;  // the period has its two dates
    if (!m_first) {
        m_first = edit;
        edit->installEventFilter(this);  // the list can be used while the first date can
    } else {
        m_last = edit;
    }
    connect(edit, &QDateEdit::dateChanged, this, &CReportPanel::showChosenPeriod);
    // Looked at when a date arrives: a describePeriod call after the first date would leave the
    // list in place.
    if (!m_describe) placePeriodList(edit);
    showChosenPeriod();
}

void CReportPanel::placePeriodList(QWidget* after) {
    if (!m_periodList) {
        m_periodList = new QComboBox(this);
        m_periodList->setObjectName(QStringLiteral("PeriodList"));
        m_periodList->setPlaceholderText(QStringLiteral("Период"));
        for (const CNamedPeriod& period : namedPeriods(QDate::currentDate())) m_periodList->addItem(period.name);
        // activated comes from the user's choice and not from setCurrentIndex, so showChosenPeriod
        // does not set off choosePeriod.
        connect(m_periodList, &QComboBox::activated, this, &CReportPanel::choosePeriod);
    } else {
        // The count must drop while indexOf still finds the list. With date, list, check box, date
        // the count goes from 4 to 3, the second date moves to index 2, the list goes in at 3 and
        // the count is 4 again.
        if (m_layout->indexOf(m_periodList) < m_inputs) --m_inputs;
        m_layout->removeWidget(m_periodList);
    }
    const int at = m_layout->indexOf(after) + 1;
    m_layout->insertWidget(at, m_periodList);
    // Behind a trailing date the list lies past the inputs and is not counted.
    if (at <= m_inputs) ++m_inputs;
    // Tab order follows creation, and the list is created with the first date, so it has to be put
    // behind the second one by hand.
    setTabOrder(after, m_periodList);
}

void CReportPanel::choosePeriod(int index) {
    // The dates are worked out anew for today, while the names date from the list's creation; the
    // index fits as long as namedPeriods keeps its order.
    const CNamedPeriod period = namedPeriods(QDate::currentDate()).value(index);
    // One day wants the range box off, a longer period wants it on; the two flags being equal is
    // the mismatch that a click puts right.
    const bool oneDay = period.first == period.last;
    // The window's own switch, with whatever it does to the dates; the dates come after.
    if (m_rangeBox && m_rangeBox->isChecked() == oneDay) m_rangeBox->click();
    // Without a range box a one-day period goes into both dates, since the second one then counts.
    if (!m_last || (m_rangeBox && oneDay)) {
        m_first->setDate(period.first);
    } else if (period.first > m_last->date()) {
        // Each date set keeps the start before the end, which windows enforce by moving the other.
        m_last->setDate(period.last);
        // From 1–31 August to 1–30 September the end moves first, so the start never passes it.
        m_first->setDate(period.first);
    } else {
        // Going back from September to August the start moves first, for an August end would lie
        // before the old start.
        m_first->setDate(period.first);
        m_last->setDate(period.last);
    }
    showChosenPeriod();
}

void CReportPanel::showChosenPeriod() {
    // The list is made when the first date is taken, so past this check m_first is set.
    if (!m_periodList) return;
    const QDate first = dateOf(m_first), last = lastDate();
    const QList<CNamedPeriod> periods = namedPeriods(QDate::currentDate());
    const auto chosen = std::find_if(periods.begin(), periods.end(), [&](const CNamedPeriod& period) {
        return period.first == first && period.last == last;
    });
    // With -1 the list shows its placeholder, for dates that match no named period.
    m_periodList->setCurrentIndex(chosen == periods.end() ? -1 : static_cast<int>(chosen - periods.begin()));
}

QDate CReportPanel::lastDate() const {
    const bool oneDay = !m_last || (m_rangeBox && !m_rangeBox->isChecked());
    const QDate last = oneDay ? QDate() : dateOf(m_last);
    return last.isValid() ? last : dateOf(m_first);  // an empty end date makes a day too
}

QString CReportPanel::periodText() const {
    if (m_describe) return m_describe();
    if (!m_first || !dateOf(m_first).isValid()) return QString();
    const QDate first = dateOf(m_first), last = lastDate();
    return shownSpan(first == last ? CPeriodSpan::Day : CPeriodSpan::Range, first, last);
}

QWidget* CReportPanel::firstInput() const {
    // isVisibleTo asks about visibility within the panel, so this works before the window is
    // shown.
    if (m_first && m_first->isEnabled() && m_first->isVisibleTo(this)) return m_first;
    for (int i = 0; i < m_layout->count(); ++i) {
        QWidget* control = m_layout->itemAt(i)->widget();
        if (control && control->isEnabled() && control->isVisibleTo(this) && (control->focusPolicy() & Qt::TabFocus))
            return control;
    }
    return nullptr;
}

bool CReportPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_first && event->type() == QEvent::EnabledChange && m_periodList)
        m_periodList->setEnabled(m_first->isEnabled());
    return QWidget::eventFilter(watched, event);
}

// With the range off, the end date is disabled but not set here.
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
    // The stretch gives the spare height to the grid.
    layout->addWidget(grid, 1);
    return content;
}

}  // namespace cks

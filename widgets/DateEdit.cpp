#include "widgets/DateEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <utility>

namespace cks {
namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isSeparator(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('/'); }

// A digit or separator without Ctrl or Alt; else null.
QChar typedChar(const QKeyEvent* key) {
    const QString text = key->text();
    if (text.size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return {};
    return isDigit(text.front()) || isSeparator(text.front()) ? text.front() : QChar();
}

// The keys that typing a date uses itself, never a window's shortcut.
bool isTypingKey(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return !typedChar(key).isNull();
    }
}

}  // namespace

QDate typedDate(const QString& typed, const QDate& today) {
    const QStringList parts = typed.split(QLatin1Char('.'));
    const QString day = parts.value(0), month = parts.value(1), year = parts.value(2);
    if (day.isEmpty() || parts.size() > 3) return {};
    int fullYear = today.year();
    if (year.size() == 2) {
        fullYear = 2000 + year.toInt();
        if (fullYear > today.year() + 1) fullYear -= 100;
    } else if (year.size() == 4) {
        fullYear = year.toInt();
    } else if (!year.isEmpty()) {
        return {};
    }
    return QDate(fullYear, month.isEmpty() ? today.month() : month.toInt(), day.toInt());
}

CDateEdit::CDateEdit(const QDate& date, QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setDateRange(earliest(), latest());
    setDate(date);
    lineEdit()->installEventFilter(this);  // a click on the text ends the typing
}

QDate CDateEdit::earliest() { return QDate(1990, 1, 1); }

QDate CDateEdit::latest() { return QDate(QDate::currentDate().year() + 1, 12, 31); }

bool CDateEdit::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (typeKey(static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::ShortcutOverride:
        if (!m_typed.isEmpty()) {
            if (isTypingKey(static_cast<QKeyEvent*>(event))) {
                event->accept();
                return true;
            }
            finishTyping();  // a shortcut (F5) works on the date typed so far
        }
        break;
    case QEvent::FocusOut:
    case QEvent::Wheel:
        if (!m_typed.isEmpty()) finishTyping();
        break;
    default:
        break;
    }
    return QDateEdit::event(event);
}

bool CDateEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress && !m_typed.isEmpty()) finishTyping();
    return QDateEdit::eventFilter(watched, event);
}

bool CDateEdit::typeKey(const QKeyEvent* key) {
    const QChar typed = typedChar(key);
    if (isDigit(typed) || (!m_typed.isEmpty() && isSeparator(typed))) {
        addTyped(typed);
        return true;
    }
    if (m_typed.isEmpty()) return false;
    switch (key->key()) {
    case Qt::Key_Backspace:
        eraseTyped();
        return true;
    case Qt::Key_Escape:
        m_typed.clear();
        setDate(date());  // shows the date again
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !finishTyping();  // a refused date is not entered
    default:
        finishTyping();
        return false;
    }
}

void CDateEdit::addTyped(QChar key) {
    const qsizetype part = m_typed.count(QLatin1Char('.'));  // 0 day, 1 month, 2 year
    const QString current = m_typed.section(QLatin1Char('.'), -1);
    if (isSeparator(key)) {
        // "1." is the 1st; a separator after a full part (where the dot is in already) changes nothing.
        if (part < 2 && current.size() == 1)
            m_typed.insert(m_typed.size() - 1, QLatin1Char('0')).append(QLatin1Char('.'));
    } else if (part < 2) {
        // A day from 4 or a month from 2 on has one digit.
        const QChar highest = part == 0 ? QLatin1Char('3') : QLatin1Char('1');
        if (current.isEmpty() && key > highest) m_typed.append(QLatin1Char('0'));
        m_typed.append(key);
        if (m_typed.section(QLatin1Char('.'), -1).size() == 2) m_typed.append(QLatin1Char('.'));
    } else {
        m_typed.append(key);
    }
    showTyped();
    if (part == 2 && m_typed.section(QLatin1Char('.'), -1).size() == 4) finishTyping();
}

void CDateEdit::eraseTyped() {
    if (m_typed.endsWith(QLatin1Char('.'))) m_typed.chop(1);
    m_typed.chop(1);
    if (m_typed.isEmpty())
        setDate(date());
    else
        showTyped();
}

bool CDateEdit::finishTyping() {
    const QDate typed = typedDate(std::exchange(m_typed, QString()), QDate::currentDate());
    const bool valid = typed.isValid() && typed >= std::max(minimumDate(), earliest()) && typed <= maximumDate();
    if (!valid) QApplication::beep();
    setDate(valid ? typed : date());  // the date's own text again, also when it stays
    return valid;
}

void CDateEdit::showTyped() {
    // Not a text for the edit to read: the date comes when the typing ends.
    const QSignalBlocker quiet(lineEdit());
    lineEdit()->setText(m_typed);
}

void CDateEdit::keyPressEvent(QKeyEvent* event) {
    QDateEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emit entered();
}

bool CDateEdit::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

}  // namespace cks

#pragma once
#include <QDate>
#include <QString>

namespace cks {

// Dates as people read them: dd.mm.yyyy.
inline QString shownDate(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }
// "с dd.mm.yyyy по dd.mm.yyyy", the period in report titles.
inline QString shownPeriod(const QDate& first, const QDate& last) {
    return QStringLiteral("с ") + shownDate(first) + QStringLiteral(" по ") + shownDate(last);
}

// Default periods of the report windows.
inline QDate yesterday() { return QDate::currentDate().addDays(-1); }
inline QDate firstDayOfPreviousMonth() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}
inline QDate lastDayOfPreviousMonth() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addDays(-1);
}

}  // namespace cks

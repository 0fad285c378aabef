/*
 * Works out dates from the system clock's current day at each call.
 */
#pragma once
#include <QDate>

namespace cks {

// Default periods of the report windows.
inline QDate yesterday() { return QDate::currentDate().addDays(-1); }
inline QDate firstDayOfPreviousMonth() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1).addMonths(-1);
}
inline QDate lastDayOfPreviousMonth() {
    const QDate today = QDate::currentDate();
    // Stepping back from the 1st needs no month lengths: March gives February 28 or 29.
    return QDate(today.year(), today.month(), 1).addDays(-1);
}

}  // namespace cks

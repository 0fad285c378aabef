/*
 * Computes the named periods from a given day and writes periods as text for windows and titles.
 * shownSpan() makes the text that titleWithPeriod() joins to a title, and the latter recognises a
 * range by its opening words, so the two must agree on the wording.
 */
#include "framework/Periods.h"

#include <QLocale>
#include <QRegularExpression>

namespace cks {

QList<CNamedPeriod> namedPeriods(const QDate& today) {
    const QDate month(today.year(), today.month(), 1);
    // Integer division finds the quarter's first month: May gives (5 - 1) / 3 * 3 + 1 = 4.
    const QDate quarter(today.year(), (today.month() - 1) / 3 * 3 + 1, 1);
    // Each last day is the day before a first of the month, so month lengths and leap years take
    // care of themselves. For 15.03.2024 the previous month ends on 29.02.2024 and the previous
    // quarter runs from 01.10.2023 to 31.12.2023.
    return {
        {QStringLiteral("Вчера"), today.addDays(-1), today.addDays(-1)},
        {QStringLiteral("Сегодня"), today, today},
        {QStringLiteral("Этот месяц"), month, month.addMonths(1).addDays(-1)},
        {QStringLiteral("Прошлый месяц"), month.addMonths(-1), month.addDays(-1)},
        {QStringLiteral("Прошлый квартал"), quarter.addMonths(-3), quarter.addDays(-1)},
    };
}

QString shownSpan(CPeriodSpan span, const QDate& first, const QDate& last) {
    switch (span) {
    case CPeriodSpan::Day: return shownDate(first);
    case CPeriodSpan::Month:
        return QLocale(QLocale::Russian).standaloneMonthName(first.month()).toLower() + QLatin1Char(' ') +
               QString::number(first.year());
    case CPeriodSpan::Range: break;
    }
    return shownPeriod(first, last);
}

QString titleWithPeriod(const QString& title, const QString& period) {
    static const QRegularExpression date(QStringLiteral("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}"));
    if (period.isEmpty() || title.contains(date)) return title;
    // A range reads "с … по …" by itself; a day or a month takes "за".
    const bool range = period.startsWith(QStringLiteral("с "));
    return title + (range ? QStringLiteral(" ") : QStringLiteral(" за ")) + period;
}

}  // namespace cks

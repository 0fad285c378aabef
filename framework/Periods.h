#pragma once
#include <QDate>
#include <QList>
#include <QString>

namespace cks {

// Dates as people read them: dd.mm.yyyy.
inline QString shownDate(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }
// "с dd.mm.yyyy по dd.mm.yyyy", the period in report titles.
inline QString shownPeriod(const QDate& first, const QDate& last) {
    return QStringLiteral("с ") + shownDate(first) + QStringLiteral(" по ") + shownDate(last);
}

// A report's title followed by the period it was built for, as a window's caption
// reads: "Форма №4 за август 2024", "Индексация за 15.08.2024", "Транзитный обмен
// с 01.08.2024 по 31.08.2024"; a title that names a date of its own stays as it is.
// `period` is as shownSpan writes it; empty: the title alone.
QString titleWithPeriod(const QString& title, const QString& period);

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

// A period that a window offers by name beside its dates.
struct CNamedPeriod {
    QString name;
    QDate first;
    QDate last;
};

// "Вчера", "Сегодня", "Этот месяц", "Прошлый месяц", "Прошлый квартал", as of `today`.
QList<CNamedPeriod> namedPeriods(const QDate& today);

// How a window that chooses the kind of its period reads its dates.
enum class CPeriodSpan { Day, Month, Range };
// The period as a person reads it: "dd.mm.yyyy", "август 2024" or "с dd.mm.yyyy по dd.mm.yyyy".
QString shownSpan(CPeriodSpan span, const QDate& first, const QDate& last);

}  // namespace cks

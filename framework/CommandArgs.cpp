/*
 * Sorts the words of a command line once, in the constructor, into option values and positional
 * words. The readers convert and check a value only when asked, and report bad input by throwing
 * CUsageError. Option names keep their leading "--" as keys, so callers ask with it too. Unknown
 * names pass the constructor and are caught only by allowOnly().
 */
#include "framework/CommandArgs.h"

#include <QRegularExpression>

namespace cks {
namespace {

bool isOption(const QString& word) { return word.startsWith(QLatin1String("--")); }

}  // namespace

CCommandArgs::CCommandArgs(const QStringList& arguments, const QStringList& flags) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (!isOption(word)) {
            m_positional << word;
        } else if (flags.contains(word)) {
            // The empty entry is what makes has() true for a flag.
            m_values[word] = QString();
        } else if (i + 1 < arguments.size() && !isOption(arguments[i + 1])) {
            // The increment takes the value out of the loop, so it does not also become a
            // positional word. An option given twice keeps its last value.
            m_values[word] = arguments[++i];
        } else {
            throw CUsageError{word + QStringLiteral(" needs a value")};
        }
    }
}

QString CCommandArgs::value(const QString& name, const QString& fallback) const {
    const auto it = m_values.find(name);
    return it == m_values.end() ? fallback : it->second;
}

QDate CCommandArgs::date(const QString& name) const {
    // Four digits of a year from 1 on: the date parser alone takes a sign or a fifth digit.
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // A missing option reads as empty text and fails the form, so the date is required.
    // "2024-02-30" passes the form but is no valid date, and ends in the same error.
    const QString text = value(name);
    const QDate date = form.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
    if (!date.isValid() || date.year() < 1) throw CUsageError{name + QStringLiteral(" needs a date as yyyy-mm-dd")};
    return date;
}

int CCommandArgs::number(const QString& name, int min, int max, int fallback) const {
    // The fallback is returned as it is, without a check against `min` and `max`.
    if (!has(name)) return fallback;
    bool ok = false;
    const int n = value(name).toInt(&ok);
    if (!ok || n < min || n > max)
        throw CUsageError{name + QStringLiteral(" needs a number from ") + QString::number(min) +
                          QStringLiteral(" to ") + QString::number(max)};
    return n;
}

std::pair<QDate, QDate> CCommandArgs::period(const QString& from, const QString& to) const {
    const QDate first = date(from);
    // Without `to` the period is the single day `from`.
    const QDate last = has(to) ? date(to) : first;
    if (last < first) throw CUsageError{to + QStringLiteral(" is before ") + from};
    return {first, last};
}

void CCommandArgs::allowOnly(const QStringList& known) const {
    for (const auto& [name, value] : m_values)
        if (!known.contains(name)) throw CUsageError{QStringLiteral("unknown option ") + name};
}

}  // namespace cks

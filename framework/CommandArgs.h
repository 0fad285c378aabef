#pragma once
#include <QDate>
#include <QStringList>

#include <map>

namespace cks {

// A command line that cannot be run as given (exit code 2).
struct CUsageError {
    QString text;
};

// Arguments as "--name value" pairs, flags and positional words, in any order.
// A value never starts with "--": "--csv --workbook" is a missing value.
class CCommandArgs {
public:
    CCommandArgs(const QStringList& arguments, const QStringList& flags);

    bool has(const QString& name) const { return m_values.count(name) > 0; }
    QString value(const QString& name, const QString& fallback = QString()) const;
    QDate date(const QString& name) const;  // yyyy-mm-dd
    int number(const QString& name, int min, int max, int fallback) const;
    // The dates of `from` and `to`, the second not before the first.
    std::pair<QDate, QDate> period(const QString& from, const QString& to) const;
    const QStringList& positional() const { return m_positional; }
    // Every option given must be one of these.
    void allowOnly(const QStringList& known) const;

private:
    std::map<QString, QString> m_values;
    QStringList m_positional;
};

}  // namespace cks

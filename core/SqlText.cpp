/*
 * Renders a statement with its bound values written in. sqlWithValues goes through the bindings in
 * order: an unnamed one takes the next question mark, a named one replaces each place where its
 * name stands.
 */
#include "core/SqlText.h"

#include <QDate>
#include <QRegularExpression>

namespace cks {
namespace {

QString literal(const CDbConnection& connection, const QVariant& value) {
    // Tested first, since a null may carry any type and would otherwise be written as an empty or
    // zero value.
    if (value.isNull()) return QStringLiteral("null");
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: return value.toString();
    case QMetaType::QDate: return connection.quoted(value.toDate().toString(Qt::ISODate));
    default: return connection.quoted(value.toString());
    }
}

}  // namespace

bool namesPlaceholder(const QString& sql, const QString& name) {
    return sql.contains(QRegularExpression(QRegularExpression::escape(name) + QStringLiteral("\\b")));
}

QString sqlWithValues(const CDbConnection& connection, const QString& sql, const CBindings& bindings) {
    QString text = sql;
    qsizetype from = 0;
    for (const auto& [name, value] : bindings) {
        const QString written = literal(connection, value);
        if (name.isEmpty()) {
            from = text.indexOf(QLatin1Char('?'), from);
            if (from < 0) break;
            text.replace(from, 1, written);
            // The next search starts after the written value, so a "?" inside a text is not taken
            // for a placeholder.
            from += written.size();
        } else {
            // Piece by piece, so that a value holding "\1" or "$1" is written as it is.
            const QRegularExpression placeholder(QRegularExpression::escape(name) + QStringLiteral("\\b"));
            // Resuming behind the written value also keeps a value that contains its own
            // placeholder from being replaced endlessly.
            for (qsizetype at = text.indexOf(placeholder); at >= 0;
                 at = text.indexOf(placeholder, at + written.size()))
                text.replace(at, name.size(), written);
        }
    }
    return text;
}

}  // namespace cks

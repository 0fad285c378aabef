#include "widgets/EditTableModel.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlRecord>

namespace cks {
namespace {

// The values behind the driver's "?" placeholders: the fields it writes, in order.
CBindings positional(const QSqlRecord& record) {
    CBindings values;
    for (int i = 0; i < record.count(); ++i)
        if (record.isGenerated(i)) values.emplace_back(QString(), record.value(i));
    return values;
}

}  // namespace

CEditTableModel::CEditTableModel(CDbConnection& connection, const QString& table, QObject* parent)
    : QSqlTableModel(parent, connection.database()), m_connection(connection) {
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    setTable(table);
}

CEditTableModel::Change CEditTableModel::change(int row) const {
    // The table model marks cached inserts and deletes in its row titles.
    const QString mark = QSqlTableModel::headerData(row, Qt::Vertical).toString();
    if (mark == QLatin1String("*")) return Change::Insert;
    if (mark == QLatin1String("!")) return Change::Delete;
    return isDirty(index(row, 0)) || [&] {
        for (int c = 1; c < columnCount(); ++c)
            if (isDirty(index(row, c))) return true;
        return false;
    }() ? Change::Update : Change::None;
}

QString CEditTableModel::problemIn(int row) const {
    const QSqlRecord values = record(row);
    for (const CFieldRule& rule : m_rules) {
        const QVariant value = values.value(rule.field);
        const QString text = value.isNull() ? QString() : value.toString().trimmed();
        const QString name = QStringLiteral("«") + rule.caption + QStringLiteral("»");
        if (text.isEmpty()) {
            if (rule.key || rule.required) return QStringLiteral("Не заполнено поле ") + name + QLatin1Char('.');
            continue;
        }
        if (rule.minLength > 0 && rule.minLength == rule.maxLength && text.size() != rule.maxLength)
            return QStringLiteral("Поле ") + name + QStringLiteral(": ровно ") + QString::number(rule.maxLength) +
                   QStringLiteral(" символа.");
        if (rule.maxLength > 0 && text.size() > rule.maxLength)
            return QStringLiteral("Поле ") + name + QStringLiteral(": не более ") + QString::number(rule.maxLength) +
                   QStringLiteral(" символов.");
        if (text.size() < rule.minLength)
            return QStringLiteral("Поле ") + name + QStringLiteral(": не менее ") + QString::number(rule.minLength) +
                   QStringLiteral(" символов.");
        if (rule.integer) {
            bool ok = false;
            const qint64 number = text.toLongLong(&ok);
            if (!ok || number < rule.minimum || number > rule.maximum)
                return QStringLiteral("Поле ") + name + QStringLiteral(": нужно целое число") +
                       (rule.minimum >= 0 ? QStringLiteral(" не меньше ") + QString::number(rule.minimum)
                                          : QString()) +
                       QLatin1Char('.');
        }
        if (rule.key) {
            for (int other = 0; other < rowCount(); ++other) {
                if (other == row || change(other) == Change::Delete) continue;
                const QVariant otherValue = record(other).value(rule.field);
                if (!otherValue.isNull() && otherValue.toString().trimmed() == text)
                    return QStringLiteral("Код ") + text + QStringLiteral(" в поле ") + name +
                           QStringLiteral(" уже есть.");
            }
        }
    }
    return QString();
}

std::pair<int, QString> CEditTableModel::firstProblem() const {
    for (int row = 0; row < rowCount(); ++row) {
        const Change c = change(row);
        if (c != Change::Insert && c != Change::Update) continue;
        const QString problem = problemIn(row);
        if (!problem.isEmpty()) return {row, problem};
    }
    return {-1, QString()};
}

void CEditTableModel::writeRow(int row) {
    QSqlDriver* driver = database().driver();
    const Change c = change(row);
    if (c == Change::None) return;
    const QSqlRecord values = record(row);
    if (c == Change::Insert) {
        m_connection.execute(driver->sqlStatement(QSqlDriver::InsertStatement, tableName(), values, true),
                             positional(values));
        return;
    }
    // The key as the server knows it, before any edit of this row.
    const QSqlRecord key = primaryValues(row);
    const QString where = driver->sqlStatement(QSqlDriver::WhereStatement, tableName(), key, true);
    if (c == Change::Delete) {
        if (m_beforeDelete) m_beforeDelete(m_connection, key);
        m_connection.execute(driver->sqlStatement(QSqlDriver::DeleteStatement, tableName(), key, true) +
                                 QLatin1Char(' ') + where,
                             positional(key));
        return;
    }
    QSqlRecord changed;
    for (int column = 0; column < values.count(); ++column)
        if (isDirty(index(row, column))) changed.append(values.field(column));
    CBindings bindings = positional(changed);
    const CBindings keyValues = positional(key);
    bindings.insert(bindings.end(), keyValues.begin(), keyValues.end());
    m_connection.execute(driver->sqlStatement(QSqlDriver::UpdateStatement, tableName(), changed, true) +
                             QLatin1Char(' ') + where,
                         bindings);
}

QString CEditTableModel::orderByClause() const {
    return m_orderBy.isEmpty() ? QSqlTableModel::orderByClause() : QStringLiteral("order by ") + m_orderBy;
}

void CEditTableModel::save() {
    if (const auto [row, problem] = firstProblem(); row >= 0) throw CDbError(problem, QStringLiteral("rule"));
    m_connection.execute(QStringLiteral("start transaction"));
    try {
        for (int row = 0; row < rowCount(); ++row) writeRow(row);
        m_connection.execute(QStringLiteral("commit"));
    } catch (const CDbError&) {
        try {
            m_connection.execute(QStringLiteral("rollback"));
        } catch (const CDbError&) {
            // A lost connection has rolled the transaction back by itself.
        }
        throw;
    }
    select();  // the cache is written: read what the server now holds
}

}  // namespace cks

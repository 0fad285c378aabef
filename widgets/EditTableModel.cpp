/*
 * Keeps the edits of one MySQL table in QSqlTableModel's cache and writes them itself in a single
 * transaction instead of through submitAll(). save() checks the changed rows against rules and
 * column definitions, then writeChanges() sends them. Each row is locked and compared with what
 * was read before it is updated or deleted. If the connection breaks at the commit,
 * m_commitUnknown blocks editing until committedBefore() has compared the table with the cache.
 * After a successful save select() drops the cache, so the keys rowAfterSave() needs are collected
 * just before it.
 */
#include "widgets/EditTableModel.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>

#include <algorithm>

namespace cks {
namespace {

// The editors' statements run strict: a value a column cannot hold (too long, a
// character outside the table's code page, a number out of range) is refused
// instead of being cut or stored as "?", and a typed 0 is stored as 0 instead of
// the next automatic number. The connection's own mode comes back after the save.
const QString kStrictWrites = QStringLiteral(
    "set @editor_sql_mode = @@session.sql_mode, session sql_mode = "
    "concat_ws(',', nullif(@@session.sql_mode, ''), 'STRICT_ALL_TABLES', 'NO_AUTO_VALUE_ON_ZERO')");
// Must run on the session that ran kStrictWrites: the user variable holding the old mode belongs
// to that session.
const QString kUsualWrites = QStringLiteral("set session sql_mode = @editor_sql_mode");

const QString kConflict = QStringLiteral(
    "Запись изменена или удалена на другом рабочем месте.\n"
    "Изменения не сохранены и остались на экране; «Перечитать из базы» покажет запись, как она есть сейчас.");
// Thrown while m_commitUnknown stays set, which is why the next save() begins with the check and
// not with writing.
const QString kCommitUnanswered = QStringLiteral(
    "Связь с сервером БД прервалась во время сохранения, и пока неизвестно, сохранены ли изменения. "
    "Они остались на экране: когда связь восстановится, «Сохранить изменения» проверит это и не запишет их дважды.");
const QString kCommitUndecided = QStringLiteral(
    "Связь с сервером БД прервалась во время сохранения, а записи тем временем изменены на другом рабочем месте: "
    "сохранены ли изменения, установить нельзя.\n"
    "Они остались на экране; «Перечитать из базы» покажет записи, как они есть сейчас.");

// What the server says of a value it refused for one column.
struct CFieldRefusal {
    // Compared with the error's code read as a number; a code in words, such as "conflict", reads
    // as 0 and matches no entry.
    int code;
    // UTF-8 text without a full stop: plainError() puts the column title before it and the stop
    // after it.
    const char* problem;
};
const CFieldRefusal kFieldRefusals[] = {
    {1048, "не может быть пустым"},                                 // ER_BAD_NULL_ERROR
    {1264, "число вне допустимого диапазона"},                      // ER_WARN_DATA_OUT_OF_RANGE
    {1265, "значение не помещается в поле"},                        // WARN_DATA_TRUNCATED
    {1292, "неверное значение"},                                    // ER_TRUNCATED_WRONG_VALUE
    {1366, "в значении символы, которых нет в кодировке таблицы, или это не число"},  // ER_TRUNCATED_WRONG_VALUE_FOR_FIELD
    {1406, "значение длиннее, чем допускает таблица"},              // ER_DATA_TOO_LONG
};

// The field the server's text names: it quotes the column last, after any value
// (sometimes with its database and table before it).
QString fieldNamedIn(const QString& text, const QSqlRecord& fields) {
    // The rightmost quoted field name wins. In "Incorrect integer value: 'code' for column 'price'
    // at row 1", with fields code and price, 'code' is found first but 'price' stands further
    // right, so price is returned. The result is empty when no field is quoted.
    QString field;
    qsizetype last = -1;
    for (int i = 0; i < fields.count(); ++i) {
        for (const QChar quote : {QLatin1Char('`'), QLatin1Char('\'')}) {
            const qsizetype at = text.lastIndexOf(quote + fields.fieldName(i) + quote);
            if (at > last) {
                last = at;
                field = fields.fieldName(i);
            }
        }
    }
    return field;
}

// The values behind the driver's "?" placeholders: the fields it writes, in order.
CBindings positional(const QSqlRecord& record) {
    // Has to skip the same fields as sqlStatement(), which leaves out those not marked as
    // generated; otherwise the values would shift against their placeholders.
    CBindings values;
    for (int i = 0; i < record.count(); ++i)
        if (record.isGenerated(i)) values.emplace_back(QString(), record.value(i));
    return values;
}

}  // namespace

// With OnManualSubmit the edits stay in the cache until save() writes them. The table is set
// before its definitions are read, because that query takes its name from tableName().
CEditTableModel::CEditTableModel(CDbConnection& connection, const QString& table, QObject* parent)
    : QSqlTableModel(parent, connection.database()), m_connection(connection) {
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    setTable(table);
    readDefinitions();
}

void CEditTableModel::readDefinitions() {
    // A model made on a closed connection gets no definitions: limits() then has just the given
    // rules to go by.
    if (!m_connection.isOpen()) return;
    static const QStringList integerTypes{QStringLiteral("tinyint"), QStringLiteral("smallint"),
                                          QStringLiteral("mediumint"), QStringLiteral("int"), QStringLiteral("bigint")};
    // In characters and digits as the table defines them: the driver gives bytes
    // of the connection's encoding.
    CQuery query(m_connection);
    query.setSql(QStringLiteral("select column_name, data_type, character_maximum_length, numeric_precision, "
                                "column_type like '%unsigned%' from information_schema.columns "
                                "where table_schema = database() and table_name = ?"),
                 {{QString(), tableName()}});
    try {
        query.open();
        while (query.next()) {
            const QString type = query.text(1);
            CColumnDefinition column;
            column.integer = integerTypes.contains(type);
            // Precision counts decimal digits, 10 for an int. Types other than the integers, char
            // and varchar get no length here, so limits() adds none for them.
            if (column.integer)
                column.length = query.value(3).toInt();
            else if (type == QLatin1String("char") || type == QLatin1String("varchar"))
                column.length = query.value(2).toInt();
            column.isUnsigned = query.value(4).toBool();
            m_definitions.insert(query.text(0), column);
        }
    } catch (const CDbError&) {
        // Without the definitions the rules and the server still judge what is typed.
    }
}

// While the fate of a commit is unknown the cells are read-only: committedBefore() compares the
// cache with the table, and a later edit would make written rows look unwritten.
Qt::ItemFlags CEditTableModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = QSqlTableModel::flags(index);
    return m_acceptsEdits && !m_commitUnknown ? flags : flags & ~Qt::ItemIsEditable;
}

// The marks are asked first because isDirty() is also true for the cells of inserted and deleted
// rows, which would then pass for updates.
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

// Joins the rule given for a column with the table's definition so that the tighter limit holds. A
// column without a rule still gets its name, title and the limits of its definition.
CFieldRule CEditTableModel::limits(int column) const {
    const QString field = record().fieldName(column);
    CFieldRule limits;
    // The loop does not stop at a match, so the last of several rules for one field counts.
    for (const CFieldRule& rule : m_rules)
        if (rule.field == field) limits = rule;
    limits.field = field;
    if (limits.caption.isEmpty()) limits.caption = headerData(column, Qt::Horizontal).toString();
    const CColumnDefinition defined = m_definitions.value(field);
    limits.integer = limits.integer || defined.integer;
    // Raises a negative minimum to 0 but keeps a stricter one such as 1. It comes before the
    // length, which depends on whether a minus is possible.
    if (defined.isUnsigned) limits.minimum = std::max<qint64>(limits.minimum, 0);
    // A signed int has 10 digits, so 11 characters are allowed when the minimum is below 0, enough
    // for -2147483648. A rule's maximum of 5 would stay 5.
    if (defined.length > 0) {
        // A number's minus takes a character besides its digits.
        const int length = defined.length + (limits.integer && limits.minimum < 0 ? 1 : 0);
        limits.maxLength = limits.maxLength > 0 ? std::min(limits.maxLength, length) : length;
    }
    return limits;
}

// Returns the first broken rule, going by columns, or an empty CProblem, which callers recognise
// by its negative row.
CEditTableModel::CProblem CEditTableModel::problemIn(int row) const {
    const QSqlRecord values = record(row);
    for (int column = 0; column < values.count(); ++column) {
        const CFieldRule rule = limits(column);
        const QVariant value = values.value(column);
        // Blanks around the text do not count, so a value of blanks alone is empty. The trimmed
        // text serves the checks; the value written stays as typed.
        const QString text = value.isNull() ? QString() : value.toString().trimmed();
        const QString name = QStringLiteral("«") + rule.caption + QStringLiteral("»");
        auto problem = [row, column](const QString& message) { return CProblem{row, column, message}; };
        if (text.isEmpty()) {
            // A key has to be filled in even when its rule does not say required. An optional
            // empty field skips the remaining checks, its minimum length included.
            if (rule.key || rule.required)
                return problem(QStringLiteral("Не заполнено поле ") + name + QLatin1Char('.'));
            continue;
        }
        // Whole numbers are judged by their range and not by maxLength. The message names the
        // lower bound unless it is negative.
        if (rule.integer) {
            bool ok = false;
            const qint64 number = text.toLongLong(&ok);
            if (!ok || number < rule.minimum || number > rule.maximum)
                return problem(QStringLiteral("Поле ") + name + QStringLiteral(": нужно целое число") +
                               (rule.minimum >= 0 ? QStringLiteral(" не меньше ") + QString::number(rule.minimum)
                                                  : QString()) +
                               QLatin1Char('.'));
        } else if (rule.minLength > 0 && rule.minLength == rule.maxLength && text.size() != rule.maxLength) {
            return problem(QStringLiteral("Поле ") + name + QStringLiteral(": ровно ") +
                           QString::number(rule.maxLength) + QStringLiteral(" символа."));
        } else if (rule.maxLength > 0 && text.size() > rule.maxLength) {
            return problem(QStringLiteral("Поле ") + name + QStringLiteral(": не более ") +
                           QString::number(rule.maxLength) + QStringLiteral(" символов."));
        } else if (text.size() < rule.minLength) {
            return problem(QStringLiteral("Поле ") + name + QStringLiteral(": не менее ") +
                           QString::number(rule.minLength) + QStringLiteral(" символов."));
        }
        // A key is compared with the rows loaded in the model, unsaved ones included. Rows marked
        // for deletion do not count, and a duplicate outside the loaded rows is left for the
        // server to refuse.
        if (rule.key) {
            for (int other = 0; other < rowCount(); ++other) {
                if (other == row || change(other) == Change::Delete) continue;
                const QVariant otherValue = record(other).value(column);
                if (!otherValue.isNull() && otherValue.toString().trimmed() == text)
                    return problem(QStringLiteral("Код ") + text + QStringLiteral(" в поле ") + name +
                                   QStringLiteral(" уже есть."));
            }
        }
    }
    return {};
}

// Unchanged rows are passed over, so an old record that breaks a rule does not stop other rows
// from being saved.
CEditTableModel::CProblem CEditTableModel::firstProblem() const {
    for (int row = 0; row < rowCount(); ++row) {
        const Change c = change(row);
        if (c != Change::Insert && c != Change::Update) continue;
        if (CProblem problem = problemIn(row); problem.row >= 0) return problem;
    }
    return {};
}

// Counts the rows whose fields all equal the given values. The operator <=> makes null equal to
// null; with a plain = a field read as null would match nothing and look changed. With `lock` the
// rows found stay locked until the transaction ends.
qint64 CEditTableModel::countMatching(const QSqlRecord& fields, bool lock) {
    QSqlDriver* driver = database().driver();
    QStringList conditions;
    CBindings values;
    for (int i = 0; i < fields.count(); ++i) {
        conditions << driver->escapeIdentifier(fields.fieldName(i), QSqlDriver::FieldName) + QStringLiteral(" <=> ?");
        values.emplace_back(QString(), fields.value(i));
    }
    CQuery query(m_connection);
    query.setSql(QStringLiteral("select count(*) from ") + driver->escapeIdentifier(tableName(), QSqlDriver::TableName) +
                     QStringLiteral(" where ") + conditions.join(QStringLiteral(" and ")) +
                     (lock ? QStringLiteral(" for update") : QString()),
                 values);
    query.open();
    return query.next() ? query.value(0).toLongLong() : 0;
}

void CEditTableModel::lockAsRead(const QSqlRecord& read) {
    // The row as it was read, locked until the transaction ends: gone or changed
    // elsewhere, it is not overwritten.
    if (countMatching(read, true) == 0) throw CDbError(kConflict, QStringLiteral("conflict"));
}

// Sends one row's change and leaves the cache alone, so after a failure the edits are still on the
// screen. It expects an open transaction, since the locks it takes last no longer than that.
void CEditTableModel::writeRow(int row) {
    QSqlDriver* driver = database().driver();
    const Change c = change(row);
    if (c == Change::None) return;
    const QSqlRecord values = record(row);
    if (c == Change::Insert) {
        CQuery insert(m_connection);
        insert.setSql(driver->sqlStatement(QSqlDriver::InsertStatement, tableName(), values, true), positional(values));
        insert.open();
        // An id of 0 means the server numbered nothing. The number is kept by model row for
        // keyAsWritten(), which works because rows do not move before select().
        if (const QVariant id = insert.lastInsertId(); id.isValid() && id.toLongLong() != 0)
            m_insertIds.insert(row, id);
        return;
    }
    // The key as the server knows it, before any edit of this row.
    const QSqlRecord key = primaryValues(row);
    const QString where = driver->sqlStatement(QSqlDriver::WhereStatement, tableName(), key, true);
    if (c == Change::Delete) {
        // The row is locked first, so m_beforeDelete runs for a record that still exists; what it
        // does through this connection belongs to the same transaction as the deletion.
        lockAsRead(key);
        if (m_beforeDelete) m_beforeDelete(m_connection, key);
        m_connection.execute(driver->sqlStatement(QSqlDriver::DeleteStatement, tableName(), key, true) +
                                 QLatin1Char(' ') + where,
                             positional(key));
        return;
    }
    QSqlRecord changed;
    // Only the key and the edited fields are compared. If name of row 7 goes from "A" to "B", the
    // lock looks for id 7 with name "A"; a change elsewhere to another field is no conflict and is
    // kept.
    QSqlRecord read = key;  // and the changed fields as they were read
    for (int column = 0; column < values.count(); ++column) {
        if (!isDirty(index(row, column))) continue;
        changed.append(values.field(column));
        // An edited key field is in already, with its old value from primaryValues().
        if (read.contains(values.fieldName(column))) continue;
        QSqlField before = values.field(column);
        before.setValue(QSqlQueryModel::data(index(row, column), Qt::EditRole));  // past the cache: as read
        read.append(before);
    }
    lockAsRead(read);
    // The new values go before the key, as the set part precedes the where part in the statement.
    CBindings bindings = positional(changed);
    const CBindings keyValues = positional(key);
    bindings.insert(bindings.end(), keyValues.begin(), keyValues.end());
    m_connection.execute(driver->sqlStatement(QSqlDriver::UpdateStatement, tableName(), changed, true) +
                             QLatin1Char(' ') + where,
                         bindings);
}

// A set m_orderBy goes into the query as it stands and replaces the order chosen through the base
// class.
QString CEditTableModel::orderByClause() const {
    return m_orderBy.isEmpty() ? QSqlTableModel::orderByClause() : QStringLiteral("order by ") + m_orderBy;
}

// Writes the rows in model order; a failure in any of them rolls back the ones before it and
// passes the error on.
void CEditTableModel::writeInTransaction() {
    m_connection.execute(QStringLiteral("start transaction"));
    try {
        for (int row = 0; row < rowCount(); ++row) {
            // Noted before writing, so that the row is known when writeRow() throws. It is cleared
            // before the commit, whose failure belongs to no single row.
            m_failedRow = row;
            writeRow(row);
        }
        m_failedRow = -1;
        // Set before the commit is sent: if the connection breaks during it, the server may have
        // carried it out, and writeChanges() must not simply write again.
        m_commitSent = true;
        m_connection.execute(QStringLiteral("commit"));
    } catch (const CDbError&) {
        try {
            m_connection.execute(QStringLiteral("rollback"));
        } catch (const CDbError&) {
            // A lost connection has rolled the transaction back by itself.
        }
        throw;
    }
}

// Swallows its own failure so that it neither hides the error of the save nor turns a finished
// save into a failed one.
void CEditTableModel::backToUsualWrites() {
    try {
        m_connection.execute(kUsualWrites);
    } catch (const CDbError&) {
        // A lost connection took its session's mode with it.
    }
}

void CEditTableModel::writeOnce() {
    m_commitSent = false;
    // Numbers from an earlier attempt belong to rows that were not stored.
    m_insertIds.clear();
    const CDbWork work(m_connection);
    m_connection.execute(kStrictWrites);
    try {
        writeInTransaction();
    } catch (const CDbError&) {
        backToUsualWrites();
        throw;
    }
    backToUsualWrites();
}

// Makes at most two attempts. A connection lost before the commit leads straight to the second;
// one lost at the commit does so only when committedBefore() finds nothing written. Other errors
// go to the caller at once.
void CEditTableModel::writeChanges() {
    for (int attempt = 1;; ++attempt) {
        try {
            writeOnce();
            return;
        } catch (const CDbError& error) {
            if (!isConnectionLost(error) || !m_connection.reopensWhenLost()) throw;
            if (m_commitSent) {
                // Set before asking, so that it remains if committedBefore() throws, and the next
                // save() asks again.
                m_commitUnknown = true;
                if (committedBefore()) return;
            }
            // Nothing of it stayed on the server: written again, once, on a new session.
            if (attempt > 1) throw;
        }
    }
}

// Tells whether the table looks as it would after this row's change: a deleted key is gone, an
// inserted or updated row is there with its new values.
bool CEditTableModel::isWritten(int row) {
    const QSqlRecord values = record(row);
    QSqlRecord expected;
    switch (change(row)) {
    case Change::None: return true;
    case Change::Delete: return countMatching(primaryValues(row), false) == 0;
    case Change::Insert:
        expected = keyAsWritten(row);
        // Fields that were not sent are left out, because the server filled them with values the
        // cache does not know.
        for (int column = 0; column < values.count(); ++column)
            if (values.isGenerated(column) && !expected.contains(values.fieldName(column)))
                expected.append(values.field(column));
        break;
    case Change::Update:
        // Looks under the new key, since an edited key was stored with its new value.
        expected = keyAsWritten(row);
        for (int column = 0; column < values.count(); ++column)
            if (isDirty(index(row, column)) && !expected.contains(values.fieldName(column)))
                expected.append(values.field(column));
        break;
    }
    return countMatching(expected, false) > 0;
}

// Of three changes, three found written means the commit went through, none means it did not, and
// two throws kCommitUndecided. In that last case, and when the server does not answer,
// m_commitUnknown stays set.
bool CEditTableModel::committedBefore() {
    int changes = 0;
    int written = 0;
    try {
        const CDbWork work(m_connection);  // on a session opened anew
        for (int row = 0; row < rowCount(); ++row) {
            if (change(row) == Change::None) continue;
            ++changes;
            if (isWritten(row)) ++written;
        }
    } catch (const CDbError& error) {
        // Other errors pass unchanged; an unreachable server is reported as an open question, with
        // its own text added.
        if (!isServerUnreachable(error)) throw;
        throw CDbError(withServerText(kCommitUnanswered, error.serverText()), QStringLiteral("unanswered"),
                       error.serverText());
    }
    // One transaction is done whole or not at all: anything else was changed elsewhere since.
    if (written != 0 && written != changes) throw CDbError(kCommitUndecided, QStringLiteral("undecided"));
    m_commitUnknown = false;
    return written == changes;
}

// The key a row has after the save: a new row whose id was left empty and numbered 41 gives 41, a
// typed 12 stays 12. A table without a primary key is identified by the whole row.
QSqlRecord CEditTableModel::keyAsWritten(int row) const {
    const QSqlRecord values = record(row);
    QSqlRecord key = primaryKey().isEmpty() ? values : QSqlRecord(primaryKey());
    for (int i = 0; i < key.count(); ++i) {
        const QString field = key.fieldName(i);
        // A number left to the server is the one it gave.
        const bool given = m_insertIds.contains(row) && !values.isGenerated(field);
        key.setValue(i, given ? m_insertIds.value(row) : values.value(field));
    }
    return key;
}

void CEditTableModel::save() {
    // The rules are checked before anything is sent, and the place of the first problem is left in
    // m_failedRow and m_failedColumn.
    if (const CProblem problem = firstProblem(); problem.row >= 0) {
        m_failedRow = problem.row;
        m_failedColumn = problem.column;
        throw CDbError(problem.message, QStringLiteral("rule"));
    }
    m_failedRow = -1;
    m_failedColumn = -1;
    try {
        // After an unanswered commit the server is asked first; writing follows only if nothing
        // had been stored, so no row is inserted twice.
        if (!m_commitUnknown || !committedBefore()) writeChanges();
    } catch (const CDbError& error) {
        // A connection lost is no fault of a row or a field.
        if (m_commitUnknown || isServerUnreachable(error)) m_failedRow = -1;
        m_failedColumn = columnAtFault(error);
        throw;
    }
    m_connection.changed();
    // Taken while the cache still tells deleted and new rows apart. A deleted row leaves an empty
    // record, which keeps the list in step with the old row numbers.
    m_keysBeforeSelect.clear();
    for (int row = 0; row < rowCount(); ++row)
        m_keysBeforeSelect << (change(row) == Change::Delete ? QSqlRecord() : keyAsWritten(row));
    select();  // the cache is written: read what the server now holds
}

// Finds by key where a row from before the save stands now, as sorting or a new number may have
// moved it. Gives -1 for a deleted row, a number outside the list, or a row no longer among those
// loaded.
int CEditTableModel::rowAfterSave(int rowBefore) const {
    const QSqlRecord key = m_keysBeforeSelect.value(rowBefore);
    if (key.isEmpty()) return -1;
    for (int row = 0; row < rowCount(); ++row) {
        const QSqlRecord values = record(row);
        bool same = true;
        for (int i = 0; i < key.count() && same; ++i) same = values.value(key.fieldName(i)) == key.value(i);
        if (same) return row;
    }
    return -1;
}

bool CEditTableModel::select() {
    for (int attempt = 1;; ++attempt) {
        try {
            m_connection.reopenIfLost();
        } catch (const CDbError& error) {
            // Callers see only false, so the reason is put where lastError() finds it.
            setLastError(QSqlError(QString(), error.serverText(), QSqlError::ConnectionError, error.code()));
            return false;  // the rows shown stay
        }
        if (QSqlTableModel::select()) {
            // The base class has dropped the cache, so there are no changes left whose fate could
            // be in doubt.
            m_commitUnknown = false;
            return true;
        }
        const CDbError error = dbError(lastError());
        m_connection.noteFailure(error);
        // The query is sent a second time at most, and only if the connection allows that for this
        // statement and error.
        if (attempt > 1 || !m_connection.mayResend(selectStatement(), error)) return false;
    }
}

void CEditTableModel::revertRow(int row) {
    m_commitUnknown = false;  // the changes whose fate was unknown are dropped
    QSqlTableModel::revertRow(row);
}

// Gives the model column an error concerns, or -1 when the text quotes no field and it is no
// duplicate key.
int CEditTableModel::columnAtFault(const CDbError& error) const {
    if (const QString field = fieldNamedIn(error.text(), record()); !field.isEmpty()) return fieldIndex(field);
    // A duplicate names the key, not its columns: the first column of the table's key.
    constexpr int kDuplicateKey = 1062;
    if (error.code().toInt() == kDuplicateKey && !primaryKey().isEmpty())
        return fieldIndex(primaryKey().fieldName(0));
    return -1;
}

// Puts a refusal in words the user knows, by column title, with the server's text below. Without a
// known code or a column it falls back to plainChangeError().
QString CEditTableModel::plainError(const CDbError& error) const {
    for (const CFieldRefusal& refusal : kFieldRefusals) {
        if (error.code().toInt() != refusal.code) continue;
        const int column = columnAtFault(error);
        if (column < 0) break;
        return QStringLiteral("Поле «") + headerData(column, Qt::Horizontal).toString() + QStringLiteral("»: ") +
               QString::fromUtf8(refusal.problem) + QStringLiteral(".\n") + error.text();
    }
    return plainChangeError(error);
}

// Takes the first column as the key and reads it past the cache, so an edited key still gives its
// stored value. A new row or one out of range has none.
QVariant CEditTableModel::savedKey(int row) const {
    return row >= 0 && row < rowCount() && change(row) != Change::Insert ? QSqlQueryModel::data(index(row, 0))
                                                                          : QVariant();
}

// Builds the filter for a detail table: link field "order_id" and key 7 give "order_id=7". Without
// a saved key the filter is "false", which selects no detail rows instead of all of them.
QString CEditTableModel::detailFilter(const QString& linkField, int row) const {
    const QVariant key = savedKey(row);
    // The key comes from the table itself and is a number.
    return key.isNull() ? QStringLiteral("false") : linkField + QLatin1Char('=') + QString::number(key.toLongLong());
}

}  // namespace cks

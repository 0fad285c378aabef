#pragma once
#include "core/DbConnection.h"

#include <QHash>
#include <QSqlRecord>
#include <QSqlTableModel>

#include <functional>
#include <limits>

namespace cks {

// What a field must hold before a change is sent to the server.
struct CFieldRule {
    QString field;
    QString caption;  // as the grid titles it
    bool key = false;       // required and unique among the rows
    bool required = false;
    int maxLength = 0;      // characters; 0: any length
    int minLength = 0;      // characters of a filled field
    bool integer = false;
    qint64 minimum = std::numeric_limits<qint64>::min();
    qint64 maximum = std::numeric_limits<qint64>::max();
};

// A table of the database as an editable model. Changes stay cached until
// save() writes all of them in one transaction; a save the server refuses is
// rolled back and keeps every cached change, so nothing typed is lost. A save
// is written once also over a lost connection: lost before the commit, the
// server rolled it back and it is written again on a new session; lost in the
// commit itself, the rows are read back to learn whether it was done.
class CEditTableModel : public QSqlTableModel {
    Q_OBJECT
public:
    enum class Change { None, Insert, Update, Delete };

    CEditTableModel(CDbConnection& connection, const QString& table, QObject* parent = nullptr);

    void setRules(const QList<CFieldRule>& rules) { m_rules = rules; }
    // "order by" of the select, e.g. "zone, dir"; empty: the table's order.
    void setOrderBy(const QString& columns) { m_orderBy = columns; }
    // Run in the save's transaction before a row is deleted, with the row's key
    // (rows that refer to it are released in the same transaction).
    void setBeforeDelete(std::function<void(CDbConnection&, const QSqlRecord& key)> action) {
        m_beforeDelete = std::move(action);
    }
    // Whether cells may be changed; off, every setData is refused, so nothing
    // typed outside the editor's edit or insert state reaches the cache.
    void setAcceptsEdits(bool accepts) { m_acceptsEdits = accepts; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // What a cell of the column may hold: the table's definition of the column
    // (its length, a whole number, unsigned), narrowed by the field's rule. The
    // cell editors stop at it and the save checks it.
    CFieldRule limits(int column) const;

    Change change(int row) const;
    // Checks the rules, then writes every cached change in one transaction and
    // reads the table again; throws CDbError (with nothing written) otherwise.
    // An update or delete of a row that another workstation has changed or
    // deleted since it was read is refused as a whole.
    void save();
    // A commit's answer was lost and the server could not be asked yet whether it was
    // done: the changes stay as they are (no cell takes typing) until the next save
    // reads the rows back, or they are dropped.
    bool awaitsCommitAnswer() const { return m_commitUnknown; }
    // Where a row of the table before the last save is now, found by its key (a row
    // added by the key the server gave it); -1 when it is not shown.
    int rowAfterSave(int rowBefore) const;
    // Reads the table again (over a lost connection opened anew); false when it could not.
    bool select() override;
    void revertRow(int row) override;
    // The row whose change the last save could not write; -1 when none.
    int failedRow() const { return m_failedRow; }
    // The column at fault in that row; -1 when the refusal names none.
    int failedColumn() const { return m_failedColumn; }
    // A refused save in words a user understands, naming the field at fault by its title.
    QString plainError(const CDbError& error) const;

    // The key (first column) of a row as the table holds it: null for no row or one not saved yet.
    QVariant savedKey(int row) const;
    // The filter of a detail table's rows that belong to this table's row: none for a row without a saved key.
    QString detailFilter(const QString& linkField, int row) const;

protected:
    QString orderByClause() const override;

private:
    struct CColumnDefinition {
        int length = 0;  // characters of a text, digits of a whole number; 0: any
        bool integer = false;
        bool isUnsigned = false;
    };
    struct CProblem {
        int row = -1;
        int column = -1;
        QString message;
    };

    void readDefinitions();
    // The first cached change that breaks a rule; row -1 when none.
    CProblem firstProblem() const;
    CProblem problemIn(int row) const;
    // The column a refusal of the server is about; -1 when it names none.
    int columnAtFault(const CDbError& error) const;
    void writeRow(int row);
    // Rows that hold the fields' values (null matching null), locked for the transaction when asked.
    qint64 countMatching(const QSqlRecord& fields, bool lock);
    void lockAsRead(const QSqlRecord& read);
    // Every cached change, on a new session once more when one was lost before its commit.
    void writeChanges();
    void writeOnce();
    void writeInTransaction();
    void backToUsualWrites();
    // After a commit whose answer was lost: true when the server has every change, false
    // when it has none; throws when it cannot tell.
    bool committedBefore();
    bool isWritten(int row);
    // The row's key as the server holds it once the row is saved.
    QSqlRecord keyAsWritten(int row) const;

    CDbConnection& m_connection;
    QList<CFieldRule> m_rules;
    QHash<QString, CColumnDefinition> m_definitions;
    QString m_orderBy;
    std::function<void(CDbConnection&, const QSqlRecord&)> m_beforeDelete;
    bool m_acceptsEdits = true;
    int m_failedRow = -1;
    int m_failedColumn = -1;
    bool m_commitSent = false;     // in the current attempt
    bool m_commitUnknown = false;
    QHash<int, QVariant> m_insertIds;  // row -> the number the server gave it
    QList<QSqlRecord> m_keysBeforeSelect;  // each row's key as the last save wrote it
};

}  // namespace cks

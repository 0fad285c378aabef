#pragma once
#include "framework/ReportTable.h"
#include "framework/Telegrams.h"

#include <map>

namespace cks {

// The data rows a row of a built table adds up: a data row itself; a subtotal the
// data rows of its block, which come before it since the last subtotal, total or
// separator; a total those of its section, since the last total or separator.
QList<int> rowsAddedUp(const CReportTable& table, int row);
// The section of a row: how many separator rows come before it.
int sectionOf(const CReportTable& table, int row);

// One counting column of a section: the telegrams of a row are those of `conditions`
// whose `key` is the row's key (CReportTable::rowKey); `summed` as in CTelegramSelection.
struct CCountedColumn {
    QString key;
    QStringList conditions;
    QString summed;
    QString summedTitle;
};

// How a section of a report counts: its columns, each with the telegrams it counts for
// a row, and what they share (lookups, bound values, codes to show). The telegrams
// behind a subtotal or total are those of every row it adds up.
class CCountedSection {
public:
    explicit CCountedSection(CTelegramSelection common = {}) : m_common(std::move(common)) {}

    CCountedSection& count(int column, CCountedColumn counted);
    // The same telegrams for several columns: each column's `conditions` added to those given.
    CCountedSection& count(const QList<int>& columns, const CCountedColumn& counted);
    bool counts(int column) const { return m_columns.count(column) > 0; }

    // The telegrams behind the cell; none for a column the section does not count, which
    // says so in a column of counts (its zeros there stand for nothing counted).
    CCellOrigin origin(const CReportTable& table, int row, int column) const;

private:
    CTelegramSelection m_common;
    std::map<int, CCountedColumn> m_columns;
};

}  // namespace cks

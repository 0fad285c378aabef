#pragma once
#include "framework/Report.h"

#include <QStringList>

#include <optional>

namespace cks {

// A cell of a built report as the command line names it: "--telegrams ROW COLUMN".
struct CCellRequest {
    QString row;
    QString column;
};

// Takes "--telegrams ROW COLUMN" out of the arguments; nullopt when they have none.
// Throws CUsageError when ROW or COLUMN is missing.
std::optional<CCellRequest> takeCellRequest(QStringList& arguments);

// Writes the telegrams behind the named cell as CSV (RFC 4180, UTF-8) to `target`
// ("-": standard output), page by page; a stored figure writes the rows it was read
// from. A cell that counts no telegrams is a CUsageError that says what it is (the
// figures it is made of, as they can be asked for). Throws CDbError and CFileError too.
void writeCellTelegrams(CDbConnection& connection, const CReport& report, const CReportContext& context,
                        const CReportTable& table, const CCellRequest& request, const QString& target);

// Checks every counting cell of the built report against its telegrams and prints
// each that disagrees (`name` before it, when given) on standard output; the number
// of cells that disagree.
int verifyAndPrint(CDbConnection& connection, const CReport& report, const CReportContext& context,
                   const CReportTable& table, const QString& name = QString());

}  // namespace cks

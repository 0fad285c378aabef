#pragma once
#include "framework/Report.h"

#include <atomic>
#include <functional>

namespace cks {

// A cell of a built table whose figure and the telegrams behind it disagree.
struct CCellDisagreement {
    int row = -1;
    int column = -1;
    QString figure;  // as the cell shows it
    QString found;   // what its telegrams, or the figures it is made of, come to
    QString why;
};

// The figure of a computed cell from its parts: each a cell of the table or the
// number of telegrams of its own; nullopt when a cell part shows no whole number.
std::optional<qint64> partsValue(CDbConnection& connection, const CReportTable& table, const CCellOrigin& origin);

// Counts the telegrams behind every counting cell of a table the report built and
// adds up every computed one: the cells that disagree. A whole number in a column of
// counts that opens nothing and does not say why disagrees too. `progress` gets the
// rows done and all of them.
QList<CCellDisagreement> verifyTable(CDbConnection& connection, const CReport& report, const CReportContext& context,
                                     const CReportTable& table, const std::atomic<bool>* cancel = nullptr,
                                     const std::function<void(int done, int all)>& progress = {});

}  // namespace cks

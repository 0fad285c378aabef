#pragma once
#include "framework/ReportTable.h"

namespace cks {

// How a person names a row and a column of a built table, in the runner and in
// the captions of the telegrams behind a cell.
//
// A row reads as its leading text cells show it: the first alone, or as many of them
// joined by "/" as tell the rows apart. A column reads as its title, the levels of a
// title of several joined by "/".
QString rowLabel(const CReportTable& table, int row);
QString columnLabel(const CReportTable& table, int column);

// The row or column a person named: by its label, or by its number from 1 (the rows
// as the CSV lists them after its titles). Throws CUsageError, listing the choices,
// when the name matches none or more than one.
int findRow(const CReportTable& table, const QString& name);
int findColumn(const CReportTable& table, const QString& name);

}  // namespace cks

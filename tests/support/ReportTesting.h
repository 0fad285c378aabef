#pragma once
#include "reports/Report.h"
#include "app/Main.h"

#include <memory>

class CTestDb;

// What the report tests share: a main window with every report area, a look at
// the working tables, and an export stored as a workbook.
namespace reporttest {

// The main window on the test database as the reporting account, its menu wired to every area.
std::unique_ptr<cks::TMainForm> mainFormWithAllAreas(const CTestDb& db);

// Whether a working table is still there on this connection.
bool workingTableExists(cks::CDbConnection& connection, const QString& name);

// Exports a built table into a workbook opened from the report's template (the
// program folder's), as the window does, and stores it at `path`.
void storeExport(const cks::CReport& report, const cks::CReportTable& table, const cks::CReportContext& context,
                 const QString& path);

}  // namespace reporttest

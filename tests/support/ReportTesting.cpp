#include "tests/support/ReportTesting.h"

#include "export/2excel.h"
#include "reports/Registry.h"
#include "reports/catalog/Catalog.h"
#include "tests/support/TestDb.h"

namespace reporttest {

std::unique_ptr<cks::TMainForm> mainFormWithAllAreas(const CTestDb& db) {
    cks::CAppSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = CTestDb::port();
    settings.database = db.name();
    cks::CRegistry registry;
    cks::registerReportAreas(registry);
    return std::make_unique<cks::TMainForm>(settings, cks::CStartCredentials{db.reportParams().password}, registry);
}

bool workingTableExists(cks::CDbConnection& connection, const QString& name) {
    try {
        connection.execute(QStringLiteral("select 1 from ") + name + QStringLiteral(" limit 1"));
        return true;
    } catch (const cks::CDbError&) {
        return false;
    }
}

void storeExport(const cks::CReport& report, const cks::CReportTable& table, const cks::CReportContext& context,
                 const QString& path) {
    cks::C2Excel excel;
    excel.Connect();
    excel.OpenWorkbook(qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + QLatin1Char('/') + report.templateName());
    report.exportTo(excel, table, context);
    excel.SaveAs(path);
}

}  // namespace reporttest

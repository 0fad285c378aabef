#include "tests/support/ReportTesting.h"

#include "core/Globals.h"
#include "export/2excel.h"
#include "framework/CommandArgs.h"
#include "framework/Registry.h"
#include "app/Catalog.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/TestDb.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/PeriodReportWindow.h"
#include "widgets/ReportWindow.h"

#include <QPushButton>
#include <QTemporaryDir>

namespace reporttest {

void openReporting(const CTestDb& db, const QString& fixture, cks::CDbConnection& connection) {
    db.loadFixture(fixture);
    connection.params() = db.reportParams();
    connection.open();
    officetest::useTestOffice();
    cks::AppDir = qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + '/';
}

void collectMessages(QStringList& messages) {
    cks::CMessages::setSink([&messages](QWidget*, QMessageBox::Icon, const QString& caption, const QString& text,
                                        QMessageBox::StandardButtons) {
        messages << caption + ": " + text;
        return QMessageBox::Ok;
    });
}

std::unique_ptr<cks::TMainForm> mainFormWithAllAreas(const CTestDb& db) {
    cks::CAppSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = CTestDb::port();
    settings.database = db.name();
    cks::CRegistry registry;
    cks::registerReportAreas(registry);
    return std::make_unique<cks::TMainForm>(settings, cks::CStartCredentials{db.reportParams().password}, registry);
}

cks::CReportContext reportContext(cks::CDbConnection& connection, const QString& zone) {
    cks::CReportContext session;
    session.localZone = zone;
    session.quote = [&connection](const QString& text) { return connection.quoted(text); };
    return session;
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
    try {
        cks::C2Excel excel;
        excel.Connect();
        excel.OpenWorkbook(qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + QLatin1Char('/') + report.templateName());
        report.exportTo(excel, table, context);
        excel.SaveAs(path);
    } catch (const cks::CExportError& error) {
        qWarning("export of %s failed: %s", qPrintable(report.templateName()), qPrintable(error.text()));
        throw;
    }
}

QString exported(const cks::CReport& report, const cks::CReportTable& table, const cks::CReportContext& context,
                 const QTemporaryDir& dir, const QString& name) {
    const QString stored = dir.filePath(name);
    storeExport(report, table, context, stored);
    return stored;
}

const cks::CRegistry& commands() {
    static const cks::CRegistry registry = [] {
        cks::CRegistry all;
        cks::registerReportAreas(all);
        return all;
    }();
    return registry;
}

namespace {

// QVERIFY and QCOMPARE end a function returning nothing: the report comes out through `made`.
void makeByCommand(const QString& name, const QStringList& arguments, const QString& error,
                   std::unique_ptr<cks::CReport>& made) {
    const cks::CCommandReport* command = commands().command(name);
    QVERIFY(command);
    try {
        const cks::CCommandArgs args(arguments, command->flags);
        args.allowOnly(command->options + command->flags);
        std::unique_ptr<cks::CReport> report = command->make(args);
        QVERIFY2(error.isEmpty(), qPrintable("accepted: " + arguments.join(' ')));
        made = std::move(report);
    } catch (const cks::CUsageError& refused) {
        QCOMPARE(refused.text, error);
    }
}

}  // namespace

std::unique_ptr<cks::CReport> madeByCommand(const QString& name, const QStringList& arguments, const QString& error) {
    std::unique_ptr<cks::CReport> made;
    makeByCommand(name, arguments, error, made);
    return made;
}

QList<QStringList> rowsOf(const QString& lines) {
    QList<QStringList> rows;
    if (lines.isEmpty()) return rows;
    for (const QString& line : lines.split(QLatin1Char(';'))) rows << line.split(QLatin1Char(','));
    return rows;
}

QString gridCell(const cks::CDataGrid* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

QString gridCell(const cks::CReportWindow* window, int row, int column) { return gridCell(window->Grid, row, column); }

void checkFailedBuild(const cks::CPeriodReportWindow* window, const QStringList& messages, const QString& caption,
                      const QString& cause) {
    QCOMPARE(window->statusText(), caption);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].startsWith(caption + QStringLiteral(": ")) && messages[0].contains(cause),
             qPrintable(messages[0]));
    QVERIFY(window->table().rows.isEmpty());
    QVERIFY(!window->bExcel->isEnabled());
}

void closeWindow(QWidget* window) {
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace reporttest

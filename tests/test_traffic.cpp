/*
 * Runs the "Прочая" and "Люкс" traffic reports from end to end: codes are parsed, statements are
 * compared as text, builds run against a fixture database, and the resulting tables are read back
 * from exported workbooks, from the windows' grids and from command line runs. Most slots make a
 * report of their own, set its period and options, and compare what it yields with fixed figures.
 * The connection, the export folder, the main form and the message list are shared by the slots,
 * so initTestCase has to fill them first. Each window slot closes its window again and checks that
 * the window's global pointer is back to null.
 */
#include "core/Globals.h"
#include "export/2excel.h"
#include "framework/Periods.h"
#include "framework/Registry.h"
#include "app/Catalog.h"
#include "reports/traffic/logic/LuxStatReport.h"
#include "reports/traffic/Luxstat.h"
#include "reports/traffic/logic/OtherStatReport.h"
#include "reports/traffic/Otherst.h"
#include "app/Main.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/WindowTesting.h"
#include "tests/support/TestDb.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace cks;
using officetest::CWorkbookReader;

// The figures below are those of tests/data/traffic_fixture.sql (June 2024,
// local zone 205), counted by hand from its ten telegrams T1 to T10.
namespace {

// A report whose first and last dates are both the 10th takes the one-day form of its conditions
// and captions; ending on the 11th gives the period form.
const QDate kJune10(2024, 6, 10);
const QDate kJune11(2024, 6, 11);

// Meant for codes known to be good: qFatal ends the whole test program on a refused one. Refusals
// are therefore tested by calling parseOtherObject directly.
COtherObject object(const QString& code) {
    const std::optional<COtherObject> parsed = parseOtherObject(code);
    if (!parsed) qFatal("refused: %s", qPrintable(code));
    return *parsed;
}

}  // namespace

class TestTraffic : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("traffic")};
    // Members are destroyed in reverse order of declaration, so the connection goes before the
    // database declared above it.
    CDbConnection m_connection;
    // Exported workbooks land here and are deleted with the object. The slots pass different file
    // names, so no export overwrites another.
    QTemporaryDir m_dir;
    std::unique_ptr<TMainForm> m_form;
    // Filled by the message sink for the whole run. A slot that counts messages has to clear the
    // list first.
    QStringList m_messages;

    CReportContext context() { return reporttest::reportContext(m_connection); }
    QString exported(const CReport& report, const CReportTable& table, const QString& name) {
        return reporttest::exported(report, table, context(), m_dir, name);
    }

private slots:
    // Qt Test calls this once before the other slots. The database is opened from the fixture
    // first, because the main form is built on it.
    void initTestCase() {
        reporttest::openReporting(m_db, "traffic_fixture.sql", m_connection);
        m_form = reporttest::mainFormWithAllAreas(m_db);
        reporttest::collectMessages(m_messages);
    }
    // The sink is taken away before the form goes, so nothing is reported into m_messages during
    // or after the teardown. Resetting the form here ends it while the database and the connection
    // still exist.
    void cleanupTestCase() {
        CMessages::setSink({});
        m_form.reset();
    }

    // -------------------------------------------------------------- "Прочая"

    void objectCodes_data() {
        // The accepted codes have 0, 3, 6 or 9 characters. The label counts for accepted codes
        // alone; refused rows leave it empty and it is not compared.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("label");
        // An empty code is a valid choice with a label of its own, not a missing value.
        QTest::newRow("empty: the centre") << "" << true << "ЦКС-Ж";
        QTest::newRow("zone") << "244" << true << "244";
        // A direction without a channel is labelled with "/00", although typing that same "/00" is
        // refused further down.
        QTest::newRow("direction") << "141988" << true << "141988/00";
        QTest::newRow("direction with a dash") << "141-88" << true << "141-88/00";
        QTest::newRow("channel") << "141094/01" << true << "141094/01";
        QTest::newRow("channel 00") << "141094/00" << false << "";
        QTest::newRow("5 characters") << "14109" << false << "";
        QTest::newRow("7 characters") << "141094/" << false << "";
        QTest::newRow("8 characters") << "141094/0" << false << "";
        QTest::newRow("letter in the zone") << "24a" << false << "";
        QTest::newRow("dash in the zone") << "-41" << false << "";
        // A dash is accepted as the fourth character, as in "141-88", but not as the fifth.
        QTest::newRow("dash at position 5") << "1410-8" << false << "";
        QTest::newRow("no slash") << "141094-01" << false << "";
        QTest::newRow("letter in the channel") << "141094/0a" << false << "";
        QTest::newRow("quote") << "24'" << false << "";
        // Nine characters, as many as "141094/01", so a check of the length alone would let it
        // through.
        QTest::newRow("SQL of the same length") << "1' or 1=1" << false << "";
        // A space must not be trimmed away: the result would be the empty code, which stands for
        // the whole centre.
        QTest::newRow("blank") << " " << false << "";
    }
    void objectCodes() {
        QFETCH(QString, code);
        QFETCH(bool, accepted);
        const std::optional<COtherObject> parsed = parseOtherObject(code);
        QCOMPARE(parsed.has_value(), accepted);
        // A refused code has no object to ask for a label, hence the guard. QTEST compares with
        // the named column of the current data row.
        if (parsed) QTEST(parsed->label(), "label");
    }

    // Just the received count is spelled out; the test derives the sent one from it. The dates are
    // part of the text as yyyyMMdd, while the code's parts are question marks.
    void otherStatementsBindTheCode_data() {
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("dns");
        QTest::addColumn<QString>("received");
        QTest::newRow("a day") << kJune10 << false
                               << "select count(*) from tlg where R_DATE='20240610' and R_ZONE=? and R_DIRECT=?"
                                  " and R_CHANNEL=? and category!='Д'";
        // Changes two things at once: a later end turns the equality into two bounds, and withDns
        // drops the condition on the category.
        QTest::newRow("a period, +ДНС") << kJune11 << true
                                        << "select count(*) from tlg where R_DATE>='20240610' and R_DATE<='20240611'"
                                           " and R_ZONE=? and R_DIRECT=? and R_CHANNEL=?";
    }
    void otherStatementsBindTheCode() {
        QFETCH(QDate, last);
        QFETCH(bool, dns);
        COtherStatReport report;
        report.first = kJune10;
        report.last = last;
        report.withDns = dns;
        // A full code, so that zone, direction and channel each add a condition: 205, 094 and 01.
        report.objects = {object("205094/01")};
        const QList<CStatement> statements = report.statements(context());
        // One object gives three statements in a fixed order: the name lookup, the received count,
        // the sent count.
        QCOMPARE(statements.size(), 3);
        QCOMPARE(statements[0].sql, QStringLiteral("select name from direct where zone=? and idx=?"));
        QTEST(statements[1].sql, "received");
        // replace() changes the string it is called on, so it works on a copy. It swaps the prefix
        // of all the columns, R_DATE to S_DATE and so on.
        QCOMPARE(statements[2].sql, QString(statements[1].sql).replace("R_", "S_"));
        for (const CStatement& statement : statements) {
            // The dates written into the text do not contain "205", so finding it would mean that
            // the zone had been pasted in instead of bound.
            QVERIFY(!statement.sql.contains("205"));
            QCOMPARE(statement.bindings.front().second.toString(), QStringLiteral("205"));
        }
        // Three bindings for three question marks, the channel last. With positional marks the
        // order of the bindings decides which column gets which value.
        QCOMPARE(statements[1].bindings.size(), size_t(3));
        QCOMPARE(statements[1].bindings.back().second.toString(), QStringLiteral("01"));
        QCOMPARE(report.title(), last == kJune10 ? QStringLiteral("Статистика обмена за 10.06.2024")
                                                 : QStringLiteral("Статистика обмена с 10.06.2024 по 11.06.2024"));
    }

    // The rows of earlier runs stay on top; a code not in the directories keeps its bare label.
    void otherKeepsEarlierRows() {
        COtherStatReport report;
        report.first = kJune10;
        report.last = kJune11;
        // With one side off there is a single count column, so the kept row below has two cells,
        // not three.
        report.outgoing = false;
        report.keptRows = {{"ЦКС-Ж (весь ЦКС)", "7"}};
        report.objects = {object("212-01"), object("999")};
        const CReportTable table = report.build(m_connection, context());
        QCOMPARE(table.titles, QStringList({"", "Принято"}));
        // The kept row comes first with its given text, then the new ones in the order of objects.
        // An unknown zone counts 0 and is not a failed step.
        QCOMPARE(table.rows, QList<QStringList>({{"ЦКС-Ж (весь ЦКС)", "7"}, {"212-01/00 (ЦКС Самара)", "1"}, {"999", "0"}}));
        QVERIFY(table.failedSteps.isEmpty());
    }

    void otherExport() {
        COtherStatReport report;
        report.first = kJune10;
        report.last = kJune11;
        report.objects = {object(""), object("205")};
        const CReportTable table = report.build(m_connection, context());
        const CWorkbookReader book(exported(report, table, "other.ods"));
        QCOMPARE(book.text(1, 1), QStringLiteral("Статистика обмена с 10.06.2024 по 11.06.2024"));
        QCOMPARE(book.text(2, 1), QString());
        QCOMPARE(book.text(2, 2), QStringLiteral("Принято"));
        QCOMPARE(book.text(2, 3), QStringLiteral("Передано"));
        QCOMPARE(book.text(3, 1), QStringLiteral("ЦКС-Ж (весь ЦКС)"));
        QCOMPARE(book.text(4, 1), QStringLiteral("205 (Тверь)"));
        // The counts must arrive as numeric cells, not as text that looks like a number.
        for (int row : {3, 4})
            for (int c : {2, 3}) QVERIFY(book.isNumber(row, c));
        QCOMPARE(book.text(3, 2).toInt(), 7);
        QCOMPARE(book.text(4, 3).toInt(), 4);
        // The two objects fill rows 3 and 4 and the three titles fill columns 1 to 3, so row 5 and
        // column 4 show that nothing spills over.
        QCOMPARE(book.text(5, 1), QString());
        QCOMPARE(book.text(3, 4), QString());
    }

    void otherWindow() {
        m_form->menuItem("OtherStatMenuItem")->trigger();
        TOtherStat* w = OtherStat;
        QVERIFY(w);
        // A second trigger while the window is open must give the same window, not another one.
        m_form->menuItem("OtherStatMenuItem")->trigger();
        QCOMPARE(OtherStat, w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Статистика обмена"));
        QCOMPARE(w->FromDate->date(), firstDayOfPreviousMonth());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        QVERIFY(w->InpCheckBox->isChecked() && w->OutCheckBox->isChecked());
        QVERIFY(!w->InterCheckBox->isEnabled() && !w->ClearButton->isEnabled() && !w->Button_Excel->isEnabled());

        // One of the two directions stays checked.
        w->OutCheckBox->click();
        QVERIFY(w->InpCheckBox->isChecked() && !w->OutCheckBox->isChecked());
        w->InpCheckBox->click();  // unchecked while "Исходящий" is: that one comes back; sent only
        QVERIFY(!w->InpCheckBox->isChecked() && w->OutCheckBox->isChecked());
        // The order matters: the end is set to the 11th first, so that a start on the 12th passes
        // it and pushes it along.
        w->ToDate->setDate(kJune11);
        w->FromDate->setDate(QDate(2024, 6, 12));  // later than the end: the end follows
        QCOMPARE(w->ToDate->date(), QDate(2024, 6, 12));
        w->FromDate->setDate(kJune10);
        // Moving the start back does not bring the end back from the 12th, so it is set again for
        // the builds below.
        w->ToDate->setDate(kJune11);
        QCOMPARE(w->FromDate->date(), kJune10);

        // A refused code: the message, nothing run, nothing locked.
        m_messages.clear();
        w->ChannelEdit->setText("141094/00");
        w->ExecButtonClick();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].startsWith("Ошибка: Должен быть заполнен номер канала \"141094/01\""));
        QVERIFY(!w->isBuilding() && !w->started() && w->FromDate->isEnabled());

        w->ChannelEdit->setText("205094");
        reporttest::build(w, [w] { w->ExecButtonClick(); });
        QVERIFY(w->started());
        // After a run the period and the sides are locked, because later runs add their rows to
        // the same table under the same title and columns. Running again stays possible.
        QVERIFY(!w->FromDate->isEnabled() && !w->OutCheckBox->isEnabled() && !w->DNSCheckBox->isEnabled());
        QVERIFY(w->ClearButton->isEnabled() && w->Button_Excel->isEnabled() && w->ExecButton->isEnabled());
        QCOMPARE(w->windowTitle(), QStringLiteral("Статистика обмена с 10.06.2024 по 11.06.2024"));
        w->ChannelEdit->setText("");
        reporttest::build(w, [w] { w->ExecButtonClick(); });
        QCOMPARE(w->table().titles, QStringList({"", "Передано"}));
        // The second run adds its row below that of the first, which is kept.
        QCOMPARE(w->table().rows, QList<QStringList>({{"205094/00 (Отделения связи)", "3"}, {"ЦКС-Ж (весь ЦКС)", "7"}}));
        QCOMPARE(reporttest::gridCell(w, 1, 1), QStringLiteral("7"));

        // Typed before clearing, to show that clearing drops the rows and the locks but not the
        // text.
        w->ChannelEdit->setText("212");
        w->ClearButton->click();
        QVERIFY(!w->started() && w->table().rows.isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("Статистика обмена"));
        QVERIFY(w->FromDate->isEnabled() && w->OutCheckBox->isEnabled());
        QVERIFY(!w->ClearButton->isEnabled() && !w->Button_Excel->isEnabled());
        QCOMPARE(w->ChannelEdit->text(), QStringLiteral("212"));  // the typed code stays
        reporttest::closeWindow(w);
        QVERIFY(!OtherStat);
    }

    // ----------------------------------------------------------------- "Люкс"

    void luxConditions_data() {
        // Modes are passed as numbers and cast to the enum: 0 is the local zone, 1 all zones. The
        // zone 205 comes from the context, not from the report.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("sent");
        QTest::newRow("local zone, a day") << 0 << kJune10 << "r_date=20240610 and r_zone='205'"
                                           << "s_date=20240610 and s_zone='205' and category!='Д'";
        // The two sides are not mirror images: the received one leaves out the zone 'ЦКС', the
        // sent one leaves out the category 'Д'.
        QTest::newRow("all zones, a period")
            << 1 << kJune11 << "r_date>=20240610 and r_date <=20240611 and r_zone!='ЦКС'"
            << "s_date>=20240610 and s_date <=20240611 and category!='Д'";
    }
    void luxConditions() {
        QFETCH(int, mode);
        QFETCH(QDate, last);
        CLuxStatReport report;
        report.mode = CLuxStatReport::Mode(mode);
        report.first = kJune10;
        report.last = last;
        QTEST(report.receivedCondition(context()), "received");
        QTEST(report.sentCondition(context()), "sent");
    }

    void luxEmptyPeriod() {
        CLuxStatReport report;
        report.mode = CLuxStatReport::Mode::AllDirections;
        // The fixture's telegrams are from June, so this day has none.
        report.first = report.last = QDate(2024, 7, 1);
        const CReportTable table = report.build(m_connection, context());
        QVERIFY(table.rows.isEmpty());
        QVERIFY(table.failedSteps.isEmpty());
        // Sums exist even without rows: a label, then four groups of three zeros and a blank, 17
        // cells in all.
        QCOMPARE(table.footer, QStringList({"Всего:", "0", "0", "0", "", "0", "0", "0", "", "0", "0", "0", "", "0", "0",
                                            "0", ""}));
        // The working tables must be gone after a build that found nothing, too.
        for (const char* name : {"tmp_tlg_in", "tmp_tlg_out", "tmp_tlg"}) QVERIFY(!reporttest::workingTableExists(m_connection, name));
        // Nothing inserted, only the caption; the template's sums stay over its three empty rows.
        const CWorkbookReader book(exported(report, table, "lux-empty.ods"));
        QCOMPARE(book.text(1, 1), QStringLiteral("Обмен ЛЮКС за 01.07.2024 по всем направлениям"));
        QCOMPARE(book.text(6, 1), QString());
        QCOMPARE(book.text(9, 1), QStringLiteral("Всего:"));
    }

    // Four zones stretch the template's three rows by one; its sums follow them.
    void luxExport() {
        CLuxStatReport report;
        report.mode = CLuxStatReport::Mode::AllZones;
        report.first = kJune10;
        report.last = kJune11;
        const CReportTable table = report.build(m_connection, context());
        // With rows starting at 6, four of them end at row 9 and push the sums to row 10.
        QCOMPARE(table.rows.size(), 4);
        const CWorkbookReader book(exported(report, table, "lux.ods"));
        QCOMPARE(book.text(1, 1), QStringLiteral("Обмен ЛЮКС за 10.06.2024 - 11.06.2024 по всем зонам"));
        QCOMPARE(book.text(5, 2), QStringLiteral("Не ЛЮКС"));  // the template's heads stay
        // Table indexes start at 0 and sheet cells at 1, so rows[0][0] is found at row 6, column
        // 1.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < CLuxStatReport::kColumns; ++c) QCOMPARE(book.text(6 + r, 1 + c), table.rows[r][c]);
        QVERIFY(book.isNumber(6, 2));
        // The sums of "РФ вх 1" and "Исх РФ 0" as counted by hand; none under ЛЮКС/В.
        QCOMPARE(book.text(10, 1), QStringLiteral("Всего:"));
        QCOMPARE(book.text(10, 3), QStringLiteral("2"));
        QCOMPARE(book.text(10, 10), QStringLiteral("2"));
        // Column 5 is the blank that closes the first group of three counts, so it has no sum.
        QCOMPARE(book.text(10, 5), QString());
        QCOMPARE(book.text(11, 1), QString());
    }

    void luxWindow() {
        m_form->menuItem("LuxMenuItem")->trigger();
        TLuxStat* w = LuxStat;
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Статистика обмена ЛЮКС"));
        QCOMPARE(w->ModeComboBox->currentIndex(), 0);
        QCOMPARE(w->FromDate->date(), yesterday());
        QVERIFY(!w->ToDate->isEnabled() && !w->PrintButton->isEnabled());
        QCOMPARE(w->table().titles.size(), CLuxStatReport::kColumns);

        w->RangeCheckBox->click();
        QVERIFY(w->ToDate->isEnabled());
        QCOMPARE(w->FromDate->date(), firstDayOfPreviousMonth());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        // Unticking puts the first date back to yesterday but leaves the second as it was, only
        // disabled.
        w->RangeCheckBox->click();
        QCOMPARE(w->FromDate->date(), yesterday());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());

        // Without the period box the first date alone counts, whatever the second shows.
        w->FromDate->setDate(kJune11);
        // Index 2 is the mode with all directions, as the title after the build confirms.
        w->ModeComboBox->setCurrentIndex(2);
        reporttest::build(w, [w] { w->ExecButtonClick(); });
        QCOMPARE(w->windowTitle(), QStringLiteral("Обмен ЛЮКС за 11.06.2024 по всем направлениям"));
        // A finished build switches the buttons over: the same settings cannot be run again, but
        // the result can be exported.
        QVERIFY(!w->ExecButton->isEnabled() && w->PrintButton->isEnabled());
        QCOMPARE(w->table().rows.size(), 3);
        QCOMPARE(reporttest::gridCell(w, 2, 0), QStringLiteral("777-01"));
        QCOMPARE(w->Grid->footerTexts().value(10), QStringLiteral("1"));

        w->ModeComboBox->setCurrentIndex(0);  // any change: a new build, no export
        QVERIFY(w->ExecButton->isEnabled() && !w->PrintButton->isEnabled());
        QVERIFY(w->table().rows.isEmpty());
        reporttest::closeWindow(w);
        QVERIFY(!LuxStat);
    }

    // ----------------------------------------------------------------- runner

    void commands_data() {
        // An empty error means that the command must yield a report; otherwise it is the expected
        // refusal.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("other") << "other" << QStringList{"--date", "2024-06-10", "--objects", "all,205"} << "";
        // The first code is good and the second is not, so the message has to name the one at
        // fault.
        QTest::newRow("other: bad code") << "other" << QStringList{"--date", "2024-06-10", "--objects", "205,20'"}
                                         << "--objects: bad code \"20'\"";
        QTest::newRow("other: nothing to count")
            << "other" << QStringList{"--date", "2024-06-10", "--no-in", "--no-out"}
            << "--no-in and --no-out leave nothing to count";
        QTest::newRow("lux") << "lux" << QStringList{"--date", "2024-06-10", "--mode", "zones"} << "";
        QTest::newRow("lux: bad mode") << "lux" << QStringList{"--date", "2024-06-10", "--mode", "all"}
                                       << "--mode needs zone, zones or directions";
    }
    void commands() {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        // Null covers both an expected refusal and a failure already recorded, so there is nothing
        // left to check in either case.
        const std::unique_ptr<CReport> made = reporttest::madeByCommand(name, arguments, error);
        if (!made) return;  // refused as expected, or failed already
        if (const auto* other = dynamic_cast<const COtherStatReport*>(made.get())) {
            QCOMPARE(other->objects.size(), 2);
            // "all" stands first in the list and gives objects[0], so the zone 205 is at index 1.
            QCOMPARE(other->objects[1].zone, QStringLiteral("205"));
        } else {
            const auto* lux = dynamic_cast<const CLuxStatReport*>(made.get());
            QVERIFY(lux);
            QCOMPARE(lux->mode, CLuxStatReport::Mode::AllZones);
            // A single --date has to set the end of the period as well.
            QCOMPARE(lux->last, kJune10);
        }
    }
};

// The windows need a QApplication, which this macro creates when Qt Widgets is in use. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTraffic)
#include "test_traffic.moc"

// The list of equipment stops built on its fixture, and the runner's "breaks".
#include "framework/CommandArgs.h"
#include "framework/Registry.h"
#include "input/logic/BreaksReport.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace cks;

namespace {

// Checks the report of equipment stops from its parameters to its printed form, without a window.
// The breaks helper fills a report; statementShape reads the SQL and bindings it makes, rows runs
// it on the fixture database, and layoutAndTitle looks at the columns. The command tests reach the
// same report class by its registered name, from argument lists to the filled fields. The fixture
// is loaded once, and the expected lists depend on its exact rows.
const QDate kDay(2024, 3, 4);

// The stops of kDay as the day's list shows them, in time order.
const QStringList kDayRows{"08:30:00|ТАС N2|Перезапуск|Профилактика|01:00:00",
                           "10:15:00|УУ|Останов|Сбой питания|00:01:15",
                           "23:59:59|УУ N1|Перезапуск|Сбой питания|00:00:05"};

// Turns each row into one line, so a whole list is compared in a single step, order of rows and
// cells included.
QStringList joined(const QList<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows) lines << row.join(QLatin1Char('|'));
    return lines;
}

// The type index is the position in the type box: 0 for no filter, 1 to 3 for one type, -1 when
// the box's text names no item.
CBreaksReport breaks(const QDate& first, const QDate& last, bool range, int typeIndex) {
    CBreaksReport report;
    report.first = first;
    report.last = last;
    report.range = range;
    report.typeIndex = typeIndex;
    return report;
}

// Looks the report up by name in the registry, so its registration, flags and factory are tested
// along with it.
const CCommandReport* breaksCommand() { return reporttest::commands().command("breaks"); }

}  // namespace

class TestBreaksLogic : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("breaks")};
    // Opened by initTestCase on m_db's database. Members are destroyed in reverse order, so the
    // connection goes before the database does.
    CDbConnection m_connection;

    CReportContext context() { return reporttest::reportContext(); }

private slots:
    // QtTest runs this once, before the first test. The tests share the loaded rows, so one that
    // changed them would alter what later ones see.
    void initTestCase() { reporttest::openReporting(m_db, "breaks_fixture.sql", m_connection); }

    // The range flag alone chooses the form of the time column and the time condition. An index
    // other than 0 adds the type condition.
    void statementShape_data() {
        QTest::addColumn<bool>("range");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<QString>("timeColumn");
        QTest::addColumn<QString>("condition");
        const QString timeOfDay =
            "concat(substring(time,9,2),':',substring(time,11,2),':',substring(time,13,2)) as 'Время'";
        // The stored time is text: the bound days are written in its form on the server.
        const QString day = "time like date_format(:from, '%Y%m%d%%')";
        // The stored times are 14 digits, year first, so comparing them as text orders them by
        // time. A period from 4 to 5 March runs from 20240304000000 to 20240305235959, both ends
        // included.
        const QString period =
            "time >=date_format(:from, '%Y%m%d000000') and time <=date_format(:to, '%Y%m%d235959')";
        // In date_format a double percent sign gives a single one, so kDay becomes the pattern
        // 20240304%, which matches any time on that day. In the time column substring counts from
        // 1: from 20240304083000 it takes 08, 30 and 00, giving 08:30:00.
        QTest::newRow("day, all") << false << 0 << timeOfDay << day;
        QTest::newRow("day, main control") << false << 1 << timeOfDay << day + " and unit_type=:type";
        QTest::newRow("period, reserve control") << true << 2 << "time as 'Время'" << period + " and unit_type=:type";
        QTest::newRow("period, telegraph switch") << true << 3 << "time as 'Время'" << period + " and unit_type=:type";
        // No chosen item still filters by type, with -2 bound, rather than falling back to the
        // full list.
        QTest::newRow("no item chosen") << false << -1 << timeOfDay << day + " and unit_type=:type";
    }
    // The SQL is compared character by character, so a changed space fails too. The same three
    // values are bound whatever the choices: "day, all" uses only :from, yet :to and :type are
    // expected.
    void statementShape() {
        QFETCH(bool, range);
        QFETCH(int, typeIndex);
        QFETCH(QString, timeColumn);
        QFETCH(QString, condition);
        // The end of the period counts only with the box checked.
        const QList<CStatement> statements = breaks(kDay, kDay.addDays(2), range, typeIndex).statements(context());
        QCOMPARE(statements.size(), 1);
        QCOMPARE(statements[0].kind, CStatement::Kind::Select);
        // The type box's item k stands for unit_type k - 1; -1, no item, for none.
        QVERIFY(statements[0].bindings ==
                CBindings({{":from", kDay}, {":to", kDay.addDays(2)}, {":type", typeIndex - 1}}));
        // The backquotes in the order by clause name the column; in single quotes the word would
        // be a constant and sort nothing. A unit_num of 0 leaves the bare unit name, as in "УУ",
        // while 1 gives "УУ N1".
        QCOMPARE(statements[0].sql,
                 "select " + timeColumn +
                     ", concat(unit_short_name, if(unit_num>0, concat(' N', unit_num), '')) as 'Модуль', "
                     "event_name as 'Событие', reason_name as 'Причина', "
                     "sec_to_time(duration) as 'Продолжительность' "
                     "from breaks, unit_type, event_type, reason_type where " +
                     condition +
                     " and breaks.unit_id=unit_type.unit_id and breaks.event_id=event_type.event_id"
                     " and breaks.reason_id=reason_type.reason_id order by `Время`");
    }

    void rows_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("range");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one day, in time order") << kDay << kDay << false << 0 << kDayRows;
        // The last day is two days later, but with the range off it must not change the list.
        QTest::newRow("one day: the end is ignored") << kDay << kDay.addDays(2) << false << 0 << kDayRows;
        QTest::newRow("a day without stops") << QDate(2024, 3, 7) << QDate(2024, 3, 7) << false << 0 << QStringList();
        // Shows both sides of midnight: 23:59:59 on the 4th and 00:00:00 on the 5th. The duration
        // 25:00:00 stands for 90000 seconds; hours run past 24 and do not turn into days.
        QTest::newRow("period: the stored time, bounds inclusive")
            << kDay << kDay.addDays(1) << true << 0
            << QStringList{"20240304083000|ТАС N2|Перезапуск|Профилактика|01:00:00",
                           "20240304101500|УУ|Останов|Сбой питания|00:01:15",
                           "20240304235959|УУ N1|Перезапуск|Сбой питания|00:00:05",
                           "20240305000000|БП|Останов|Профилактика|25:00:00"};
        // With the range on, a single day still shows the full stored time. The stop in its last
        // second belongs to it, and nothing from 4 March slips in.
        QTest::newRow("a one-day period") << kDay.addDays(-1) << kDay.addDays(-1) << true << 0
                                          << QStringList{"20240303235959|УУ|Останов|Сбой питания|00:00:30"};
        // Item 1 binds unit_type 0. The filter goes by type and not by unit name, so both "УУ" and
        // "БП" are listed, while "УУ N1" has another type and appears under item 2.
        QTest::newRow("main control") << kDay.addDays(-1) << kDay.addDays(2) << true << 1
                                      << QStringList{"20240303235959|УУ|Останов|Сбой питания|00:00:30",
                                                     "20240304101500|УУ|Останов|Сбой питания|00:01:15",
                                                     "20240305000000|БП|Останов|Профилактика|25:00:00"};
        QTest::newRow("reserve control") << kDay.addDays(-1) << kDay.addDays(2) << true << 2
                                         << QStringList{"20240304235959|УУ N1|Перезапуск|Сбой питания|00:00:05"};
        // A stop of zero length is still a row, with 00:00:00 as its duration.
        QTest::newRow("telegraph switch") << kDay.addDays(-1) << kDay.addDays(2) << true << 3
                                          << QStringList{"20240304083000|ТАС N2|Перезапуск|Профилактика|01:00:00",
                                                         "20240306060000|ТАС N10|Останов|Сбой питания|00:00:00"};
        QTest::newRow("one day, one type") << kDay << kDay << false << 3
                                           << QStringList{"08:30:00|ТАС N2|Перезапуск|Профилактика|01:00:00"};
        // The bounds are neither swapped nor refused: no time is both at least 20240305000000 and
        // at most 20240304235959, so the list is empty.
        QTest::newRow("start after the end") << kDay.addDays(1) << kDay << true << 0 << QStringList();
        QTest::newRow("no item chosen") << kDay << kDay << false << -1 << QStringList();
    }
    // Runs the report against the database and compares the full list.
    void rows() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(bool, range);
        QFETCH(int, typeIndex);
        const CBreaksReport report = breaks(first, last, range, typeIndex);
        const CReportTable table = report.build(m_connection, context());
        QTEST(joined(table.rows), "expected");
        reporttest::checkPrintedRunsAsBound(m_connection, report.statements(context()));
        // Each row is plain data: the report adds no total row and no footer, even for an empty
        // list.
        QCOMPARE(table.rowKinds, QList<CRowKind>(table.rows.size(), CRowKind::Data));
        QVERIFY(table.footer.isEmpty());
        QVERIFY(table.failedSteps.isEmpty());
    }

    // The layout needs no connection, so titles and widths are known before a query runs. The
    // titles stand in the order of the selected columns.
    void layoutAndTitle() {
        const CBreaksReport day = breaks(kDay, kDay, false, 0);
        const CReportTable table = day.layout(context());
        QCOMPARE(table.titles, QStringList({"Время", "Модуль", "Событие", "Причина", "Продолжительность"}));
        QCOMPARE(table.widths, QList<int>({60, 90, 160, 160, 100}));
        QCOMPARE(table.formats, QList<CColumnFormat>(5, CColumnFormat::Text));
        // The stored 14-digit time of a period needs a wider column.
        QCOMPARE(breaks(kDay, kDay, true, 0).layout(context()).widths.value(0), 95);
        QCOMPARE(day.title(), QStringLiteral("Остановы"));
        QVERIFY(day.templateName().isEmpty());
    }

    // It is the presence of --to that makes a period, not a difference between the dates: the same
    // day given twice still sets the range. Without --to the last day equals --date.
    void commandArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("range");
        QTest::addColumn<int>("typeIndex");
        QTest::newRow("a day") << QStringList{"--date", "2024-03-04"} << kDay << false << 0;
        QTest::newRow("a period of one day")
            << QStringList{"--date", "2024-03-04", "--to", "2024-03-04"} << kDay << true << 0;
        // The flags may come in any order.
        QTest::newRow("a period of a type")
            << QStringList{"--type", "3", "--to", "2024-03-06", "--date", "2024-03-04"} << QDate(2024, 3, 6) << true << 3;
        QTest::newRow("all, given") << QStringList{"--date", "2024-03-04", "--type", "0"} << kDay << false << 0;
    }
    void commandArguments() {
        QFETCH(QStringList, arguments);
        const CCommandReport* command = breaksCommand();
        QVERIFY(command);
        QCOMPARE(command->description, QStringLiteral("equipment stops (\"Остановы\")"));
        // The factory returns the base class, so the cast checks which report was made. The
        // pointer from the cast is valid only as long as made holds the object.
        const std::unique_ptr<CReport> made = command->make(CCommandArgs(arguments, command->flags));
        const auto* report = dynamic_cast<const CBreaksReport*>(made.get());
        QVERIFY(report);
        QCOMPARE(report->first, kDay);
        QTEST(report->last, "last");
        QTEST(report->range, "range");
        QTEST(report->typeIndex, "typeIndex");
    }

    // The error column holds just the beginning of the message, so the wording after it may change
    // freely.
    void commandRejects_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("end before start")
            << QStringList{"--date", "2024-03-05", "--to", "2024-03-04"} << "--to is before --date";
        QTest::newRow("no date") << QStringList{"--type", "1"} << "--date needs a date";
        // The command takes year-month-day, not the day-first form used in the window's title.
        QTest::newRow("date as shown") << QStringList{"--date", "04.03.2024"} << "--date needs a date";
        // The valid items are 0 to 3, so 4 and -1 are the nearest values outside. The "no item"
        // index that a report accepts cannot be given on the command line.
        QTest::newRow("type above the items") << QStringList{"--date", "2024-03-04", "--type", "4"} << "--type needs";
        QTest::newRow("type below the items") << QStringList{"--date", "2024-03-04", "--type", "-1"} << "--type needs";
    }
    // Both the parsing and the factory call stand inside the try block, so a usage error from
    // either one counts as the rejection.
    void commandRejects() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const CCommandReport* command = breaksCommand();
        try {
            command->make(CCommandArgs(arguments, command->flags));
            QFAIL("accepted");
        } catch (const CUsageError& usage) {
            QVERIFY2(usage.text.startsWith(error), qPrintable(usage.text));
        }
    }
};

QTEST_MAIN(TestBreaksLogic)
#include "test_breaks_logic.moc"

/*
 * Tests a report of telegram counts by area, from its SQL text to the finished table, its window,
 * the exported workbook and the command line. The database with the fixture, the main form and the
 * message sink are set up once, before the tests, and shared by them; windows are opened through
 * the form's menu. Cases that vary by input come in pairs: one slot fills named columns, its
 * partner fetches them by the same names and types, so a column renamed or retyped in one must be
 * changed in the other.
 */
#include "core/Globals.h"
#include "framework/Registry.h"
#include "reports/areas/logic/AreaArgs.h"
#include "reports/areas/logic/Form4Report.h"
#include "reports/areas/Unit_form_n4.h"
#include "app/Catalog.h"
#include "app/Main.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/WindowTesting.h"
#include "tests/support/TestDb.h"
#include "widgets/AreaSelectors.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/ReportPanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace cks;
using officetest::CWorkbookReader;

// The figures are those of tests/data/areas_fixture.sql, counted by hand in its comments.
namespace {

using Kind = CAreaPeriod::Kind;

// The last day of a month, so a Month period that began on the chosen day instead of the first
// would bind 31 January and fail at once.
const QDate kJan31(2024, 1, 31);

// Column "Величина", rows 1 to 10 of the grid.
QStringList valuesOf(const CReportTable& table) {
    // value() gives an empty string for a row too short to have the column, so a missing cell
    // shows up as a mismatch and not as a crash.
    QStringList values;
    for (const QStringList& row : table.rows) values << row.value(CForm4Report::kValue);
    return values;
}

// Empty parts are kept: "7,,6" becomes "7", "" and "6", and the gap stands for the heading line
// that has no value.
QStringList lines(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(',')); }

}  // namespace

// Test columns store their values by meta type, so both enums are declared to it. The macro has to
// stand at global scope, hence after the unnamed namespace and with the full name of the enum.
Q_DECLARE_METATYPE(CAreaPeriod::Kind)
Q_DECLARE_METATYPE(CAreaType)

class TestForm4 : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("form4")};
    // Declared after m_db, so it is destroyed before the database it was opened on.
    CDbConnection m_connection;
    // Removed with its contents when the test object is destroyed; the exported workbook is
    // written here.
    QTemporaryDir m_dir;
    std::unique_ptr<TMainForm> m_form;
    // Filled by the message sink for the whole run, so a test that counts messages has to clear it
    // first.
    QStringList m_messages;

    CReportContext context() { return reporttest::reportContext(m_connection); }
    TForm_N4* openWindow() {
        // Triggering the menu item does not hand back the window, so the windows are listed before
        // and after, and the one not in the first list is the new one. This needs the window to be
        // a descendant of the main form and to exist when trigger() returns.
        const QList<TForm_N4*> before = m_form->findChildren<TForm_N4*>();
        m_form->menuItem("N41")->trigger();
        for (TForm_N4* w : m_form->findChildren<TForm_N4*>())
            if (!before.contains(w)) return w;
        // No new window appeared; the caller has to check for null.
        return nullptr;
    }
    // The click goes in as a callable, so the helper is the one to make it. The expected text
    // breaks off after a colon, which leaves out the part of the time that differs between runs.
    static void build(TForm_N4* w) {
        reporttest::build(w, [w] { w->Button_UpdateClick(); }, QStringLiteral("Выполнено 0:00:"));
    }
    // Reads through the grid's model, which is what the user sees; w->table() is the report's own
    // copy of the result and is compared separately.
    static QString gridValue(const TForm_N4* w, int row) {
        return w->Grid->model()->index(row, CForm4Report::kValue).data().toString();
    }

private slots:
    void initTestCase() {
        reporttest::openReporting(m_db, "areas_fixture.sql", m_connection);
        m_form = reporttest::mainFormWithAllAreas(m_db);
        reporttest::collectMessages(m_messages);
    }
    void cleanupTestCase() {
        // The sink goes first, so a message raised while the form is being destroyed no longer
        // lands in m_messages.
        CMessages::setSink({});
        m_form.reset();
    }

    // ------------------------------------------------------------ statement

    // Dates go in bound; a month runs from its first day, whatever day is chosen.
    void periodCondition_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QDate>("date1");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QList<QDate>>("bound");
        // Used as the second date of every case, though only the range binds it: the day and the
        // month must ignore it.
        const QDate feb2(2024, 2, 2);
        QTest::newRow("day") << Kind::Day << kJan31 << "r_date=?" << QList<QDate>{kJan31};
        // The first of the month is bound twice, as the lower limit and as the base of the
        // interval: 1 January <= r_date < 1 February. The upper limit is exclusive, so 1 February
        // is left out.
        QTest::newRow("month of 31 January") << Kind::Month << kJan31 << "r_date>=? and r_date <? + interval 1 month "
                                             << QList<QDate>{QDate(2024, 1, 1), QDate(2024, 1, 1)};
        // Unlike the month, a range includes its last day.
        QTest::newRow("range") << Kind::Range << kJan31 << "r_date>=? and r_date <=?" << QList<QDate>{kJan31, feb2};
    }
    void periodCondition() {
        QFETCH(Kind, kind);
        QFETCH(QDate, date1);
        QFETCH(QString, condition);
        QFETCH(QList<QDate>, bound);
        const CAreaPeriod period{kind, date1, QDate(2024, 2, 2)};
        // One binding is already there, as when the period follows other conditions of a
        // statement; condition() may only append to it.
        CBindings bindings{{QString(), QStringLiteral("before")}};
        QCOMPARE(period.condition(bindings), condition);
        QCOMPARE(bindings.size(), size_t(bound.size() + 1));
        QCOMPARE(bindings[0].second.toString(), QStringLiteral("before"));  // appended after what was there
        // Shifted by one to step over the binding that was there before.
        for (qsizetype i = 0; i < bound.size(); ++i) QCOMPARE(bindings[i + 1].second.toDate(), bound[i]);
    }

    void statement_data() {
        QTest::addColumn<CAreaType>("type");
        QTest::addColumn<QString>("joins");
        // The joins are taken from the shared SQL texts and not written out again, so these cases
        // check which pair the type selects, not how the joins read.
        const CStatAreaSql& areas = statAreaSql();
        QTest::newRow("by channels") << CAreaType::Channels << areas.RecvJoinByChannel + areas.SendJoinByChannel;
        QTest::newRow("by reference data") << CAreaType::Reference << areas.RecvJoinByIndex + areas.SendJoinByIndex;
    }
    void statement() {
        QFETCH(CAreaType, type);
        QFETCH(QString, joins);
        CForm4Report report;
        report.period = {Kind::Day, kJan31, {}};
        report.type = type;
        const QList<CStatement> statements = report.statements(context());
        QCOMPARE(statements.size(), 1);
        QCOMPARE(statements[0].kind, CStatement::Kind::Select);
        // Compared as a whole, so the double spaces count too. The coalesce turns a telegram
        // without an area into area 0, and the grouping leaves one row for each pair of areas,
        // which is what classify() feeds in below.
        QCOMPARE(statements[0].sql,
                 "select  coalesce(r_d.id_area,r_z.id_area,0)  as r_id_area,  coalesce(s_d.id_area,s_z.id_area,0)  "
                 "as s_id_area,  sum(if(is_serv=1 or is_serv=4,1,0)) as cnt_serv,  count(*) as cnt from tlg " +
                     joins +
                     " where category<>'Д' and r_date=? and r_channel>0 and s_channel>0  "
                     "group by `r_id_area`,`s_id_area`");
        QCOMPARE(statements[0].bindings.size(), size_t(1));
    }

    // ------------------------------------------------------------ the classes

    // One row of the select at a time; the pair is (incoming area, outgoing area).
    void classify_data() {
        QTest::addColumn<int>("recv");
        QTest::addColumn<int>("send");
        QTest::addColumn<int>("service");
        QTest::addColumn<int>("count");
        // outgoing, outgoing service, outgoing international, transit, incoming,
        // incoming international, unclassified pairs
        QTest::addColumn<QList<qint64>>("sums");
        // Areas 1 and 2 are the own ones here. A telegram between them counts on both sides, 5
        // outgoing and 5 incoming, while its service part is kept for the outgoing side only.
        QTest::newRow("own to own 1-2") << 1 << 2 << 1 << 5 << QList<qint64>{5, 1, 0, 0, 5, 0, 0};
        QTest::newRow("own to own 2-1") << 2 << 1 << 0 << 3 << QList<qint64>{3, 0, 0, 0, 3, 0, 0};
        QTest::newRow("own to own 1-1") << 1 << 1 << 0 << 2 << QList<qint64>{2, 0, 0, 0, 2, 0, 0};
        // Service telegrams are taken off the international figure but not off the total: 7
        // outgoing, 2 of them service, leave 5 international.
        QTest::newRow("own to CIS, service not international") << 1 << 10 << 2 << 7 << QList<qint64>{7, 2, 5, 0, 0, 0, 0};
        QTest::newRow("own to far abroad") << 2 << 11 << 0 << 4 << QList<qint64>{4, 0, 4, 0, 0, 0, 0};
        // One own side is enough to classify a pair, even when the other area is unknown.
        QTest::newRow("own to no area: outgoing") << 1 << 0 << 0 << 6 << QList<qint64>{6, 0, 0, 0, 0, 0, 0};
        QTest::newRow("country to own") << 3 << 1 << 1 << 4 << QList<qint64>{0, 0, 0, 0, 4, 0, 0};
        // The same deduction on the incoming side: 4 received less 1 service gives 3
        // international.
        QTest::newRow("abroad to own") << 11 << 2 << 1 << 4 << QList<qint64>{0, 0, 0, 0, 4, 3, 0};
        QTest::newRow("no area to own: incoming") << 0 << 1 << 0 << 2 << QList<qint64>{0, 0, 0, 0, 2, 0, 0};
        // Transit takes the full count; the service telegram is not deducted from the 9.
        QTest::newRow("transit") << 3 << 10 << 1 << 9 << QList<qint64>{0, 0, 0, 9, 0, 0, 0};
        // This figure counts pairs, not telegrams: 1000 telegrams between area 0 and area 3 add 1.
        QTest::newRow("no area to country: one pair") << 0 << 3 << 0 << 1000 << QList<qint64>{0, 0, 0, 0, 0, 0, 1};
        QTest::newRow("abroad to no area: one pair") << 10 << 0 << 5 << 12 << QList<qint64>{0, 0, 0, 0, 0, 0, 1};
        QTest::newRow("no area at all: one pair") << 0 << 0 << 0 << 3 << QList<qint64>{0, 0, 0, 0, 0, 0, 1};
    }
    void classify() {
        QFETCH(int, recv);
        QFETCH(int, send);
        QFETCH(int, service);
        QFETCH(int, count);
        QFETCH(QList<qint64>, sums);
        // New counters for every row, so the sums are the result of a single add().
        CForm4Report::CCounts counts;
        counts.add(recv, send, service, count);
        // The extra parentheses keep the commas of the braced list from splitting it into several
        // macro arguments.
        QCOMPARE((QList<qint64>{counts.outgoing, counts.outgoingService, counts.outgoingInternational, counts.transit,
                                counts.incoming, counts.incomingInternational, counts.unclassifiedPairs}),
                 sums);
    }

    // The same telegrams give other figures by the indexes than by the channels;
    // 224 repeats 223 and 212 is 210 less 221 either way.
    void counts_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QDate>("date1");
        QTest::addColumn<QDate>("date2");
        QTest::addColumn<CAreaType>("type");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("month of 31 January by channels")
            << Kind::Month << kJan31 << QDate() << CAreaType::Channels << lines("7,,6,3,1,2,2,3,1,2");
        QTest::newRow("month of 31 January by reference data")
            << Kind::Month << kJan31 << QDate() << CAreaType::Reference << lines("9,,8,2,1,2,2,3,1,2");
        // A period without telegrams gives zeros, not blanks; only the heading line stays empty.
        QTest::newRow("a day without traffic")
            << Kind::Day << QDate(2024, 1, 2) << QDate() << CAreaType::Channels << lines("0,,0,0,0,0,0,0,0,0");
        // Reversed dates are not an error for the report: no telegram meets both limits, so the
        // result is that of an empty period.
        QTest::newRow("a start after the end")
            << Kind::Range << QDate(2024, 1, 31) << QDate(2024, 1, 1) << CAreaType::Channels
            << lines("0,,0,0,0,0,0,0,0,0");
    }
    void counts() {
        QFETCH(Kind, kind);
        QFETCH(QDate, date1);
        QFETCH(QDate, date2);
        QFETCH(CAreaType, type);
        QFETCH(QStringList, values);
        CForm4Report report;
        report.period = {kind, date1, date2};
        report.type = type;
        const CReportTable table = report.build(m_connection, context());
        QCOMPARE(table.titles, (QStringList{"Показатель", "№ строки", "Величина"}));
        QCOMPARE(table.rows.size(), CForm4Report::kLines);
        // A heading inside the table, so it has neither a line number nor a value.
        QCOMPARE(table.rows[1], (QStringList{"  в том числе", "", ""}));
        // The tenth line, the unclassified pairs, has no number in the form, and the export leaves
        // it out.
        QCOMPARE(table.rows[9][1], QStringLiteral("---"));
        QCOMPARE(valuesOf(table), values);
        // Zeros could be mistaken for a quiet period if a step had failed, so the failures are
        // checked as well.
        QVERIFY(table.failedSteps.isEmpty());
    }

    // ------------------------------------------------------------ selectors

    void periodSelector_data() {
        QTest::addColumn<Kind>("initial");
        QTest::addColumn<bool>("editable");
        QTest::newRow("month, typing allowed") << Kind::Month << true;
        QTest::newRow("day, typing allowed") << Kind::Day << true;
        QTest::newRow("month, a pure list") << Kind::Month << false;
    }
    void periodSelector() {
        QFETCH(Kind, initial);
        QFETCH(bool, editable);
        CReportPanel panel;
        CPeriodSelector selector(&panel, initial, editable);
        // A child of a hidden panel reports isVisible() as false whatever its own state, so the
        // panel has to be shown before the second date is checked.
        panel.show();
        // The enum value doubles as the index in the list: day 0, month 1, range 2. The two orders
        // must change together.
        QCOMPARE(selector.ComboBox_Period->currentIndex(), static_cast<int>(initial));
        QCOMPARE(selector.ComboBox_Period->isEditable(), editable);
        QCOMPARE(selector.DateTimePicker1->date(), QDate::currentDate().addDays(-1));
        QCOMPARE(selector.DateTimePicker2->date(), QDate::currentDate());
        QVERIFY(!selector.DateTimePicker2->isVisible());
        QCOMPARE(selector.period()->kind, initial);

        // Counts from here on: the range is signal 1, its end date 2, going back to the day 3 and
        // the first date 4.
        QSignalSpy changed(&selector, &CPeriodSelector::changed);
        selector.ComboBox_Period->setCurrentIndex(2);
        QVERIFY(selector.DateTimePicker2->isVisible());
        QCOMPARE(changed.size(), 1);
        selector.DateTimePicker2->setDate(kJan31);
        QCOMPARE(changed.size(), 2);
        const CAreaPeriod range = *selector.period();
        QCOMPARE(range.kind, Kind::Range);
        QCOMPARE(range.date2, kJan31);
        selector.ComboBox_Period->setCurrentIndex(0);
        QVERIFY(!selector.DateTimePicker2->isVisible());
        selector.DateTimePicker1->setDate(kJan31);
        QCOMPARE(changed.size(), 4);
        QCOMPARE(selector.period()->date1, kJan31);

        // A pure list has no line edit, so the typing below is for the editable box only.
        if (!editable) return;
        // Typed text chooses an item only when it is the item's text.
        selector.ComboBox_Period->lineEdit()->setText(QStringLiteral("За неделю"));
        // With a text that is none of the items there is no period at all, rather than the one
        // chosen last; callers have to test for it before reading the kind.
        QVERIFY(!selector.period());
        QVERIFY(!selector.DateTimePicker2->isVisible());
        QCOMPARE(changed.size(), 5);
        selector.ComboBox_Period->lineEdit()->setText(QStringLiteral("За период"));
        QCOMPARE(selector.period()->kind, Kind::Range);
        QVERIFY(selector.DateTimePicker2->isVisible());
        QCOMPARE(selector.ComboBox_Period->count(), 3);  // typing adds no item
    }

    void typeSelector() {
        CReportPanel panel;
        QComboBox* box = addAreaTypeBox(&panel);
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(0), QStringLiteral("По вх/исх каналам"));
        QCOMPARE(box->itemText(1), QStringLiteral("По справочным данным"));
        QVERIFY(!box->isEditable());
        // The type follows from the index, so the order of the two items checked above is part of
        // the contract.
        QCOMPARE(areaTypeOf(box), CAreaType::Channels);
        box->setCurrentIndex(1);
        QCOMPARE(areaTypeOf(box), CAreaType::Reference);
    }

    // ------------------------------------------------------------ window

    void window() {
        TForm_N4* w = openWindow();
        QVERIFY(w);
        TForm_N4* second = openWindow();
        QVERIFY(second && second != w);  // a new window for every click
        second->close();

        QCOMPARE(w->windowTitle(), QStringLiteral("Форма №4"));
        QCOMPARE(w->minimumSize(), QSize(400, 300));
        QCOMPARE(w->ComboBox_Period->currentText(), QStringLiteral("За месяц"));
        QVERIFY(w->ComboBox_Period->isEditable());
        QCOMPARE(w->ComboBox_Type->currentIndex(), 0);
        // isHidden() tells the widget's own state, without depending on whether its parents are
        // shown.
        QVERIFY(w->DateTimePicker2->isHidden());
        QCOMPARE(w->Button_Update->text(), QStringLiteral("Пересчитать"));
        // The two buttons are opposites: recalculating is offered while the values are missing,
        // exporting once they are there.
        QVERIFY(w->Button_Update->isEnabled() && !w->Button_ToExcel->isEnabled());
        // The lines and their titles are in the grid before the first build; only the values are
        // blank.
        QCOMPARE(w->Grid->model()->rowCount(), CForm4Report::kLines);
        QCOMPARE(w->Grid->model()->index(0, 0).data().toString(), QStringLiteral("Исходящие - всего"));
        QCOMPARE(gridValue(w, 0), QString());

        w->DateTimePicker1->setDate(kJan31);
        build(w);
        QCOMPARE(valuesOf(w->table()), lines("7,,6,3,1,2,2,3,1,2"));
        QCOMPARE(gridValue(w, 0), QStringLiteral("7"));
        QVERIFY(!w->Button_Update->isEnabled() && w->Button_ToExcel->isEnabled());

        // Any change of the selectors takes the values away.
        w->ComboBox_Type->setCurrentIndex(1);
        QCOMPARE(gridValue(w, 0), QString());
        QVERIFY(w->Button_Update->isEnabled() && !w->Button_ToExcel->isEnabled());
        build(w);
        QCOMPARE(gridValue(w, 0), QStringLiteral("9"));
        w->DateTimePicker1->setDate(QDate(2024, 1, 10));  // the same month, still a change
        QCOMPARE(gridValue(w, 0), QString());
        QVERIFY(w->Button_Update->isEnabled());

        // A period that is none of the items is refused; nothing is built.
        m_messages.clear();
        w->ComboBox_Period->lineEdit()->setText(QStringLiteral("За год"));
        QSignalSpy ended(w, &CReportWindow::buildEnded);
        // Called directly and not through build(), because here no build is to begin.
        w->Button_UpdateClick();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains("За период"), qPrintable(m_messages[0]));
        QVERIFY(!w->isBuilding());
        QCOMPARE(ended.size(), 0);
        QCOMPARE(gridValue(w, 0), QString());

        // The date is still 10 January and the type still reference data from the steps above, so
        // these are the figures of that single day.
        w->ComboBox_Period->setCurrentIndex(0);
        build(w);
        QCOMPARE(valuesOf(w->table()), lines("1,,1,0,0,0,0,3,1,0"));
        w->close();
    }

    // ------------------------------------------------------------ export

    // Thousands of telegrams into C6:C14; the "в том числе" cell and the
    // unclassified pairs are not written.
    void exportCells() {
        CForm4Report report;
        // The figures are put into the bare layout by hand, so the expected cells do not depend on
        // the fixture.
        CReportTable table = report.layout(context());
        const QStringList values = lines("1234,,1200,5,34,70,70,999999,0,17");
        for (int line = 0; line < CForm4Report::kLines; ++line) table.rows[line][CForm4Report::kValue] = values[line];
        const QString path = m_dir.filePath("form4.ods");
        reporttest::storeExport(report, table, context(), path);
        const CWorkbookReader book(path);
        // As the template shows them, with three decimals.
        const QStringList expected = lines("1.234,,1.200,0.005,0.034,0.070,0.070,999.999,0.000");
        // Nine values go to rows 6 to 14 of column 3, which is C; 5 telegrams, for instance, are
        // shown as 0.005. The second is the heading line and must not become a number.
        for (int r = 0; r < expected.size(); ++r) {
            QCOMPARE(book.text(6 + r, 3), expected[r]);
            QCOMPARE(book.isNumber(6 + r, 3), r != 1);
        }
        // Row 15 is where the tenth value, 17, would have gone.
        QCOMPARE(book.text(15, 3), QString());
        QCOMPARE(book.text(6, 2), QStringLiteral("210"));  // the template's line numbers stay
    }

    // ------------------------------------------------------------ runner

    void commands_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QDate>("date2");
        QTest::addColumn<CAreaType>("type");
        // Only the date is given: the period falls back to month, the type to channels, and the
        // second date repeats the first.
        QTest::newRow("month by default") << QStringList{"--date", "2024-01-31"} << "" << Kind::Month << kJan31
                                          << CAreaType::Channels;
        QTest::newRow("day by reference data")
            << QStringList{"--period", "day", "--date", "2024-01-31", "--type", "reference"} << "" << Kind::Day
            << kJan31 << CAreaType::Reference;
        QTest::newRow("range") << QStringList{"--period", "range", "--date", "2024-01-31", "--to", "2024-02-02"} << ""
                               << Kind::Range << QDate(2024, 2, 2) << CAreaType::Channels;
        // In the cases with an error the last three columns are mere fillers, since commands()
        // returns before it compares them.
        QTest::newRow("range without --to") << QStringList{"--period", "range", "--date", "2024-01-31"}
                                            << "--period range needs --to" << Kind::Range << QDate()
                                            << CAreaType::Channels;
        QTest::newRow("--to with a month") << QStringList{"--date", "2024-01-01", "--to", "2024-01-31"}
                                           << "--to is for --period range only" << Kind::Month << QDate()
                                           << CAreaType::Channels;
        QTest::newRow("bad period") << QStringList{"--period", "week", "--date", "2024-01-31"}
                                    << "--period needs day, month or range" << Kind::Month << QDate()
                                    << CAreaType::Channels;
        QTest::newRow("bad type") << QStringList{"--date", "2024-01-31", "--type", "index"}
                                  << "--type needs channels or reference" << Kind::Month << QDate()
                                  << CAreaType::Channels;
        QTest::newRow("no date") << QStringList{"--period", "day"} << "--date needs a date as yyyy-mm-dd" << Kind::Day
                                 << QDate() << CAreaType::Channels;
    }
    void commands() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const CCommandReport* command = reporttest::commands().command("form4");
        QVERIFY(command);
        QCOMPARE(command->options, CAreaArgs::options());
        // Gives null when the arguments are refused; the expected error text is empty for the
        // cases that must succeed.
        const std::unique_ptr<CReport> made = reporttest::madeByCommand("form4", arguments, error);
        if (!made) return;  // refused as expected, or failed already
        const auto* report = dynamic_cast<const CForm4Report*>(made.get());
        QVERIFY(report);
        // QTEST compares with the named column of the current row, which is why these columns are
        // not fetched above.
        QTEST(report->period.kind, "kind");
        QCOMPARE(report->period.date1, kJan31);
        QTEST(report->period.date2, "date2");
        QTEST(report->type, "type");
    }
};

// Supplies main() with an application object, which the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestForm4)
#include "test_form4.moc"

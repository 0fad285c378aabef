/*
 * Checks the two area reports, exchange by direction and transit exchange, at four levels: the
 * statements they send, the tables they build, the windows that show them and the files exported
 * from them, and last the command line that makes them. One fixture database, one connection and
 * one main form are set up in initTestCase() and shared by all tests, so a test that changes the
 * database must put it back. Expected tables are written as short strings and turned into rows by
 * rowsOf(), which lets one constant serve the report, the grid and the workbook.
 */
#include "core/Globals.h"
#include "framework/Registry.h"
#include "reports/areas/logic/DirExchangeReport.h"
#include "reports/areas/logic/TransitExchangeReport.h"
#include "reports/areas/Unit_dir_exchange.h"
#include "reports/areas/Unit_transit_exchange.h"
#include "app/Main.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/WindowTesting.h"
#include "tests/support/TestDb.h"
#include "widgets/AreaSelectors.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace cks;
using officetest::CWorkbookReader;

// The figures are those of the March 2024 block of tests/data/areas_fixture.sql,
// counted by hand there (telegrams D1-D12 sent to zone 212, E1-E7 received from it).
namespace {

using Kind = CAreaPeriod::Kind;

// A day with classified traffic but none for the side tables.
const QDate kMarch5(2024, 3, 5);
// Given with a Month period it stands for the whole of March, not for the day.
const QDate kMarch15(2024, 3, 15);

// Takes the displayed text of every cell; a cell without data becomes an empty string, so the
// result compares directly with rowsOf().
QList<QStringList> modelRows(const QAbstractItemModel* model) {
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c) row << model->index(r, c).data().toString();
        rows << row;
    }
    return rows;
}

// A model without columns gives an empty list, which is how a side table without heads looks.
QStringList modelTitles(const QAbstractItemModel* model) {
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c) titles << model->headerData(c, Qt::Horizontal).toString();
    return titles;
}

// Rows are parted by semicolons, cells by commas: area, incoming, outgoing. The country rows are a
// part of the row above and need not add up to it: Беларусь 2 and Казахстан 1 make 3 of the 4
// incoming of СНГ.
const char* const kMarchByChannels = "ЦТ,2,2;МП,1,0;РФ,1,1;СНГ,4,2; Беларусь,2,1; Казахстан,1,1;ДЗ,1,0";
// The last cell of a row and the last row are sums: РФ has 2+1+2=5, and the column РФ has
// 2+1+1+4=8. A pair without traffic is left blank, while a total without traffic shows 0, as in
// the row ДЗ.
const char* const kTransitByChannels =
    "ЦТ,,,2,,,2;МП,,,1,,,1;РФ,2,,1,2,,5;СНГ,,,4,,,4;ДЗ,,,,,,0;Всего,2,0,8,2,0,12";
// The first head is empty because it stands over the row names. The areas come in the same order
// as the rows.
const QStringList kTransitHeads{"", "ЦТ", "МП", "РФ", "СНГ", "ДЗ", "Всего"};

}  // namespace

// Lets the type be a column of test data and be read by QFETCH. It has to stand outside any
// namespace.
Q_DECLARE_METATYPE(CAreaType)

class TestExchangeAreas : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("exchange_areas")};
    CDbConnection m_connection;
    QTemporaryDir m_dir;
    std::unique_ptr<TMainForm> m_form;
    // Filled by the sink set in initTestCase(). Tests clear it before a click so that its size
    // counts the messages of that click alone.
    QStringList m_messages;

    CReportContext context() { return reporttest::reportContext(m_connection); }
    // Triggers the menu item and returns the window that was not there before, or nullptr if none
    // of this type appeared.
    template <class Window>
    Window* openWindow(const char* item) {
        // Windows opened earlier may still be children of the form, so the new one is found by
        // difference and not by taking the first.
        const QList<Window*> before = m_form->findChildren<Window*>();
        m_form->menuItem(item)->trigger();
        for (Window* w : m_form->findChildren<Window*>())
            if (!before.contains(w)) return w;
        return nullptr;
    }
    template <class Window>
    static void build(Window* w) {
        // The expected status text stops before the seconds, so a build of any length under a
        // minute fits.
        reporttest::build(w, [w] { w->Button_UpdateClick(); }, QStringLiteral("Выполнено 0:00:"));
    }
    // A report on zone 212 for March, not yet built. An empty direction means the whole zone; the
    // side tables are left for the caller to ask for.
    static CDirExchangeReport march212(const QString& direction, CAreaType type) {
        CDirExchangeReport report;
        report.period = CAreaPeriod{Kind::Month, kMarch15, {}};
        report.type = type;
        report.zone = QStringLiteral("212");
        report.direction = direction;
        return report;
    }

private slots:
    void initTestCase() {
        reporttest::openReporting(m_db, "areas_fixture.sql", m_connection);
        m_form = reporttest::mainFormWithAllAreas(m_db);
        reporttest::collectMessages(m_messages);
    }
    void cleanupTestCase() {
        // The sink is taken off before the form goes, and the form is deleted while the database
        // and the connection still exist.
        CMessages::setSink({});
        m_form.reset();
    }

    // ------------------------------------------------- exchange by direction

    // The zone and the direction text go in bound, the direction as the start of a pattern.
    void directionStatementsBindTheInputs() {
        const QList<CStatement> statements = march212(QStringLiteral("1"), CAreaType::Channels).statements(context());
        QCOMPARE(statements.size(), 5);
        // The first of the five statements is passed over; the other four alternate. Numbers 1 and
        // 3 filter on the s_ columns, 2 and 4 on the r_ columns, which is what i % 2 picks below.
        for (int i = 1; i < statements.size(); ++i) {
            const CStatement& statement = statements[i];
            // The code must not be in the text itself, only among the bindings.
            QVERIFY2(!statement.sql.contains("212"), qPrintable(statement.sql));
            QVERIFY2(statement.sql.contains(i % 2 ? "tlg.s_zone=?" : "tlg.r_zone=?"), qPrintable(statement.sql));
            QVERIFY2(statement.sql.contains(i % 2 ? "tlg.s_direct like ?" : "tlg.r_direct like ?"),
                     qPrintable(statement.sql));
            QCOMPARE(statement.bindings.size(), size_t(4));  // the month twice, the zone, the pattern
            QCOMPARE(statement.bindings[2].second.toString(), QStringLiteral("212"));
            // The wildcard is part of the bound value, so "1" finds every direction beginning with
            // 1.
            QCOMPARE(statement.bindings[3].second.toString(), QStringLiteral("1%"));
        }
        // Without a direction text no direction condition is sent.
        for (const CStatement& statement : march212(QString(), CAreaType::Channels).statements(context()))
            QVERIFY2(!statement.sql.contains(" like "), qPrintable(statement.sql));
    }

    // The direction's traffic whose other side has no area is in the side tables
    // only; a table without rows gets no heads.
    void unclassifiedSideTables_data() {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<CAreaType>("type");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // An invalid date leaves the report on March. Each expected row is zone, index or outgoing
        // number, count.
        QTest::newRow("whole zone") << "" << CAreaType::Channels << QDate()
                                    << "777xxx,01 777xxx,2;951xxx,01 951xxx,1"
                                    << "777xxx,01 777xxx,1;951xxx,01 951xxx,1";
        // The outgoing row of 951xxx drops out, while both incoming rows stay as for the whole
        // zone.
        QTest::newRow("directions beginning with 1")
            << "1" << CAreaType::Channels << QDate() << "777xxx,01 777xxx,2;951xxx,01 951xxx,1"
            << "777xxx,01 777xxx,1";
        QTest::newRow("by the indexes") << "" << CAreaType::Reference << QDate()
                                        << "777xxx,01 777xxx,2;951xxx,01 951xxx,1"
                                        << "777xxx,01 777xxx,1;951xxx,01 951xxx,1";
        QTest::newRow("a day without any") << "" << CAreaType::Channels << kMarch5 << "" << "";
    }
    void unclassifiedSideTables() {
        QFETCH(QString, direction);
        QFETCH(CAreaType, type);
        QFETCH(QDate, day);
        QFETCH(QString, in);
        QFETCH(QString, out);
        CDirExchangeReport report = march212(direction, type);
        // Replaces the month set by march212() for rows that give a day.
        if (day.isValid()) report.period = CAreaPeriod{Kind::Day, day, {}};
        // The build fills this object beside the table it returns. The report keeps a shared
        // pointer to it, so the results are read through the report.
        report.unclassified = std::make_shared<CUnclassifiedTraffic>();
        report.build(m_connection, context());
        QVERIFY(report.unclassified->built);
        QCOMPARE(report.unclassified->in.rows, reporttest::rowsOf(in));
        QCOMPARE(report.unclassified->out.rows, reporttest::rowsOf(out));
        // Heads are expected exactly when there are rows, so an empty result must have no titles
        // either.
        QCOMPARE(report.unclassified->in.titles,
                 in.isEmpty() ? QStringList() : QStringList({"Зона", "Исх з.", "К-во"}));
        QCOMPARE(report.unclassified->out.titles,
                 out.isEmpty() ? QStringList() : QStringList({"Зона", "Инд", "К-во"}));
    }

    void directionWindow() {
        auto* w = openWindow<TForm_DirExchange>("N7");
        QVERIFY(w);
        auto* second = openWindow<TForm_DirExchange>("N7");
        QVERIFY(second && second != w);  // a new window for every click
        second->close();

        QCOMPARE(w->windowTitle(), QStringLiteral("Телеграфный обмен по направлению"));
        QCOMPARE(w->ComboBox_Period->currentText(), QStringLiteral("За день"));
        QCOMPARE(w->ComboBox_Type->currentIndex(), 0);
        QCOMPARE(w->Button_Update->text(), QStringLiteral("Пересчитать"));
        // Update is enabled even before a zone is chosen; the click itself does the refusing.
        // There is nothing to export yet.
        QVERIFY(w->Button_Update->isEnabled() && !w->Button_Excel->isEnabled());
        QCOMPARE(w->DBComboBoxEh_DirectionZone->currentIndex(), -1);
        QCOMPARE(w->DBComboBoxEh_DirectionZone->count(), 7);
        QCOMPARE(w->DBComboBoxEh_DirectionZone->itemText(1), QStringLiteral("212 Калининград"));
        QCOMPARE(w->table().titles, (QStringList{"Направление", "Вх. от напр.", "Исх. от напр."}));

        // No zone: refused with a message, nothing sent.
        m_messages.clear();
        // Set up before the first refused click and read after the last one, so it covers all four
        // refusals.
        QSignalSpy ended(w, &CReportWindow::buildEnded);
        w->Button_UpdateClick();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains("зону"), qPrintable(m_messages[0]));
        QVERIFY(!w->isBuilding());

        // The zone brings its direction codes; a text that is no start of a code is refused.
        w->DBComboBoxEh_DirectionZone->setCurrentIndex(1);
        QCOMPARE(w->ComboBox_Direction->count(), 3);
        QCOMPARE(w->ComboBox_Direction->itemText(0), QStringLiteral("101"));
        QCOMPARE(w->ComboBox_Direction->currentText(), QString());
        // The first two hold wildcards of "like", which would widen the pattern if they were let
        // through; the third has a letter. All fit the length limit of 3, so setText() does not
        // shorten them.
        for (const char* text : {"1%", "_", "1a"}) {
            m_messages.clear();
            w->ComboBox_Direction->lineEdit()->setText(QString::fromUtf8(text));
            w->Button_UpdateClick();
            QCOMPARE(m_messages.size(), 1);
            QVERIFY(!w->isBuilding());
        }
        QCOMPARE(ended.size(), 0);
        QCOMPARE(w->ComboBox_Direction->lineEdit()->maxLength(), 3);

        // The refused text is still in the field and would block the build. Left empty, it asks
        // for the whole zone.
        w->ComboBox_Direction->lineEdit()->clear();
        w->ComboBox_Period->setCurrentIndex(1);
        w->DateTimePicker1->setDate(kMarch15);
        build(w);
        // The window's table and the grid are compared apart, since the grid shows the rows
        // through a model of its own.
        QCOMPARE(w->table().rows, reporttest::rowsOf(kMarchByChannels));
        QCOMPARE(modelRows(w->Grid->model()), reporttest::rowsOf(kMarchByChannels));
        QCOMPARE(modelRows(w->StringGrid_In->model()), reporttest::rowsOf("777xxx,01 777xxx,2;951xxx,01 951xxx,1"));
        QCOMPARE(modelTitles(w->StringGrid_Out->model()), (QStringList{"Зона", "Инд", "К-во"}));
        QCOMPARE(modelRows(w->StringGrid_Out->model()), reporttest::rowsOf("777xxx,01 777xxx,1;951xxx,01 951xxx,1"));
        // The buttons change places after a build: no recount until an input changes, and now
        // there is something to export.
        QVERIFY(!w->Button_Update->isEnabled() && w->Button_Excel->isEnabled());

        // Editing the direction text takes the counts and the side tables away.
        w->ComboBox_Direction->lineEdit()->setText(QStringLiteral("1"));
        QVERIFY(w->table().rows.isEmpty());
        QCOMPARE(w->StringGrid_In->model()->rowCount(), 0);
        QCOMPARE(w->StringGrid_Out->model()->rowCount(), 0);
        QVERIFY(w->Button_Update->isEnabled());
        build(w);
        // Direction 1 alone: outgoing ЦТ falls from 2 to 1 and incoming СНГ from 4 to 3. An area
        // left with no traffic keeps its row with zeros, as МП does.
        QCOMPARE(w->table().rows, reporttest::rowsOf("ЦТ,2,1;МП,0,0;РФ,0,1;СНГ,3,2; Беларусь,2,1; Казахстан,1,1;ДЗ,1,0"));
        QCOMPARE(modelRows(w->StringGrid_Out->model()), reporttest::rowsOf("777xxx,01 777xxx,1"));

        // A day without unclassified traffic: side tables without heads.
        w->ComboBox_Direction->lineEdit()->clear();
        w->ComboBox_Period->setCurrentIndex(0);
        w->DateTimePicker1->setDate(kMarch5);
        build(w);
        // Row 3 is СНГ, after ЦТ, МП and РФ. value() gives an empty list if the row is missing, so
        // the test fails instead of reading past the end.
        QCOMPARE(w->table().rows.value(3), (QStringList{"СНГ", "1", "1"}));
        QCOMPARE(w->StringGrid_In->model()->columnCount(), 0);
        QCOMPARE(w->StringGrid_Out->model()->columnCount(), 0);
        w->close();
    }

    // The whole grid, heads included, from B3 without borders.
    void directionExport() {
        const CDirExchangeReport report = march212(QString(), CAreaType::Channels);
        const CReportTable table = report.build(m_connection, context());
        const QString path = m_dir.filePath("directex.ods");
        reporttest::storeExport(report, table, context(), path);
        const CWorkbookReader book(path);
        // Heads and counts as one list, so that a single offset serves them both.
        const QList<QStringList> grid = QList<QStringList>{table.titles} + reporttest::rowsOf(kMarchByChannels);
        // List indexes start at 0 and the sheet's at 1, so grid[0][0] lies in B3, row 3 and column
        // 2. The first count, grid[1][1], lies in row 4, column 3.
        for (int r = 0; r < grid.size(); ++r)
            for (int c = 0; c < 3; ++c) QCOMPARE(book.text(3 + r, 2 + c), grid[r][c]);
        // Equal text would not show whether the count was stored as a number.
        QVERIFY(book.isNumber(4, 3));
        QVERIFY(book.hasNoBorders(4, 2));
        // Nothing may follow the grid: its 8 lines fill rows 3 to 10, so row 11 is empty, and so
        // is column 5 after the three used.
        QCOMPARE(book.text(3 + grid.size(), 2), QString());
        QCOMPARE(book.text(3, 5), QString());
    }

    // --------------------------------------------------------- transit exchange

    void transitCounts_data() {
        QTest::addColumn<CAreaType>("type");
        QTest::addColumn<QString>("rows");
        QTest::newRow("by channels") << CAreaType::Channels << kTransitByChannels;
        // The same 12 telegrams spread otherwise: СНГ to РФ goes from 4 to 5, and РФ to ЦТ from 2
        // to 1.
        QTest::newRow("by the indexes") << CAreaType::Reference
                                        << "ЦТ,,,1,,,1;МП,,,1,,,1;РФ,1,,1,3,,5;СНГ,,,5,,,5;ДЗ,,,,,,0;Всего,1,0,8,3,0,12";
    }
    // Areas given (the window's) or read by the build (the runner's) give one table.
    void transitCounts() {
        QFETCH(CAreaType, type);
        QFETCH(QString, rows);
        CTransitExchangeReport report;
        report.period = CAreaPeriod{Kind::Month, kMarch15, {}};
        report.type = type;
        // The areas are not set at this point, so the build has to read them itself.
        const CReportTable read = report.build(m_connection, context());
        report.areas = CTransitExchangeReport::readAreas(m_connection);
        // With the areas given, the traffic count is the one statement left.
        QCOMPARE(report.statements(context()).size(), 1);
        const CReportTable given = report.build(m_connection, context());
        for (const CReportTable& table : {read, given}) {
            QCOMPARE(table.titles, kTransitHeads);
            QCOMPARE(table.rows, reporttest::rowsOf(rows));
            // Five area rows come first, so index 5 is the row Всего.
            QCOMPARE(table.rowKind(5), CRowKind::Total);
        }
    }

    // No areas: the two heads and a grand total of 0, whatever the traffic.
    void transitWithoutAreas() {
        // A database of its own, because the shared one has areas that the other tests need.
        const CTestDb empty(QStringLiteral("exchange_no_areas"));
        // One telegram inside the month asked for, so the total of 0 comes from the missing areas
        // and not from missing traffic.
        empty.exec(
            "insert into tlg(r_date, r_time, r_zone, r_direct, r_channel, s_date, s_zone, s_direct, s_channel, "
            "netindex, src_index, source_cks, category) values ('2024-03-05','08:00:00','205','988','01',"
            "'2024-03-05','212','-01','01','212001','205001','205','П')");
        CDbConnection connection;
        connection.params() = empty.reportParams();
        connection.open();
        CTransitExchangeReport report;
        report.period = CAreaPeriod{Kind::Month, kMarch5, {}};
        const CReportTable table = report.build(connection, context());
        QCOMPARE(table.titles, (QStringList{"", "Всего"}));
        QCOMPARE(table.rows, reporttest::rowsOf("Всего,0"));
        report.areas = CTransitExchangeReport::readAreas(connection);
        // The layout before any count leaves the total blank; the 0 above appears only after a
        // build.
        QCOMPARE(report.layout(context()).rows, reporttest::rowsOf("Всего,"));
    }

    void transitWindow() {
        auto* w = openWindow<TForm_TransitExchange>("N6");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Транзитный обмен"));
        QCOMPARE(w->ComboBox_Period->currentText(), QStringLiteral("За месяц"));
        QCOMPARE(w->Button_Update->text(), QStringLiteral("Сформировать"));
        QVERIFY(w->Button_Update->isEnabled() && !w->Button_Excel->isEnabled());
        // The areas are read when the window opens, so it shows all rows and heads at once, with
        // every count and total blank.
        const QString emptyMatrix = "ЦТ,,,,,,;МП,,,,,,;РФ,,,,,,;СНГ,,,,,,;ДЗ,,,,,,;Всего,,,,,,";
        QCOMPARE(w->table().titles, kTransitHeads);
        QCOMPARE(w->table().rows, reporttest::rowsOf(emptyMatrix));

        w->DateTimePicker1->setDate(kMarch15);
        build(w);
        QCOMPARE(modelRows(w->Grid->model()), reporttest::rowsOf(kTransitByChannels));
        QVERIFY(!w->Button_Update->isEnabled() && w->Button_Excel->isEnabled());

        // A change of type empties counts and totals; the heads stay.
        w->ComboBox_Type->setCurrentIndex(1);
        QCOMPARE(w->table().rows, reporttest::rowsOf(emptyMatrix));
        QVERIFY(w->Button_Update->isEnabled() && !w->Button_Excel->isEnabled());

        // The areas are those of the window's opening; a new window shows one added since.
        m_db.exec("insert into stat_area(id, abbreviation, name) values (12,'НВ','Новая')");
        build(w);
        QCOMPARE(w->table().titles, kTransitHeads);
        // Opened while the new area is still in the table. The row is deleted before the checks
        // below, because a failed check leaves the function and later tests would find the extra
        // area.
        auto* later = openWindow<TForm_TransitExchange>("N6");
        m_db.exec("delete from stat_area where id=12");
        QVERIFY(later && later != w);
        // Builds the expected heads from the usual ones: Всего is turned into НВ and then added
        // again at the end, which gives ДЗ, НВ, Всего.
        QCOMPARE(later->table().titles, QStringList(kTransitHeads).replaceInStrings("Всего", "НВ") << "Всего");
        later->close();
        w->close();
    }

    void transitExport() {
        CTransitExchangeReport report;
        report.period = CAreaPeriod{Kind::Month, kMarch15, {}};
        const CReportTable table = report.build(m_connection, context());
        const QString path = m_dir.filePath("tranzit.ods");
        reporttest::storeExport(report, table, context(), path);
        const CWorkbookReader book(path);
        const QList<QStringList> grid = QList<QStringList>{kTransitHeads} + reporttest::rowsOf(kTransitByChannels);
        for (int r = 0; r < grid.size(); ++r)
            for (int c = 0; c < grid[r].size(); ++c) QCOMPARE(book.text(3 + r, 2 + c), grid[r][c]);
        // Heads in row 3 and six rows below put Всего in row 9; seven columns from 2 on end at 8.
        QVERIFY(book.isNumber(9, 8));  // the grand total
        QVERIFY(book.hasNoBorders(4, 3));
        // The row after the total is empty.
        QCOMPARE(book.text(10, 2), QString());
    }

    // ------------------------------------------------------------------ runner

    void commands_data() {
        // An empty error means that the command must be accepted; otherwise it is the message
        // expected.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("direxchange: a day by default")
            << "direxchange" << QStringList{"--date", "2024-03-05", "--zone", "212"} << "";
        // The value begins with a dash and must still be taken as the direction, not as another
        // option.
        QTest::newRow("direxchange: with a direction")
            << "direxchange" << QStringList{"--date", "2024-03-05", "--zone", "212", "--direct", "-0"} << "";
        QTest::newRow("direxchange: no zone")
            << "direxchange" << QStringList{"--date", "2024-03-05"} << "--zone needs a zone code of three characters";
        QTest::newRow("direxchange: short zone")
            << "direxchange" << QStringList{"--date", "2024-03-05", "--zone", "21"}
            << "--zone needs a zone code of three characters";
        QTest::newRow("direxchange: long zone")
            << "direxchange" << QStringList{"--date", "2024-03-05", "--zone", "2120"}
            << "--zone needs a zone code of three characters";
        // Two wildcards, a text of four digits and one with a letter, each under a row name of its
        // own.
        for (const char* direct : {"1%", "1_", "1234", "1a"})
            QTest::addRow("direxchange: direction %s", direct)
                << "direxchange" << QStringList{"--date", "2024-03-05", "--zone", "212", "--direct", direct}
                << "--direct needs up to three digits or \"-\"";
        QTest::newRow("direxchange: --to without a range")
            << "direxchange" << QStringList{"--date", "2024-03-05", "--to", "2024-03-06", "--zone", "212"}
            << "--to is for --period range only";
        QTest::newRow("transit: a month by default") << "transit" << QStringList{"--date", "2024-03-05"} << "";
        QTest::newRow("transit: bad type") << "transit" << QStringList{"--date", "2024-03-05", "--type", "index"}
                                           << "--type needs channels or reference";
    }
    void commands() {
        QFETCH(QString, name);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const std::unique_ptr<CReport> made = reporttest::madeByCommand(name, arguments, error);
        if (!made) return;  // refused as expected, or failed already
        // The type of the report made tells which defaults to check, so the data needs no column
        // for it.
        if (const auto* direction = dynamic_cast<const CDirExchangeReport*>(made.get())) {
            QCOMPARE(direction->period.kind, Kind::Day);
            QCOMPARE(direction->zone, QStringLiteral("212"));
            // indexOf() gives -1 without the option, and the direction must then be empty;
            // otherwise the value is the next argument.
            const qsizetype at = arguments.indexOf("--direct");
            QCOMPARE(direction->direction, at < 0 ? QString() : arguments[at + 1]);
            return;
        }
        const auto* transit = dynamic_cast<const CTransitExchangeReport*>(made.get());
        QVERIFY(transit);
        QCOMPARE(transit->period.kind, Kind::Month);
        // Left unset by the command line, so the build reads the areas, the first of the two ways
        // tried in transitCounts().
        QVERIFY(!transit->areas);
    }
};

QTEST_MAIN(TestExchangeAreas)
#include "test_exchange_areas.moc"

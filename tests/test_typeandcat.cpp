/*
 * Checks a statement of telegram counts from the sorting of grouped rows up to the window and the
 * command-line runner. The sorting tests feed hand-made rows to CTables and need no query; the
 * server tests run a build, which fills an incoming and an outgoing table at once and keeps both
 * in the report for reading and export. The slots share the connection, the form and the temporary
 * directory, while each report test makes its own report. Statement rows count from 1 in the
 * expectations and from 0 in the lists.
 */
#include "core/Globals.h"
#include "reports/areas/logic/TypeAndCatReport.h"
#include "reports/areas/Unit_typeandcat.h"
#include "app/Main.h"
#include "tests/support/OfficeTest.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/WindowTesting.h"
#include "tests/support/TestDb.h"
#include "widgets/AreaSelectors.h"
#include "widgets/DataGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QMdiArea>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace cks;
using officetest::CWorkbookReader;
using Tab = CTypeAndCatReport::Tab;
using CAreaRow = CTypeAndCatReport::CAreaRow;

// Lets addColumn and QFETCH carry the list through a QVariant; the macro specialises a Qt template
// and so has to stand outside the namespaces.
Q_DECLARE_METATYPE(QList<CTypeAndCatReport::CAreaRow>)

// The September 2022 figures are those of tests/data/areas_fixture.sql, counted by
// hand in its comments (columns: telex, other ЦТ, ЦТ total, МП, total).
namespace {

const QDate kSeptember15(2022, 9, 15);

// A row of the select: `count` telegrams with `words` words from area `r` (net
// `rNet`) to area `s` (net `sNet`), each of its mark and kind counts `marks`.
CAreaRow areaRow(int r, int rNet, int s, int sNet, qint64 count, qint64 words, qint64 marks = 0) {
    CAreaRow row;
    row.recvArea = r;
    row.recvNet = rNet;
    row.sendArea = s;
    row.sendNet = sNet;
    row.count = count;
    row.words = words;
    row.domesticMarks.fill(marks);
    row.internationalMarks.fill(marks);
    row.forwarded = marks;
    return row;
}

// "out 8: 1,0,1,0,1; in 6: 0,0,0,1,1" -> {tab, grid row, the five values}.
struct CExpected {
    Tab tab;
    // Counted from 1, as in the statement; the list index is one less.
    int row;
    QString values;
};
// Splits at ';', then at ':' and at the space: "out 8: 3,0,3,0,3" gives Out, 8 and "3,0,3,0,3".
// Items are trimmed because a space may follow the ';'. A side other than "in" is taken as Out,
// and an item without a colon or a row number would index past the list.
QList<CExpected> expectations(const QString& text) {
    QList<CExpected> list;
    for (const QString& item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = item.trimmed().split(QLatin1Char(':'));
        const QStringList where = parts[0].split(QLatin1Char(' '));
        list << CExpected{where[0] == QLatin1String("in") ? Tab::In : Tab::Out, where[1].toInt(),
                          parts[1].trimmed()};
    }
    return list;
}

QString valuesOf(const QStringList& cells) { return cells.mid(1).join(QLatin1Char(',')); }

}  // namespace

class TestTypeAndCat : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("typeandcat")};
    CDbConnection m_connection;
    QTemporaryDir m_dir;
    std::unique_ptr<TMainForm> m_form;

    CReportContext context() { return reporttest::reportContext(m_connection); }
    // The period is the whole month around the 15th, not that day. Only the table of `tab` is
    // returned; the other one is read from report.builtTable, so the report has to outlive the
    // call.
    CReportTable build(CTypeAndCatReport& report, Tab tab) {
        report.period = CAreaPeriod{CAreaPeriod::Kind::Month, kSeptember15, kSeptember15};
        report.tab = tab;
        return report.build(m_connection, context());
    }
    TForm_TypeAndCat* openWindow() {
        m_form->menuItem("N5")->trigger();
        return qobject_cast<TForm_TypeAndCat*>(m_form->mdiArea()->activeSubWindow());
    }
    // Takes the statement's row number, from 1, and reads the model, so it checks what the grid
    // shows and not just what the report holds. Column 0, the heading, is left out as in valuesOf.
    static QString gridRow(const CDataGrid* grid, int row) {
        QStringList cells;
        for (int c = 1; c < CTypeAndCatReport::kColumns; ++c)
            cells << grid->model()->index(row - 1, c).data().toString();
        return cells.join(QLatin1Char(','));
    }

private slots:
    void initTestCase() {
        reporttest::openReporting(m_db, "areas_fixture.sql", m_connection);
        m_form = reporttest::mainFormWithAllAreas(m_db);
    }
    void cleanupTestCase() { m_form.reset(); }

    // ------------------------------------------------------- sorting the rows

    void classification_data() {
        // In the outgoing table recvArea 1 or 2 picks the ЦТ or МП columns and the sending side
        // picks the row; in the incoming table the roles swap, so one input can count in both. In
        // these cases net 2 on the own side means the telex column, and on the other side row 6.
        QTest::addColumn<QList<CAreaRow>>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("area 1 by telex to area 10: outgoing telex, international")
            << QList<CAreaRow>{areaRow(1, 2, 10, 1, 3, 30)}
            << "out 8: 3,0,3,0,3; out 7: 3,0,3,0,3; out 1: 3,0,3,0,3; out 2: 0,0,0,0,0; out 13: 10,0,10,0,10;"
               "in 8: 0,0,0,0,0; in 1: 0,0,0,0,0";
        // recvNet 2 puts the telegram in the telex column of the outgoing table. Seen from area 2,
        // that net belongs to the other side, so the incoming table has it in row 6 under МП and
        // not in row 3.
        QTest::newRow("area 1 by telex to area 2 net 1: outgoing МП row, incoming telex row")
            << QList<CAreaRow>{areaRow(1, 2, 2, 1, 1, 5)}
            << "out 4: 1,0,1,0,1; out 6: 0,0,0,0,0; in 6: 0,0,0,1,1; in 3: 0,0,0,0,0; in 4: 0,0,0,0,0";
        // The 2 telegrams from area 1 to area 2 stand in out 4 under ЦТ and in incoming row 3
        // under МП; the 1 going back stands in out 3 under МП and in incoming row 4 under ЦТ. Row
        // 1 therefore totals 2 + 1 = 3 in both tables.
        QTest::newRow("own to own, both nets 1: rows 3 and 4 of both tables, no РФ")
            << QList<CAreaRow>{areaRow(1, 1, 2, 1, 2, 0), areaRow(2, 1, 1, 1, 1, 0)}
            << "out 4: 0,2,2,0,2; out 3: 0,0,0,1,1; in 3: 0,0,0,2,2; in 4: 0,1,1,0,1;"
               "out 5: 0,0,0,0,0; in 5: 0,0,0,0,0; out 1: 0,2,2,1,3; in 1: 0,1,1,2,3";
        QTest::newRow("other side telex, even in area 3: row 6; own side telex in the incoming table")
            << QList<CAreaRow>{areaRow(1, 1, 1, 2, 1, 0), areaRow(2, 1, 3, 2, 4, 0)}
            << "out 6: 0,1,1,4,5; out 3: 0,0,0,0,0; out 5: 0,0,0,0,0; in 3: 1,0,1,0,1";
        // The average in row 12 divides by row 2, which leaves out the telegrams of row 10
        // although their words count: (8 + 2) / 2 = 5, not 10 / 6.
        QTest::newRow("own to no area: row 10 and the domestic words and marks, not rows 1, 2, 7")
            << QList<CAreaRow>{areaRow(1, 1, 0, 1, 4, 8, 1), areaRow(1, 1, 3, 1, 2, 2)}
            << "out 10: 0,4,4,0,4; out 5: 0,2,2,0,2; out 2: 0,2,2,0,2; out 7: 0,0,0,0,0; out 1: 0,2,2,0,2;"
               "out 12: 0,5,5,0,5; out 16: 0,1,1,0,1; out 28: 0,1,1,0,1; out 30: 0,0,0,0,0; out 31: 0,0,0,0,0;"
               "out 32: 0,1,1,0,1; in 10: 0,0,0,0,0";
        // The 6 words belong to the domestic sum, but row 2 holds no telegrams to divide by, so
        // row 12 stays 0. The marks go the other way, to rows 30 and 31.
        QTest::newRow("an area above 11: row 10, domestic words, international marks")
            << QList<CAreaRow>{areaRow(2, 1, 12, 1, 1, 6, 1)}
            << "out 10: 0,0,0,1,1; out 12: 0,0,0,0,0; out 13: 0,0,0,0,0; out 16: 0,0,0,0,0; out 30: 0,0,0,1,1;"
               "out 31: 0,0,0,1,1; out 32: 0,0,0,1,1";
        // Averages are cut to whole numbers: 9 / 2 gives 4 and 4 / 1 gives 4. The total comes from
        // the sums, 13 / 3 = 4, not from adding the two averages.
        QTest::newRow("no domestic traffic: row 12 all 0, row 11 = row 13")
            << QList<CAreaRow>{areaRow(1, 1, 10, 1, 2, 9), areaRow(2, 1, 11, 1, 1, 4)}
            << "out 12: 0,0,0,0,0; out 13: 0,4,4,4,4; out 11: 0,4,4,4,4; out 7: 0,2,2,1,3";
        // ЦТ has 1 / 1 = 1 and МП 0 / 3 = 0, while the total of 1 / 4 is cut to 0; the cell then
        // shows 1 + 0 = 1.
        QTest::newRow("average with a total of 0 shows ЦТ total + МП")
            << QList<CAreaRow>{areaRow(1, 1, 3, 1, 1, 1), areaRow(2, 1, 3, 1, 3, 0)}
            << "out 2: 0,1,1,3,4; out 12: 0,1,1,0,1; out 11: 0,1,1,0,1";
        // Neither pair touches area 1 or 2, so no own side can pick a column, and count, words and
        // marks must all be dropped.
        QTest::newRow("transit and unclassified pairs of other areas count nowhere")
            << QList<CAreaRow>{areaRow(3, 1, 10, 1, 5, 50, 1), areaRow(0, 1, 3, 1, 2, 7, 1)}
            << "out 1: 0,0,0,0,0; out 10: 0,0,0,0,0; out 18: 0,0,0,0,0; out 32: 0,0,0,0,0;"
               "in 1: 0,0,0,0,0; in 10: 0,0,0,0,0; in 18: 0,0,0,0,0";
    }
    void classification() {
        QFETCH(QList<CAreaRow>, rows);
        QFETCH(QString, expected);
        CTypeAndCatReport::CTables tables;
        for (const CAreaRow& row : rows) tables.add(row);
        // The averages need the sums of all rows, so finish comes after the last add and before
        // either grid is read.
        tables.finish();
        const QList<QStringList> in = tables.grid(Tab::In);
        const QList<QStringList> out = tables.grid(Tab::Out);
        for (const CExpected& cell : expectations(expected)) {
            const QList<QStringList>& grid = cell.tab == Tab::In ? in : out;
            QVERIFY2(valuesOf(grid[cell.row - 1]) == cell.values,
                     qPrintable(QStringLiteral("%1 row %2: %3")
                                    .arg(cell.tab == Tab::In ? "in" : "out")
                                    .arg(cell.row)
                                    .arg(valuesOf(grid[cell.row - 1]))));
        }
        // The headings never get values.
        for (const QList<QStringList>* grid : {&in, &out})
            for (int row : {14, 15, 29}) QCOMPARE(valuesOf((*grid)[row - 1]), QStringLiteral(",,,,"));
    }

    void statementFollowsTheType_data() {
        QTest::addColumn<int>("type");
        QTest::newRow("channels") << static_cast<int>(CAreaType::Channels);
        QTest::newRow("reference") << static_cast<int>(CAreaType::Reference);
    }
    void statementFollowsTheType() {
        QFETCH(int, type);
        CTypeAndCatReport report;
        report.type = static_cast<CAreaType>(type);
        // A single day gives the condition r_date=? with one bound date; the checks on the text
        // and on the number of bindings rely on that.
        report.period = CAreaPeriod{CAreaPeriod::Kind::Day, kSeptember15, kSeptember15};
        const QList<CStatement> statements = report.statements(context());
        QCOMPARE(statements.size(), 1);
        const CAreaJoins joins = areaJoins(report.type);
        QVERIFY(statements[0].sql.contains("from tlg " + joins.incoming + joins.outgoing + " where category<>'Д' and "
                                                                                           "r_date=? and r_channel>0"));
        // Grouped by the aliases, not by constants.
        QVERIFY(statements[0].sql.endsWith("group by `r_id_area`,`r_net`,`s_id_area`,`s_net` "));
        QCOMPARE(statements[0].bindings.size(), 1);
    }

    // ------------------------------------------------------------- on the server

    // By the indexes only U10's sender lies elsewhere (801009: area 10, not 3).
    void byReferenceData() {
        CTypeAndCatReport report;
        report.type = CAreaType::Reference;
        build(report, Tab::Out);
        QCOMPARE(valuesOf(report.builtTable(Tab::Out).rows[0]), QStringLiteral("2,5,7,1,8"));
        const QList<QStringList> in = report.builtTable(Tab::In).rows;
        // The telegram leaves row 5 for row 8, and with it row 2 for row 7. The overall total does
        // not move: rows 2 and 7 below add up to 1,4,5,2,7, the first incoming row that
        // oneBuildFillsBothTables expects for the default type.
        QCOMPARE(valuesOf(in[4]), QStringLiteral("0,0,0,0,0"));
        QCOMPARE(valuesOf(in[7]), QStringLiteral("0,2,2,0,2"));
        QCOMPARE(valuesOf(in[1]), QStringLiteral("1,2,3,1,4"));
        QCOMPARE(valuesOf(in[6]), QStringLiteral("0,2,2,1,3"));
    }

    void oneBuildFillsBothTables() {
        CTypeAndCatReport report;
        const CReportTable shown = build(report, Tab::Out);
        QCOMPARE(shown.rows, report.builtTable(Tab::Out).rows);
        QCOMPARE(shown.rows[1][0], QStringLiteral("1.1. .Исходящие внутренние"));
        QCOMPARE(valuesOf(shown.rows[0]), QStringLiteral("2,5,7,1,8"));
        const CReportTable in = report.builtTable(Tab::In);
        QCOMPARE(in.rows[9][0], QStringLiteral("1.3. Исходящие не классифицированные"));
        QCOMPARE(valuesOf(in.rows[0]), QStringLiteral("1,4,5,2,7"));
        // Row 13 holds averages, so its total is not the sum of its parts: 20 lies between 30 and
        // 11.
        QCOMPARE(valuesOf(in.rows[12]), QStringLiteral("0,30,30,11,20"));
    }

    void exportWritesBothSheets() {
        CTypeAndCatReport report;
        // Built with the incoming table in view; the export must still write the outgoing one to
        // the second sheet.
        const CReportTable table = build(report, Tab::In);
        const QString path = m_dir.filePath(QStringLiteral("typeandcat.ods"));
        reporttest::storeExport(report, table, context(), path);
        CWorkbookReader book(path);
        for (Tab tab : {Tab::In, Tab::Out}) {
            book.selectSheet(tab == Tab::In ? 1 : 2);
            const QList<QStringList> rows = report.builtTable(tab).rows;
            // The table starts at row 5, column 2 of the sheet, so list cell [r][c] is found at (5
            // + r, 2 + c).
            for (int r = 0; r < CTypeAndCatReport::kRows; ++r)
                for (int c = 0; c < CTypeAndCatReport::kColumns; ++c)
                    QCOMPARE(book.text(5 + r, 2 + c), rows[r][c]);
            // The loop compares text, so it takes a separate check that values are stored as
            // numbers. Statement row 32 lies in sheet row 36, hence nothing may follow in row 37.
            QVERIFY(book.isNumber(5, 3));
            QCOMPARE(book.text(37, 2), QString());
        }
        book.selectSheet(2);
        QCOMPARE(book.text(5, 2), QStringLiteral("1. Исходящие телеграммы (всего)"));
        QCOMPARE(book.text(5, 7), QStringLiteral("8"));
    }

    // ------------------------------------------------------------------ window

    void window() {
        TForm_TypeAndCat* w = openWindow();
        QVERIFY(w);
        TForm_TypeAndCat* second = openWindow();
        QVERIFY(second && second != w);  // a new window for every click
        second->close();

        QCOMPARE(w->ComboBox_Period->currentIndex(), static_cast<int>(CAreaPeriod::Kind::Month));
        QVERIFY(!w->ComboBox_Period->isEditable());
        QCOMPARE(w->ComboBox_Type->currentIndex(), 0);
        QVERIFY(w->DateTimePicker2->isHidden());
        // The panel stays above the two tabs; the incoming grid is the base window's.
        for (QWidget* part : {static_cast<QWidget*>(w->Button_Update), static_cast<QWidget*>(w->PageControl1)})
            QVERIFY(part->isVisibleTo(w));
        QCOMPARE(w->sg_in, w->Grid);
        QCOMPARE(w->PageControl1->tabText(0), QStringLiteral("Входящие"));
        QCOMPARE(w->PageControl1->tabText(1), QStringLiteral("Исходящие"));
        QCOMPARE(w->sg_out->model()->index(1, 0).data().toString(), QStringLiteral("1.1. .Исходящие внутренние"));
        QVERIFY(w->Button_Update->isEnabled() && !w->Button_Excel->isEnabled());

        w->DateTimePicker1->setDate(kSeptember15);
        // Connected before the click, so that an early end is not missed; wait() then runs the
        // event loop until the signal comes or 20 seconds pass.
        QSignalSpy ended(w, &CReportWindow::buildEnded);
        w->Button_Update->click();
        QVERIFY(w->statusText().startsWith(QStringLiteral("Выборка телеграмм")));
        QVERIFY(ended.wait(20000));
        QVERIFY2(w->statusText().startsWith(QStringLiteral("Выполнено 0:00:")), qPrintable(w->statusText()));
        QCOMPARE(gridRow(w->sg_in, 1), QStringLiteral("1,4,5,2,7"));
        QCOMPARE(gridRow(w->sg_out, 1), QStringLiteral("2,5,7,1,8"));
        QCOMPARE(gridRow(w->sg_out, 14), QStringLiteral(",,,,"));
        // The tables match the choices now, so updating is off until one of them changes; the
        // change of type below turns both buttons round.
        QVERIFY(!w->Button_Update->isEnabled());
        QVERIFY(w->Button_Excel->isEnabled());

        // A change of the type: both tables lose their values.
        w->ComboBox_Type->setCurrentIndex(1);
        QCOMPARE(gridRow(w->sg_in, 1), QStringLiteral(",,,,"));
        QCOMPARE(gridRow(w->sg_out, 1), QStringLiteral(",,,,"));
        QVERIFY(w->Button_Update->isEnabled() && !w->Button_Excel->isEnabled());
        w->close();
    }

    // ------------------------------------------------------------------ runner

    void runnerArgumentErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("tab") << QStringList{"--date", "2022-09-15", "--tab", "both"} << "--tab needs in or out";
        QTest::newRow("period") << QStringList{"--period", "week", "--date", "2022-09-15"}
                                << "--period needs day, month or range";
        QTest::newRow("range without end") << QStringList{"--period", "range", "--date", "2022-09-15"}
                                           << "--period range needs --to";
        QTest::newRow("end without range") << QStringList{"--date", "2022-09-01", "--to", "2022-09-30"}
                                           << "--to is for --period range only";
        QTest::newRow("type") << QStringList{"--date", "2022-09-15", "--type", "index"}
                              << "--type needs channels or reference";
        QTest::newRow("option of another report") << QStringList{"--date", "2022-09-15", "--group", "days"}
                                                  << "unknown option --group";
    }
    void runnerArgumentErrors() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Empty settings, so that the outcome does not depend on those of the machine running the
        // test.
        environment.insert("CKSSTAT_SETTINGS", "/dev/null");
        process.setProcessEnvironment(environment);
        // Nothing listens on port 1: a run that connected would end with exit 1.
        process.start(QStringLiteral(CKS_RUNNER),
                      QStringList{"--host", "127.0.0.1", "--port", "1", "typecat"} + arguments + QStringList{"--csv", "-"});
        QVERIFY(process.waitForFinished(60000));
        // Exit code 2 stands for bad arguments, so it also shows that they are checked before a
        // connection is tried.
        QCOMPARE(process.exitCode(), 2);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(err.contains(message), qPrintable(err));
    }
};

QTEST_MAIN(TestTypeAndCat)
#include "test_typeandcat.moc"

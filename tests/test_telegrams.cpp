// The telegrams behind a figure: naming a cell, the rows a total adds up, reading the
// telegrams by key, and the check of every figure against its telegrams.
#include "framework/CellAddress.h"
#include "framework/CommandArgs.h"
#include "framework/CountedCells.h"
#include "framework/Verify.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using namespace cks;

namespace {

// Received telegrams of 2024-08-30 by incoming zone, and the waiting seconds they
// summed up; a difference of two counts; a line number that is no figure.
class CZoneCounts : public CReport {
public:
    // The values double as column indexes, so their order must follow the addColumn calls in
    // layout(): Zone is 0, Line is 4.
    enum Column { Zone, Count, Waited, Difference, Line };
    // When false, the origin of a line number carries an empty reason, which verifyTable reports
    // as a fault.
    bool explainsLineNumbers = true;
    QString lookups;  // joined to every telegram selection

    QString title() const override { return QStringLiteral("Зоны"); }
    QString templateName() const override { return QString(); }
    QList<CStatement> statements(const CReportContext&) const override { return {}; }
    CReportTable layout(const CReportContext&) const override {
        CReportTable table;
        table.addColumn(QStringLiteral("Зона"), 40, CColumnFormat::Text);
        for (const char* title : {"Всего", "Ждали", "Разность", "Строка"})
            table.addColumn(QString::fromUtf8(title), 40, CColumnFormat::Integer);
        return table;
    }
    void exportTo(CSheet&, const CReportTable&, const CReportContext&) const override {}
    // The origin is chosen by column, and the order of the tests matters: the rows without a
    // difference are sorted out before the difference itself, and what is left goes to the counted
    // section.
    CCellOrigin cellOrigin(const CReportContext&, const CReportTable& table, int row, int column) const override {
        if (column == Difference && row > 0) return CCellOrigin::none();
        // The terms are cells of this same table, each with a sign, a row and a column: Count of
        // row 0 less Count of row 1, 4 − 1 = 3. A wrong count therefore upsets the difference as
        // well.
        if (column == Difference)
            return CCellOrigin::sumOf({{QStringLiteral("205"), 1, 0, Count}, {QStringLiteral("212"), -1, 1, Count}},
                                      QStringLiteral("205 − 212"));
        if (column == Line)
            return CCellOrigin::none(explainsLineNumbers ? QStringLiteral("номер строки") : QString());
        // What both counts share, the day and the joined lookups, is set once here; each count
        // below adds its own conditions.
        CTelegramSelection common;
        common.lookups = lookups;
        common.where(QStringLiteral("r_date = :day"), {{QStringLiteral(":day"), QDate(2024, 8, 30)}});
        const QStringList received{QStringLiteral("r_zone <> 'ЦКС'")};
        // Count takes the number of telegrams, while Waited also names waitsec and so sums that
        // field over the same telegrams. For the total row that makes 5 telegrams and 2040
        // seconds.
        return CCountedSection(common)
            .count(Count, {QStringLiteral("r_zone"), received})
            .count(Waited, {QStringLiteral("r_zone"), received, QStringLiteral("waitsec"), QStringLiteral("Ждали")})
            .origin(table, row, column);
    }

protected:
    void readSelect(int, CQuery&, CReportTable&) const override {}
};

// The table the figures of the fixture make (the first telegram of 205 waited 10 s, the
// slowed one 10, the one of category СК 10, the one of category Д 2000; 212's one 10).
CReportTable zoneTable(const CZoneCounts& report) {
    CReportTable table = report.layout({});
    // 10 + 10 + 10 + 2000 = 2030 seconds over 4 telegrams.
    table.addRow({"205", "4", "2030", "3", "1"});
    table.addRow({"212", "1", "10", "", "2"});
    // The total has neither a difference nor a line number. Its blank cells must pass the check
    // even when their origin gives no reason.
    table.addRow({"Итого", "5", "2040", "", ""}, CRowKind::Total);
    return table;
}

}  // namespace

class TestTelegrams : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("telegrams")};
    // Opened once in initTestCase and shared by the tests that read telegrams.
    CDbConnection m_connection;

private slots:
    void initTestCase() {
        m_db.loadFixture("daily_fixture.sql");
        m_connection.params() = m_db.reportParams();
        m_connection.open();
    }

    // Names given as numbers count from 1, while the expected indexes count from 0: row "1" is
    // index 0. In a refused case the -1 tells whether the row or the column was at fault.
    void cellsAreNamedByTheirTextsOrNumbers_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("rowFound");     // -1: refused
        QTest::addColumn<int>("columnFound");
        QTest::addColumn<QString>("refusal");
        // Two rows begin with 212, so the name needs the second column's text too. The header
        // stored as "Приём|Слов" is named with a slash.
        QTest::newRow("texts told apart by the second column") << "212/Люкс" << "Приём/Слов" << 2 << 2 << "";
        QTest::newRow("numbers from 1") << "1" << "3" << 0 << 2 << "";
        // The separator is counted as row 4, so the total after it is number 5, index 4.
        QTest::newRow("the last row by its number") << "5" << "Зона" << 4 << 0 << "";
        QTest::newRow("no such row") << "999/Люкс" << "1" << -1 << 0 << "Строки «999/Люкс» в отчёте нет";
        QTest::newRow("a number past the rows") << "9" << "1" << -1 << 0 << "Строки «9» в отчёте нет";
        QTest::newRow("a separator has no name") << "4" << "1" << -1 << 0 << "Строки «4» в отчёте нет";
        // A band is just the upper part of a header; the column needs its full name.
        QTest::newRow("a band is no column") << "1" << "Приём" << 0 << -1 << "Столбца «Приём» в отчёте нет";
    }
    void cellsAreNamedByTheirTextsOrNumbers() {
        QFETCH(QString, row);
        QFETCH(QString, column);
        QFETCH(int, rowFound);
        QFETCH(int, columnFound);
        QFETCH(QString, refusal);
        CReportTable table;
        table.addColumn("Зона", 40, CColumnFormat::Text);
        table.addColumn("Вид", 40, CColumnFormat::Text);
        table.addColumn("Приём|Слов", 40, CColumnFormat::Integer);
        table.addRow({"205", "Простая", "1"});
        table.addRow({"212", "Простая", "2"});
        table.addRow({"212", "Люкс", "3"});
        table.addRow({}, CRowKind::Separator);
        table.addRow({"7", "Итого", "6"}, CRowKind::Total);
        try {
            // The row is looked up first, so each refused case has one bad name and its message
            // can come from one lookup alone.
            const int foundRow = findRow(table, row);
            const int foundColumn = findColumn(table, column);
            // Reached when both names were taken, so a case that expects a refusal fails here.
            QVERIFY2(refusal.isEmpty(), "a name that should be refused was taken");
            QCOMPARE(foundRow, rowFound);
            QCOMPARE(foundColumn, columnFound);
        } catch (const CUsageError& error) {
            // Every text starts with an empty one, so without the second condition an unexpected
            // refusal would pass.
            QVERIFY2(error.text.startsWith(refusal) && !refusal.isEmpty(), qPrintable(error.text));
            // The choices follow, each with its number.
            QVERIFY2(error.text.contains(rowFound < 0 ? "\n  3  212/Люкс" : "\n  3  Приём/Слов"), qPrintable(error.text));
        }
    }

    // A subtotal adds up the data rows since the subtotal before it, a total the data rows of its
    // section, and a separator begins a new section. The expected numbers are row indexes from 0.
    void aTotalAddsUpTheRowsOfItsBlockOrSection() {
        CReportTable table;
        table.addColumn("Ключ", 40, CColumnFormat::Text);
        for (const auto& [key, kind] : std::initializer_list<std::pair<const char*, CRowKind>>{
                 {"a1", CRowKind::Data}, {"a2", CRowKind::Data}, {"a", CRowKind::Subtotal},
                 {"b1", CRowKind::Data}, {"b", CRowKind::Subtotal}, {"Итого", CRowKind::Total},
                 {"", CRowKind::Separator}, {"c1", CRowKind::Data}, {"Итого", CRowKind::Total}})
            table.addRow({QString::fromUtf8(key)}, kind);
        // A data row stands for itself.
        QCOMPARE(rowsAddedUp(table, 1), QList<int>{1});
        QCOMPARE(rowsAddedUp(table, 2), (QList<int>{0, 1}));
        QCOMPARE(rowsAddedUp(table, 4), QList<int>{3});
        // The subtotals at 2 and 4 are left out; with them the rows 0, 1 and 3 would be counted
        // twice.
        QCOMPARE(rowsAddedUp(table, 5), (QList<int>{0, 1, 3}));
        // The separator at 6 closes the first section, so this total reaches back to row 7 and no
        // further.
        QCOMPARE(rowsAddedUp(table, 8), QList<int>{7});
        QCOMPARE(sectionOf(table, 8), 1);
    }

    // Pages in the order of the key, each read after the last key of the one before:
    // every telegram once, whatever the page size.
    void pagesReadEveryTelegramOnceInKeyOrder() {
        CTelegramSelection zone205;
        zone205.where(QStringLiteral("r_zone = :zone"), {{QStringLiteral(":zone"), QStringLiteral("205")}});
        // The database itself lists the ids in key order, so the expectation does not depend on
        // the paging under test.
        const QString expected = m_db.value(
            "select group_concat(id order by id) from tlg where r_zone = '205'");
        // The zone has at least the four telegrams of the fixture's day, so the sizes 1 and 2 must
        // go over several pages.
        for (const int pageSize : {1, 2, 5, 100}) {
            QStringList ids;
            QList<int> sizes;
            readTelegramPages(m_connection, zone205, pageSize, [&](const QList<QStringList>& page) {
                sizes << static_cast<int>(page.size());
                for (const QStringList& row : page) ids << row.first();
                return true;
            });
            QCOMPARE(ids.join(','), expected);
            // The joined ids would look the same had everything come in one page, so the page
            // sizes are checked as well.
            QVERIFY(std::all_of(sizes.begin(), sizes.end(), [&](int size) { return size <= pageSize; }));
        }
    }

    void everyFigureIsCheckedAgainstItsTelegrams() {
        const CZoneCounts report;
        const CReportTable table = zoneTable(report);
        QVERIFY(verifyTable(m_connection, report, {}, table).isEmpty());
        // The origin of the total covers the telegrams of both zones, and one count gives both
        // their number and their summed seconds: 2030 + 10 = 2040.
        const CTelegramCount total = countTelegrams(m_connection, report.cellOrigin({}, table, 2, CZoneCounts::Waited).telegrams);
        QCOMPARE(total.rows, 5);
        QCOMPARE(total.figure, 2040);
    }

    void whatDoesNotAddUpIsTold_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("differenceWhy");  // of the difference made of the cell; empty: it agrees
        // With 3 in place of 4 the difference comes to 3 − 1 = 2 while its cell still shows 3, so
        // a second disagreement is expected.
        QTest::newRow("a count") << 0 << int(CZoneCounts::Count) << "3" << "4" << "" << "205 − 212";
        // The difference is made of Count cells, so a wrong sum of seconds leaves it in agreement.
        QTest::newRow("a sum") << 1 << int(CZoneCounts::Waited) << "11" << "10" << "" << "";
        QTest::newRow("a total") << 2 << int(CZoneCounts::Count) << "6" << "5" << "" << "";
        QTest::newRow("a difference") << 0 << int(CZoneCounts::Difference) << "2" << "3" << "205 − 212" << "";
        // The telegrams are still counted when the cell holds a word, so the found figure is 1;
        // the difference fails because one of its terms cannot be read.
        QTest::newRow("no number") << 1 << int(CZoneCounts::Count) << "один" << "1" << "в клетке не число"
                                   << "слагаемое не число";
    }
    void whatDoesNotAddUpIsTold() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, shown);
        QFETCH(QString, found);
        QFETCH(QString, why);
        QFETCH(QString, differenceWhy);
        const CZoneCounts report;
        CReportTable table = zoneTable(report);
        // One cell of an otherwise agreeing table is spoiled, so whatever is reported follows from
        // it.
        table.rows[row][column] = shown;
        QList<CCellDisagreement> problems = verifyTable(m_connection, report, {}, table);
        // A disagreement of the difference that merely follows from the spoiled cell is set aside.
        // When the difference itself was spoiled it stays in the list as the one expected problem.
        const auto difference = std::find_if(problems.begin(), problems.end(), [&](const CCellDisagreement& problem) {
            return problem.column == CZoneCounts::Difference && column != CZoneCounts::Difference;
        });
        QCOMPARE(difference != problems.end(), !differenceWhy.isEmpty());
        if (difference != problems.end()) {
            QCOMPARE(difference->why, differenceWhy);
            // Erasing invalidates the iterator, so its reason is compared first.
            problems.erase(difference);
        }
        QCOMPARE(problems.size(), 1);
        QCOMPARE(problems[0].row, row);
        QCOMPARE(problems[0].column, column);
        QCOMPARE(problems[0].figure, shown);
        QCOMPARE(problems[0].found, found);
        QCOMPARE(problems[0].why, why);
    }

    // A number that opens nothing must say why; a lookup may give a telegram once only.
    void figuresOfUnknownOriginAndDoubledTelegramsAreFaults() {
        CZoneCounts silent;
        silent.explainsLineNumbers = false;
        QList<CCellDisagreement> problems = verifyTable(m_connection, silent, {}, zoneTable(silent));
        // The total's line number is blank and is not reported, which leaves rows 0 and 1.
        QCOMPARE(problems.size(), 2);  // the two line numbers
        QCOMPARE(problems[0].why, QStringLiteral("не сказано, из чего цифра"));

        CZoneCounts doubled;
        // The join condition names no field of the telegram, so each telegram is paired with every
        // zibzone row that matches, and two matching rows give it twice.
        doubled.lookups = QStringLiteral("join zibzone as own on own.ind in ('205', '212')");
        problems = verifyTable(m_connection, doubled, {}, zoneTable(doubled));
        QVERIFY(!problems.isEmpty());
        QCOMPARE(problems[0].why, QStringLiteral("справочник подставил телеграмму не один раз"));
    }
};

// No widgets are used here, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestTelegrams)
#include "test_telegrams.moc"

// The grid as a data tool: copying the selection, the grid's menu, sorting by a
// title, finding a text and filling the window's width, driven by keys and mouse.
#include "core/Settings.h"
#include "tests/support/EditorTesting.h"
#include "tests/support/WindowTesting.h"
#include "widgets/DataGrid.h"
#include "widgets/GridFindBar.h"
#include "widgets/Messages.h"
#include "widgets/MultiLevelHeader.h"
#include "widgets/PickListDelegate.h"
#include "widgets/ReportPanel.h"
#include "widgets/TableModel.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace cks;

namespace {

// Two channels, their subtotal (so the titles select columns instead of sorting) and a footer.
CReportTable channelTable() {
    CReportTable table;
    table.addColumn("Канал", 60, CColumnFormat::Text);
    // The bar parts a group's title from the column's own. Copied text joins the two with a space
    // ("Обмен Принято"), while a saved CSV gives each level a line of its own.
    table.addColumn("Обмен|Принято", 50, CColumnFormat::Integer);
    table.addColumn("Обмен|Передано", 50, CColumnFormat::Integer);
    table.addRow({"205094/01", "7", "1"});
    // The blank last cell is deliberate: a copy of this row has to keep the tab before it, as in
    // "3\t\n".
    table.addRow({"205094/02", "3", ""});
    table.addRow({"205094/00", "10", "1"}, CRowKind::Subtotal);
    table.footer = {"Итого", "10", "1"};
    return table;
}

// A grid of a report table, shown and active, as a window shows one.
struct CShownGrid {
    // Members are destroyed in reverse order, so with the model declared first the grid goes
    // before it and is never left with a pointer to a dead model.
    CTableModel model;
    CDataGrid grid;

    explicit CShownGrid(const CReportTable& table) {
        model.setReportTable(table);
        grid.setModel(&model);
        grid.setFooterTexts(table.footer);
        grid.setColumnWidths(table.widths);
        grid.resize(500, 300);
        grid.show();
        // Keys reach a widget's focus only in an active window, so the grid is activated here;
        // cases that check the focus also wait for that to happen.
        QApplication::setActiveWindow(&grid);
    }
    // The grid stands on this model with no proxy between them, so a row here is the place where
    // it is shown now: after a sort the same numbers name another row's cell.
    QModelIndex cell(int row, int column) const { return model.index(row, column); }
    // In coordinates of the grid's viewport, so mouse events for this point go to the viewport and
    // not to the grid. The cell has to be in sight: for one scrolled away the point lies outside.
    QPoint at(int row, int column) const { return grid.visualRect(cell(row, column)).center(); }
    // Half the section's width keeps the click off the borders, where a press would start a
    // resize. The height is taken near the lower edge, since with two levels of titles a higher
    // point could fall on a group such as "Обмен", which spans two columns.
    QPoint title(int column) const {
        const QHeaderView* header = grid.horizontalHeader();
        return {header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() - 4};
    }
    // A header is a scroll area as well, so its clicks must be sent to its viewport.
    QWidget* titles() const { return grid.horizontalHeader()->viewport(); }
    // What the model holds, top to bottom, in the present order. A delegate's substitute text does
    // not show up here, nor does the footer, which is given to the grid and not to the model.
    QStringList column(int c) const {
        QStringList texts;
        for (int r = 0; r < model.rowCount(); ++r) texts << cell(r, c).data().toString();
        return texts;
    }
    int sumOfWidths() const {
        int sum = 0;
        for (int c = 0; c < model.columnCount(); ++c) sum += grid.columnWidth(c);
        return sum;
    }
};

// Clicks spaced apart, so that two on one place are not a double click.
void click(QWidget* widget, const QPoint& at, Qt::KeyboardModifiers modifiers = {}) {
    // The pause makes every click cost more than a whole double-click interval, so a case with
    // many clicks is slow. Without it the second of two clicks on a title would come as a double
    // click.
    QTest::mouseClick(widget, Qt::LeftButton, modifiers, at, QApplication::doubleClickInterval() + 50);
}

}  // namespace

// Each slot ending in _data fills the table for the slot of the same name, which then runs once
// per row. What the cases share are the sinks set in initTestCase() and the two members they write
// to or read.
class TestGridTool : public QObject {
    Q_OBJECT
    QStringList m_messages;
    // The answer to the question for a file name. The sink reads it at the moment of asking, so a
    // case sets it before choosing the menu's save entry.
    QString m_savePath;

private slots:
    void initTestCase() {
        reporttest::collectMessages(m_messages);
        CMessages::setFileSink([this](QWidget*, const QString&, const QString&) { return m_savePath; });
    }
    // Called before every row of data too, so a check of m_messages sees only what the row itself
    // caused.
    void init() { m_messages.clear(); }
    void cleanupTestCase() {
        // The file sink captures this, so it must be taken away before the test object dies.
        CMessages::setSink({});
        CMessages::setFileSink({});
    }

    // Cells are clicked (Ctrl+click adds one), columns by their titles (Ctrl adds
    // one), everything by Ctrl+A; Ctrl+C copies, the menu copies with titles.
    void copyTheSelection_data() {
        // The points go column first, while at() and cell() take the row first; the test swaps
        // them when it clicks.
        QTest::addColumn<QList<QPoint>>("cells");  // (column, row)
        QTest::addColumn<QList<int>>("titles");
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("withTitles");
        QTest::addColumn<QString>("text");
        const QList<QPoint> none;
        QTest::newRow("one cell, as shown") << QList<QPoint>{{0, 0}} << QList<int>{} << false << false << "Почтамт\n";
        QTest::newRow("a block") << QList<QPoint>{{1, 0}, {2, 0}, {1, 1}, {2, 1}} << QList<int>{} << false << false
                                 << "7\t1\n3\t\n";
        // Only rows and columns with a selected cell are written. Here these are rows 0 and 2 and
        // columns 0 and 2, which gives two lines of two fields; the unselected partners are left
        // blank, and row 1 and column 1 do not appear.
        QTest::newRow("cells apart keep their places")
            << QList<QPoint>{{0, 0}, {2, 2}} << QList<int>{} << false << false << "Почтамт\t\n\t1\n";
        // The two tens at the end are different things: the subtotal row's value, then the
        // footer's.
        QTest::newRow("a whole column: title and footer") << none << QList<int>{1} << false << false
                                                          << "Обмен Принято\n7\n3\n10\n10\n";
        QTest::newRow("two whole columns") << none << QList<int>{1, 2} << false << false
                                           << "Обмен Принято\tОбмен Передано\n7\t1\n3\t\n10\t1\n10\t1\n";
        // Everything selected counts as whole columns, so titles and footer come along unasked.
        // Only the first channel has a name in the delegate; the others are copied as the model
        // has them.
        QTest::newRow("the whole table") << none << QList<int>{} << true << false
                                         << "Канал\tОбмен Принято\tОбмен Передано\n"
                                            "Почтамт\t7\t1\n205094/02\t3\t\n205094/00\t10\t1\nИтого\t10\t1\n";
        // Titles asked for through the menu bring no footer, since the columns are not selected
        // whole.
        QTest::newRow("titles asked for") << QList<QPoint>{{1, 1}, {2, 1}} << QList<int>{} << false << true
                                          << "Обмен Принято\tОбмен Передано\n3\t\n";
    }
    void copyTheSelection() {
        QFETCH(QList<QPoint>, cells);
        QFETCH(QList<int>, titles);
        QFETCH(bool, all);
        QFETCH(bool, withTitles);
        CShownGrid shown(channelTable());
        // The delegate shows "205094/01" as "Почтамт" while the model keeps the code. That tells
        // apart a copy of the shown text, which is expected, from a copy of the stored value.
        CPickListDelegate names(CPickListColumn{{"205094/01"}, {"Почтамт"}});
        shown.grid.setItemDelegateForColumn(0, &names);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.grid));
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QPoint cell = shown.at(cells[i].y(), cells[i].x());
            // The first click goes without Ctrl and starts a new selection; the following ones add
            // to it.
            click(shown.grid.viewport(), cell, i ? Qt::ControlModifier : Qt::NoModifier);
        }
        for (qsizetype i = 0; i < titles.size(); ++i)
            click(shown.titles(), shown.title(titles[i]), i ? Qt::ControlModifier : Qt::NoModifier);
        if (all) QTest::keyClick(&shown.grid, Qt::Key_A, Qt::ControlModifier);
        // A marker in the clipboard: if the copy did nothing, the comparison fails instead of
        // passing on a text left by the row before.
        QApplication::clipboard()->setText("untouched");
        // The menu is opened on cell (1, 1), which belongs to the selection of the one row that
        // asks for titles.
        if (withTitles)
            reporttest::chooseFromContextMenu(shown.grid.viewport(), shown.at(1, 1), "Копировать с заголовками");
        else
            QTest::keyClick(&shown.grid, Qt::Key_C, Qt::ControlModifier);
        QTEST(QApplication::clipboard()->text(), "text");
        QCOMPARE(shown.column(0), QStringList({"205094/01", "205094/02", "205094/00"}));  // a title click sorts none
    }

    // One cell is selected first, to show that Ctrl+Insert, unlike Ctrl+C, pays no heed to the
    // selection.
    void ctrlInsertStillCopiesTheWholeGrid() {
        CShownGrid shown(channelTable());
        QVERIFY(QTest::qWaitForWindowExposed(&shown.grid));
        click(shown.grid.viewport(), shown.at(1, 1));
        QTest::keyClick(&shown.grid, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), shown.grid.toTabSeparated());
        // One line of titles, three rows and the footer make five; the two levels of titles share
        // a single line.
        QCOMPARE(QApplication::clipboard()->text().count('\n'), 5);
    }

    // The values of column "Число" before and after clicks on its title; the kinds
    // of the rows by letters: Data, Subtotal, Total, sEparator.
    void aTitleClickSortsByValue_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("clicks");
        // A row whose "sorted" equals its "values" means a table that refuses to sort, and the
        // test then expects no sort indicator. Data that happen to be in order already would
        // therefore be misread.
        QTest::addColumn<QStringList>("sorted");
        const QString data = "DDDD";
        // Compared as texts these would run "10", "100", "9"; by value 9 comes first, and the
        // blank stands below every number.
        QTest::newRow("numbers as numbers, blanks first")
            << QStringList{"9", "100", "", "10"} << data << 1 << QStringList{"", "9", "10", "100"};
        // The order is turned round as a whole, so the blank moves from the top to the end.
        QTest::newRow("a second click sorts down")
            << QStringList{"9", "100", "", "10"} << data << 2 << QStringList{"100", "10", "9", ""};
        // As texts "01.02.2024" would lead; by date the two days of December 2023 do. The column's
        // format stays Integer here as well, so the format alone does not decide how values are
        // compared.
        QTest::newRow("dates as dates")
            << QStringList{"02.01.2024", "15.12.2023", "01.02.2024", "31.12.2023"} << data << 1
            << QStringList{"15.12.2023", "31.12.2023", "02.01.2024", "01.02.2024"};
        QTest::newRow("texts by the alphabet")
            << QStringList{"Юг", "Алтай", "Волга", "Амур"} << data << 1 << QStringList{"Алтай", "Амур", "Волга", "Юг"};
        // Sorted down, 30 would be the first if it were an ordinary row; as the Total it keeps the
        // last place and only 3, 20 and 7 change theirs.
        QTest::newRow("the total stays last")
            << QStringList{"3", "20", "7", "30"} << "DDDT" << 2
            << QStringList{"20", "7", "3", "30"};
        // 23 sums up the 3 and 20 above it. Sorting would put the 7 between them and part the
        // subtotal from its rows, so the click leaves the order alone.
        QTest::newRow("subtotal blocks keep their order")
            << QStringList{"3", "20", "23", "7"} << "DDSD" << 1
            << QStringList{"3", "20", "23", "7"};
        QTest::newRow("separators keep their order")
            << QStringList{"3", "", "1", "2"} << "DEDD" << 1
            << QStringList{"3", "", "1", "2"};
    }
    void aTitleClickSortsByValue() {
        QFETCH(QStringList, values);
        QFETCH(QString, kinds);
        QFETCH(int, clicks);
        QFETCH(QStringList, sorted);
        // Looking up a letter that is not here does not fail but gives a default CRowKind, so a
        // slip in "kinds" would go unnoticed at this point. Each value also needs a letter of its
        // own.
        const QHash<QChar, CRowKind> kindOf{
            {'D', CRowKind::Data}, {'S', CRowKind::Subtotal}, {'T', CRowKind::Total}, {'E', CRowKind::Separator}};
        CReportTable table;
        table.addColumn("Строка", 50, CColumnFormat::Text);
        table.addColumn("Число", 80, CColumnFormat::Integer);
        // The first column keeps the row's original number, by which the loop at the end finds the
        // value that belonged to it and so sees whether whole rows were moved.
        for (qsizetype r = 0; r < values.size(); ++r) table.addRow({QString::number(r), values[r]}, kindOf[kinds[r]]);
        CShownGrid shown(table);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.grid));
        for (int i = 0; i < clicks; ++i) click(shown.titles(), shown.title(1));
        QCOMPARE(shown.column(1), sorted);
        // Derived from the data: an order that changed means that the table can be sorted, and
        // then the grid has to say so and show the indicator.
        const bool sorts = values != sorted;
        QCOMPARE(shown.grid.sortable(), sorts);
        QCOMPARE(shown.grid.horizontalHeader()->isSortIndicatorShown(), sorts);
        // Each row's other cells go with it.
        for (int r = 0; r < shown.model.rowCount(); ++r)
            QCOMPARE(values.at(shown.cell(r, 0).data().toInt()), shown.cell(r, 1).data().toString());
    }

    void theCurrentCellKeepsItsRowAndANewTableComesInItsOwnOrder() {
        CReportTable table;
        table.addColumn("Число", 80, CColumnFormat::Integer);
        for (const char* value : {"30", "4", "100"}) table.addRow({value});
        CShownGrid shown(table);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.grid));
        click(shown.grid.viewport(), shown.at(2, 0));
        // The click on the title makes its top cell current ("30"), then sorts.
        click(shown.titles(), shown.title(0));
        QCOMPARE(shown.column(0), QStringList({"4", "30", "100"}));
        // "30" was in row 0 when it became current and is in row 1 after the sort; the current
        // cell went with the value instead of staying at its place.
        QCOMPARE(shown.grid.currentIndex(), shown.cell(1, 0));
        QCOMPARE(shown.grid.horizontalHeader()->sortIndicatorSection(), 0);
        QCOMPARE(shown.grid.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

        shown.model.setReportTable(table);  // a new build
        QCOMPARE(shown.column(0), QStringList({"30", "4", "100"}));
        // The new table drops the sort entirely. Were the old state kept, the next click on this
        // title would count as the second one and sort down to 100, 30, 4.
        QVERIFY(!shown.grid.horizontalHeader()->isSortIndicatorShown());
        click(shown.titles(), shown.title(0));  // up again, not down
        QCOMPARE(shown.column(0), QStringList({"4", "30", "100"}));
    }

    void ctrlFFindsATextCellByCell() {
        CReportTable table;
        table.addColumn("Канал", 60, CColumnFormat::Text);
        table.addColumn("Город", 80, CColumnFormat::Text);
        table.addRow({"205094/01", "Тарвин"});
        table.addRow({"205094/02", "Москва"});
        table.addRow({"205094/03", "Мостовская"});
        CShownGrid shown(table);
        // Waiting for exposure is not enough here: hasFocus() is true only in the active window,
        // and the checks below depend on it.
        QVERIFY(QTest::qWaitForWindowActive(&shown.grid));
        shown.grid.setFocus();
        // Makes the top left cell current, which gives the search a known place to start from.
        click(shown.grid.viewport(), shown.at(0, 0));

        QTest::keyClick(&shown.grid, Qt::Key_F, Qt::ControlModifier);
        CGridFindBar* bar = shown.grid.findBar();
        QVERIFY(bar->isVisible());
        auto* text = bar->findChild<QLineEdit*>("findText");
        // Tried repeatedly, as the focus may arrive only after further events have been handled.
        QTRY_VERIFY(text->hasFocus());
        // Matches part of a cell: "Москва" in row 1 and "Мостовская" in row 2, both in column 1.
        // These two are the only stops of the searches that follow.
        editortest::typeKeys(text, "МОС");  // in any case
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(shown.grid.currentIndex(), shown.cell(1, 1));
        QCOMPARE(bar->notice(), QString());
        QTest::keyClick(text, Qt::Key_F3);
        QCOMPARE(shown.grid.currentIndex(), shown.cell(2, 1));
        QTest::keyClick(text, Qt::Key_Return);  // round again from the top
        QCOMPARE(shown.grid.currentIndex(), shown.cell(1, 1));
        // Shift turns the search back. Nothing matches above row 1, so it goes round the top to
        // the last match, in row 2.
        QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(shown.grid.currentIndex(), shown.cell(2, 1));
        // The cell found is selected as well as current, so Ctrl+C would copy it.
        QVERIFY(shown.grid.selectionModel()->isSelected(shown.cell(2, 1)));

        QTest::keyClick(text, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QTRY_VERIFY(shown.grid.hasFocus());
        // The bar is hidden now, yet its text is still in force: from row 2 the search goes round
        // to row 1.
        QTest::keyClick(&shown.grid, Qt::Key_F3);  // the last text, from the grid itself
        QCOMPARE(shown.grid.currentIndex(), shown.cell(1, 1));

        QTest::keyClick(&shown.grid, Qt::Key_F, Qt::ControlModifier);
        editortest::typeKeys(text, "Омск");  // typed over the text before
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(bar->notice(), QStringLiteral("Не найдено"));
        // A search without a result leaves the current cell where it was.
        QCOMPARE(shown.grid.currentIndex(), shown.cell(1, 1));
        // Typing alone clears the notice; Return has not been pressed for this text.
        editortest::typeKeys(text, "ая");
        QCOMPARE(bar->notice(), QString());  // a new text, not yet looked for
    }

    // The open find bar takes room below the rows and the footer: no cell, title
    // or footer is under it, and a cell found in the last row is in sight above it.
    void theFindBarCoversNoCell() {
        CReportTable table = channelTable();
        // With the three rows of channelTable() this makes 43, far more than 300 pixels can show,
        // so the last one has to be scrolled to.
        for (int r = 0; r < 40; ++r) table.addRow({QString("20509%1/01").arg(r), "1", "2"});
        table.rows.last()[0] = "Искомый";
        CShownGrid shown(table);
        QVERIFY(QTest::qWaitForWindowActive(&shown.grid));
        shown.grid.setFocus();
        // Taken before the bar opens, to be compared both with the height beside the open bar and
        // with the one after it closes.
        const int rowsHeight = shown.grid.viewport()->height();
        QTest::keyClick(&shown.grid, Qt::Key_F, Qt::ControlModifier);
        CGridFindBar* bar = shown.grid.findBar();
        QTRY_VERIFY(bar->isVisible());
        auto* footer = shown.grid.findChild<QWidget*>("footer");
        const QRect barArea = bar->geometry();
        QVERIFY(shown.grid.rect().contains(barArea));
        // The rectangles are compared in the grid's own coordinates. Each check names the class of
        // the widget covered, since the loop alone would not tell which of the three failed.
        for (const QWidget* covered : std::initializer_list<const QWidget*>{
                 shown.grid.viewport(), shown.grid.horizontalHeader(), footer})
            QVERIFY2(!barArea.intersects(covered->geometry()), covered->metaObject()->className());
        QVERIFY(shown.grid.viewport()->height() < rowsHeight);
        // As wide as the rows, so that its text and notice have room.
        QCOMPARE(barArea.right(), shown.grid.viewport()->geometry().right());

        auto* text = bar->findChild<QLineEdit*>("findText");
        editortest::typeKeys(text, "Искомый");
        QTest::keyClick(text, Qt::Key_Return);
        const QModelIndex found = shown.grid.currentIndex();
        QCOMPARE(found, shown.cell(int(table.rows.size()) - 1, 0));
        // The whole rectangle of the cell has to be inside the viewport, so a last row cut off by
        // the bar would fail.
        QVERIFY(shown.grid.viewport()->rect().contains(shown.grid.visualRect(found)));

        QTest::keyClick(text, Qt::Key_Escape);
        QTRY_COMPARE(shown.grid.viewport()->height(), rowsHeight);  // the rows take the room back
    }

    // chooseFromContextMenu() returns the entries it met, with those that are disabled in
    // parentheses. Nothing is selected at first, so both ways of copying are disabled, while
    // saving and finding need no selection.
    void theMenuCopiesAndRunsTheWindowsExport() {
        CShownGrid shown(channelTable());
        QVERIFY(QTest::qWaitForWindowExposed(&shown.grid));
        const QStringList plain{"(Копировать)", "(Копировать с заголовками)", "Сохранить как CSV…", "Найти…"};
        QCOMPARE(reporttest::chooseFromContextMenu(shown.grid.viewport(), shown.at(0, 0), QString()), plain);

        QPushButton exportButton("Печатать");
        // The export entry follows the button's state: disabled here, it is listed in parentheses
        // and choosing it presses nothing.
        exportButton.setEnabled(false);
        QSignalSpy exported(&exportButton, &QPushButton::clicked);
        shown.grid.setExportButton(&exportButton);
        // A selected cell enables the two copying entries in the next list.
        click(shown.grid.viewport(), shown.at(0, 1));
        // The same menu on the titles.
        QCOMPARE(reporttest::chooseFromContextMenu(shown.titles(), shown.title(1), "Экспорт в Calc"),
                 QStringList({"Копировать", "Копировать с заголовками", "Сохранить как CSV…", "Найти…",
                              "(Экспорт в Calc)"}));
        QCOMPARE(exported.count(), 0);
        // The same menu, opened anew, picks up the button's changed state, and the entry now
        // clicks the button exactly once.
        exportButton.setEnabled(true);
        reporttest::chooseFromContextMenu(shown.grid.viewport(), shown.at(0, 0), "Экспорт в Calc");
        QCOMPARE(exported.count(), 1);

        QApplication::clipboard()->clear();
        reporttest::chooseFromContextMenu(shown.grid.viewport(), shown.at(0, 1), "Копировать");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("7\n"));
        reporttest::chooseFromContextMenu(shown.grid.viewport(), shown.at(0, 1), "Найти…");
        QVERIFY(shown.grid.findBar()->isVisible());
        QVERIFY(m_messages.isEmpty());
    }

    // The grid as shown, in its sorted order, as a spreadsheet of the user's locale
    // opens it by a double-click: UTF-8 with a byte order mark, the locale's list
    // separator, its decimal point in the numbers with a fraction and nowhere else,
    // fields quoted as RFC 4180 has it with that separator.
    void saveAsCsv_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        // The rows come sorted by "Принято": 0, 3, 7. "-0.5" and "33.3" get a comma, while the
        // date, "1.2.3" and "10:05" are left alone. "Обмен" stands once, over the first of its
        // columns, and a title without a group has a blank below it.
        QTest::newRow("Russian: semicolons and decimal commas")
            << QLocale(QLocale::Russian, QLocale::Russia)
            << QStringLiteral("Канал;Обмен;;Доля\r\n"
                              ";Принято;Передано;\r\n"
                              "15.08.2024, 12.5%;0;1.2.3;10:05\r\n"
                              "205094/02;3;;-0,5\r\n"
                              "\"Тверь; \"\"Почтамт\"\"\";7;1;33,3\r\n"
                              "Итого;10;1;100,0\r\n");
        // With the comma as separator the field "15.08.2024, 12.5%" needs quotes, which it did
        // without before. The Тверь field is quoted in both locales, because it contains quotes
        // itself; they are doubled.
        QTest::newRow("English: commas and decimal points")
            << QLocale(QLocale::English, QLocale::UnitedStates)
            << QStringLiteral("Канал,Обмен,,Доля\r\n"
                              ",Принято,Передано,\r\n"
                              "\"15.08.2024, 12.5%\",0,1.2.3,10:05\r\n"
                              "205094/02,3,,-0.5\r\n"
                              "\"Тверь; \"\"Почтамт\"\"\",7,1,33.3\r\n"
                              "Итого,10,1,100.0\r\n");
    }
    void saveAsCsv() {
        QFETCH(QLocale, locale);
        CReportTable table;
        table.addColumn("Канал", 60, CColumnFormat::Text);
        table.addColumn("Обмен|Принято", 50, CColumnFormat::Integer);
        table.addColumn("Обмен|Передано", 50, CColumnFormat::Integer);
        table.addColumn("Доля", 50, CColumnFormat::Integer);
        table.addRow({"Тверь; \"Почтамт\"", "7", "1", "33.3"});
        table.addRow({"205094/02", "3", "", "-0.5"});
        table.addRow({"15.08.2024, 12.5%", "0", "1.2.3", "10:05"});  // texts that only look like numbers
        table.footer = {"Итого", "10", "1", "100.0"};
        CShownGrid shown(table);
        // The locale is set on the grid, so the result does not depend on that of the machine.
        shown.grid.setLocale(locale);
        QVERIFY(QTest::qWaitForWindowExposed(&shown.grid));
        // The table has no subtotal, so the click sorts: the rows were added as 7, 3, 0 and must
        // be saved as 0, 3, 7, with the footer still at the end.
        click(shown.titles(), shown.title(1));
        QTemporaryDir folder;
        m_savePath = folder.filePath("каналы.csv");
        reporttest::chooseFromContextMenu(shown.grid.viewport(), shown.at(0, 0), "Сохранить как CSV…");
        QFile saved(m_savePath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // The three bytes are the UTF-8 byte order mark; on failure the first eight bytes are
        // printed in hex. The comparison after it skips the mark.
        QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), bytes.left(8).toHex().constData());
        QTEST(QString::fromUtf8(bytes.mid(3)), "text");
        QVERIFY(m_messages.isEmpty());

        // The folder "нет" was never made. Saving does not create it but reports the failure, in a
        // message that names the path.
        m_savePath = folder.filePath("нет/каналы.csv");
        reporttest::chooseFromContextMenu(shown.grid.viewport(), shown.at(0, 0), "Сохранить как CSV…");
        QCOMPARE(m_messages, QStringList{"Ошибка: Файл не записан: " + m_savePath + ": нет такой папки"});
        m_savePath.clear();  // a cancelled question writes nothing and says nothing
        reporttest::chooseFromContextMenu(shown.grid.viewport(), shown.at(0, 0), "Сохранить как CSV…");
        QCOMPARE(m_messages.size(), 1);
    }

    // A save dialog starts in a folder that is there, named by its absolute path:
    // the one last saved to, else the documents folder, else the home folder.
    void theFolderASaveDialogStartsIn_data() {
        QTest::addColumn<bool>("lastUsedThere");
        QTest::addColumn<bool>("documentsThere");
        // A key into the test's table of folders and not a path, since the paths depend on a
        // temporary folder that exists only while the test runs.
        QTest::addColumn<QString>("start");
        QTest::newRow("the folder last used") << true << true << "last";
        QTest::newRow("the last one is gone: the documents") << false << true << "documents";
        QTest::newRow("no documents folder: the home folder") << false << false << "home";
        QTest::newRow("the last one, also without documents") << true << false << "last";
    }
    void theFolderASaveDialogStartsIn() {
        QFETCH(bool, lastUsedThere);
        QFETCH(bool, documentsThere);
        QTemporaryDir root;
        const QDir top(root.path());
        const QString home = top.filePath("home"), documents = top.filePath("home/Документы"),
                      last = top.filePath("отчёты");
        QVERIFY(top.mkpath(home));
        // The path is passed on below whether or not its folder was made, so the choice has to
        // rest on what exists on the disk.
        if (documentsThere) QVERIFY(top.mkpath(documents));
        if (lastUsedThere) QVERIFY(top.mkpath(last));
        const QHash<QString, QString> folders{{"last", last}, {"documents", documents}, {"home", home}};
        // A relative home (an odd HOME) is made absolute too.
        const QString relativeHome = QDir::current().relativeFilePath(home);
        QFETCH(QString, start);
        const QString folder = saveDialogFolder(last, documents, relativeHome);
        // Compared as plain text, so the steps up in the relative home must be resolved: the
        // result has to read exactly as the absolute path does.
        QCOMPARE(folder, folders[start]);
        QVERIFY(QDir::isAbsolutePath(folder));
    }

    // The dialog offers the window's name in that folder, and the next one starts
    // where the user saved, also in the next run (the settings file keeps it).
    void aSaveDialogStartsWhereTheLastSaveWent() {
        CShownGrid shown(channelTable());
        QVERIFY(QTest::qWaitForWindowExposed(&shown.grid));
        // The colon does not go into the file name: the offer reads "Обмен- по каналам.csv".
        shown.grid.setWindowTitle("Обмен: по каналам");
        QTemporaryDir folder;
        QStringList offered;
        // Replaces the shared sink for this case, to record what is offered and to answer with a
        // name other than the one suggested.
        CMessages::setFileSink([&](QWidget*, const QString&, const QString& suggested) {
            offered << suggested;
            return folder.filePath("выбранный.csv");
        });
        // Forgets the folder kept by earlier saves, so the first offer is not shaped by other
        // cases.
        CAppSettings::saveLastSaveFolder(QString());
        reporttest::chooseFromContextMenu(shown.grid.viewport(), shown.at(0, 0), "Сохранить как CSV…");
        reporttest::chooseFromContextMenu(shown.grid.viewport(), shown.at(0, 0), "Сохранить как CSV…");
        // Put back before the first comparison: a failing one leaves the function at once, and the
        // sink above would remain with references to locals that are gone.
        CMessages::setFileSink([this](QWidget*, const QString&, const QString&) { return m_savePath; });
        QCOMPARE(offered.size(), 2);
        const QFileInfo first(offered[0]);
        // Which folder comes first depends on the machine, so it is only required to be absolute
        // and to exist.
        QVERIFY2(first.isAbsolute() && first.dir().exists(), qPrintable(offered[0]));
        QCOMPARE(first.fileName(), QStringLiteral("Обмен- по каналам.csv"));
        // The folder is the one the user chose, but the name is made from the window's title again
        // and not from "выбранный.csv".
        QCOMPARE(offered[1], folder.filePath("Обмен- по каналам.csv"));
        QCOMPARE(CAppSettings::lastSaveFolder(), folder.path());
        QVERIFY(m_messages.isEmpty());
    }

    // Columns narrower than the window are widened in proportion to fill it, and
    // come back to their own widths when it is narrower than they are.
    void aGridFillsItsWindow() {
        // Declared before the window, so it outlives the grid that shows it.
        CTableModel model;
        QList<QStringList> rows(200, QStringList{"205094/01", "7", "1"});  // a vertical scroll bar takes its part
        model.setTable({"Канал", "Принято", "Передано"}, rows);
        auto* panel = new CReportPanel;
        panel->addButton("Сформировать");
        auto* grid = new CDataGrid;
        grid->setModel(&model);
        grid->setColumnWidths({64, 32, 32});
        const std::unique_ptr<QWidget> window(reportLayout(panel, grid));
        window->resize(1000, 400);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        const auto sum = [&] { return grid->columnWidth(0) + grid->columnWidth(1) + grid->columnWidth(2); };
        // The widths are settled while events are handled after showing, hence the repeated tries.
        // The measure is the viewport, which is the window less the vertical scroll bar and the
        // frames.
        QTRY_COMPARE(sum(), grid->viewport()->width());
        // Makes sure that the columns really grew; a narrow viewport could equal the sum of the
        // widths without any filling.
        QVERIFY(grid->viewport()->width() > 900);
        QVERIFY(grid->horizontalScrollBar()->maximum() == 0);
        // The widths given were 64 and 32, so the first column stays twice as wide as the second;
        // two pixels are allowed for rounding.
        QVERIFY(qAbs(grid->columnWidth(0) - 2 * grid->columnWidth(1)) <= 2);

        // Narrower than the columns' own widths together, so they stop shrinking there and the
        // horizontal scroll bar takes over.
        window->resize(120, 400);
        QTRY_COMPARE(grid->columnWidth(1), grid->ownWidth(1));
        QCOMPARE(grid->columnWidth(0), grid->ownWidth(0));
        QVERIFY(grid->horizontalScrollBar()->maximum() > 0);

        grid->setColumnWidth(2, 200);  // dragged wider: its own from now on
        window->resize(1000, 400);
        QTRY_COMPARE(sum(), grid->viewport()->width());
        // Filling changes the shown width only: the own width is still the 200 set above, though
        // the column is now drawn wider.
        QCOMPARE(grid->ownWidth(2), 200);
        // The space is shared by the new own widths, so the third column now outgrows the first,
        // which had been twice its width.
        QVERIFY(grid->columnWidth(2) > grid->columnWidth(0));
    }
};

QTEST_MAIN(TestGridTool)
#include "test_gridtool.moc"

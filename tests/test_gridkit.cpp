/*
 * Tests the widgets that show and edit tables: the grid with its levelled titles, fixed key
 * column, footer and copying as text, the editors for codes and dates, and the panel that lays out
 * a report's inputs. The tests need no database and share nothing but a constant list of titles,
 * so they can run in any order. Widgets are put on screen where geometry, focus or visibility is
 * measured, because those settle only once a window is exposed.
 */
#include "reports/daily/logic/PlanStatReport.h"
#include "widgets/DataGrid.h"
#include "widgets/KeyCombo.h"
#include "widgets/MultiLevelHeader.h"
#include "widgets/NullableDateEdit.h"
#include "widgets/PickListDelegate.h"
#include "widgets/ReportPanel.h"
#include "widgets/TableModel.h"

#include <QElapsedTimer>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QVBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

using namespace cks;

namespace {

// A bar separates the levels of a title, and neighbours with the same first part form a group:
// columns 1 to 3 share one, 4 to 14 the next. The cases of titleBands_data() refer to these
// positions, so inserting a title shifts them.
const QStringList kExchangeTitles{
    "Дата", "Обмен ЦКС|Передача", "Обмен ЦКС|Прием", "Обмен ЦКС|Всего", "Исходящий обмен|АТ всего",
    "Исходящий обмен|АТ платн", "Исходящий обмен|АТ МЖД", "Исходящий обмен|ГМС", "Исходящий обмен|Телефон",
    "Исходящий обмен|СХМ", "Исходящий обмен|Крипт", "Исходящий обмен|Переговоры", "Исходящий обмен|Всего платн",
    "Исходящий обмен|СЛЖ", "Исходящий обмен|Всего", "Входящий обмен|АТ", "Входящий обмен|ГМС",
    "Входящий обмен|МТС", "Входящий обмен|Всего", "Исходящий ГТС ", "Исходящий МТС", "Транзит|Всего",
    "Транзит|МЖД", "Замедление"};

// "text@first-last/topLevel-bottomLevel" for each band, so a mismatch prints readably.
QStringList describe(const QList<CMultiLevelHeader::Band>& bands) {
    // Levels count from 0 at the top, so "Дата@0-0/0-1" is a title over one column that fills both
    // rows of the header.
    QStringList out;
    for (const auto& b : bands)
        out << QString("%1@%2-%3/%4-%5").arg(b.text).arg(b.firstVisual).arg(b.lastVisual).arg(b.firstLevel).arg(b.lastLevel);
    return out;
}

// Every cell holds its own running number, r * columns + c, so a value tells where it came from:
// with 3 columns, row 2 and column 1 hold 7.
QList<QStringList> numberedRows(int rows, int columns) {
    QList<QStringList> table;
    // Reserved in advance because copyIsFast() asks for 100000 rows.
    table.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c) row << QString::number(r * columns + c);
        table << row;
    }
    return table;
}

}  // namespace

class TestGridKit : public QObject {
    Q_OBJECT
private slots:
    void tableModel() {
        CTableModel model;
        // Set before there are any columns; the check at the end shows that it outlives the reset
        // made by setTable().
        model.setAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setTable({"Канал", "Обмен|Принято"}, {{"205094/01", "7"}, {"205094/02"}});
        // One reset for titles and rows together, so a view never sees new titles over old rows.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 2);
        // The model hands out the title whole; splitting it at the bar is left to the header.
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Обмен|Принято"));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("7"));
        QCOMPARE(model.index(1, 1).data().toString(), QString());  // short row
        QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(model.index(1, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    }

    void widthsOfTheClassicFontFitAWideReportOnAScreen() {
        const CReportTable layout = CPlanStatReport().layout({});
        CTableModel model;
        model.setReportTable(layout);
        CDataGrid grid;
        grid.setModel(&model);
        grid.setColumnWidths(layout.widths);
        int total = 0;
        for (int c = 0; c < layout.columnCount(); ++c) total += grid.columnWidth(c);
        // The room needed is the columns, the frame on both sides and the vertical scroll bar. The
        // bar's size hint is used because the grid is never shown here and has no laid-out bar to
        // measure.
        QVERIFY2(total + 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width() <= 1280,
                 qPrintable(QString::number(total)));
        QCOMPARE(grid.columnWidth(7), 34);  // "ГМС" as drawn for the classic font
    }

    void columnsWidenForTextsThatWouldBeCut() {
        CReportTable table;
        table.addColumn("Канал", 64, CColumnFormat::Text);
        table.addColumn("Вход", 40, CColumnFormat::Integer);
        table.addColumn("К", 40, CColumnFormat::Integer);
        table.addColumn("Дата", 60, CColumnFormat::Date);
        table.addColumn("Продолжительность", 40, CColumnFormat::Text);  // a title of one long word
        table.addColumn("Скорость (БОД)", 40, CColumnFormat::Integer);  // one line of title: no room to wrap
        // Four cells for six columns: the last two have nothing but their titles to widen for.
        table.addRow({"205094/01", "12", "1", "01.11.2026"});
        table.addRow({"Итого", "1234567", "1", "30.11.2026"}, CRowKind::Total);
        CTableModel model;
        model.setReportTable(table);
        CDataGrid grid;
        grid.setModel(&model);
        grid.setColumnWidths(table.widths);
        // The third column has only "1" in its rows, so this footer text is the one thing that can
        // widen it.
        grid.setFooterTexts({"", "", "12345678"});
        // Comes after the widths and the footer, since the given widths are the starting point and
        // the footer text is among those measured.
        grid.fitColumnsToContents();
        // Total rows are measured in bold, which takes more room than the grid's normal font.
        QFont bold = grid.font();
        bold.setBold(true);
        QVERIFY(grid.columnWidth(1) > QFontMetrics(bold).horizontalAdvance("1234567"));  // a total row
        QVERIFY(grid.columnWidth(2) > grid.fontMetrics().horizontalAdvance("12345678"));  // the footer
        QCOMPARE(grid.columnWidth(0), 64);  // what fits keeps its width
        QVERIFY(grid.columnWidth(4) > grid.horizontalHeader()->fontMetrics().horizontalAdvance("Продолжительность"));
        QVERIFY(grid.columnWidth(5) > grid.horizontalHeader()->fontMetrics().horizontalAdvance("Скорость (БОД)"));
        // Nothing is painted cut: every cell's text fits as the delegate lays it out.
        for (int r = 0; r < model.rowCount(); ++r)
            for (int c = 0; c < model.columnCount(); ++c)
                QVERIFY(grid.sizeHintForIndex(model.index(r, c)).width() <= grid.columnWidth(c));
    }

    void theKeyColumnStaysWhenScrollingSideways() {
        CTableModel model;
        QStringList titles{"Канал"};
        // Titles of two levels make the header taller, so the copy of the key column has to match
        // that height although its own title has one level.
        for (int c = 1; c < 30; ++c) titles << "Счёт|" + QString::number(c);
        model.setTable(titles, numberedRows(50, 30));
        CDataGrid grid;
        grid.setModel(&model);
        // Too small for 30 columns and 50 rows, so there is something to scroll both ways.
        grid.resize(400, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QVERIFY(!grid.frozenColumn()->isVisible());  // nothing scrolled, nothing to keep
        grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
        // Polls while events are processed, as the copy may appear only after the scrolling has
        // been handled.
        QTRY_VERIFY(grid.frozenColumn()->isVisible());
        QTableView* key = grid.frozenColumn();
        QCOMPARE(key->geometry().left(), grid.viewport()->geometry().left());
        QCOMPARE(key->columnWidth(0), grid.columnWidth(0));
        // The copy is a view with the other columns hidden, laid over the left edge of the grid.
        QVERIFY(key->isColumnHidden(1));
        QCOMPARE(key->horizontalHeader()->height(), grid.horizontalHeader()->height());
        // Nothing of the grid's own lies over the copy: its title is what one sees there.
        const QPoint title = key->mapTo(&grid, key->horizontalHeader()->geometry().center());
        // childAt() returns the topmost child at the point, here the viewport inside a header, and
        // its parent tells whose header it is. If the grid's own header lay on top, the parent
        // would be that one.
        QCOMPARE(grid.childAt(title)->parentWidget(), key->horizontalHeader());
        grid.verticalScrollBar()->setValue(10);  // rows scroll together
        QCOMPARE(key->verticalScrollBar()->value(), 10);
        // The two views must show the same row at the same height. The grid is probed just right
        // of the copy, where its own cells are in sight.
        QCOMPARE(key->indexAt(QPoint(2, 2)).row(), grid.indexAt(QPoint(key->width() + 2, 2)).row());
        grid.horizontalScrollBar()->setValue(0);
        QVERIFY(!grid.frozenColumn()->isVisible());
    }

    void aPickListColumnShowsNamesAndStoresCodes() {
        QStandardItemModel model(2, 1);
        model.setData(model.index(0, 0), "2");
        model.setData(model.index(1, 0), "9");  // a code without a name
        // Codes and names are matched by position: "1" is "Север" and "2" is "Юг".
        CPickListColumn groups{{"1", "2"}, {"Север", "Юг"}};
        CPickListDelegate delegate(groups);
        QCOMPARE(delegate.displayText(model.index(0, 0).data(), QLocale()), QStringLiteral("Юг"));
        // An unknown code is shown as it is, so the user sees what is stored instead of a blank.
        QCOMPARE(delegate.displayText(model.index(1, 0).data(), QLocale()), QStringLiteral("9"));
        QWidget parent;
        // The editor belongs to the parent widget, which deletes it at the end of the test.
        QWidget* editor = delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0));
        delegate.setEditorData(editor, model.index(0, 0));
        auto* box = qobject_cast<CKeyComboBox*>(editor);
        QCOMPARE(box->currentText(), QStringLiteral("Юг"));
        box->setCurrentIndex(0);
        // What goes back to the model is the code of the chosen name, "1" for "Север", not the
        // text shown in the box.
        delegate.setModelData(editor, &model, model.index(0, 0));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1"));
    }

    void aDateEditThatMayHoldNoDate() {
        CNullableDateEdit edit;
        QVERIFY(edit.nullableDate().isNull());
        // Trimmed because a blank shown in place of a date may consist of spaces.
        QCOMPARE(edit.text().trimmed(), QString());
        edit.setNullableDate(QDate(2024, 8, 30));
        QCOMPARE(edit.nullableDate(), QDate(2024, 8, 30));
        QCOMPARE(edit.text(), QStringLiteral("30.08.2024"));
        // Delete empties the whole field, not just the section under the cursor.
        QTest::keyClick(&edit, Qt::Key_Delete);
        QVERIFY(edit.nullableDate().isNull());
    }

    // A year typed wrong ("2202") is refused, not taken as a date of an empty report.
    void aDateEditTakesOnlyTheYearsOfReports() {
        CReportPanel panel;
        QDateEdit* edit = panel.addDate(QDate(2026, 11, 30));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        edit->setFocus();
        // With the year section selected, the digits typed next replace the year and leave day and
        // month alone.
        edit->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(edit, QStringLiteral("2202"));
        // Leaving the field ends the editing, so the date is read after the editor has settled on
        // a value.
        QTest::keyClick(edit, Qt::Key_Tab);
        // Only the limits are checked, from 1990 to next year, because what the editor makes of
        // the refused digits does not matter here.
        QVERIFY2(edit->date().year() >= 1990 && edit->date().year() <= QDate::currentDate().year() + 1,
                 qPrintable(edit->date().toString()));
        // A date set by code is held to the same limit: the day before the first allowed one
        // becomes 1 January 1990.
        edit->setDate(QDate(1989, 12, 31));
        QCOMPARE(edit->date(), QDate(1990, 1, 1));
        CNullableDateEdit nullable;
        // The earliest date allowed must remain a date. If it also served as the mark for an empty
        // field, it would come back as null.
        nullable.setNullableDate(QDate(1990, 1, 1));
        QCOMPARE(nullable.nullableDate(), QDate(1990, 1, 1));
    }

    void reportPanelGoesOnInANewLineWhenNarrow() {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto& panel = *new CReportPanel;
        // The layout makes the panel a child of the window, which then deletes it; no delete is
        // needed for the reference.
        layout->addWidget(&panel);
        // The stretch takes the spare height. Without it the panel could be pulled taller by the
        // window, and its height would say nothing about the number of lines.
        layout->addStretch(1);
        auto* status = new QLabel(QStringLiteral("Формирование отчёта… 0.4 с"));
        // Added before the inputs on purpose: a trailing widget must still end up to the right of
        // them.
        panel.addTrailing(status);
        panel.addLabel(QStringLiteral("Обмен телеграмм за"));
        QList<QWidget*> inputs{panel.addDate(QDate(2026, 11, 1)), panel.addCheckBox(QString(), false),
                               panel.addDate(QDate(2026, 11, 30)), panel.addButton(QStringLiteral("Сформировать")),
                               panel.addButton(QStringLiteral("Печатать")),
                               panel.addCheckBox(QStringLiteral("Суммировать"), true)};
        window.resize(1200, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int oneLine = panel.height();
        QVERIFY(inputs.last()->geometry().right() < status->geometry().left());  // inputs first
        // Widgets of different heights are centred on the line, and halving an odd difference can
        // shift a centre by one pixel.
        QVERIFY(qAbs(status->geometry().center().y() - inputs.first()->geometry().center().y()) <= 1);

        window.resize(420, 200);  // narrower than the panel's line
        QTRY_VERIFY(panel.height() > oneLine);
        for (QWidget* w : inputs + QList<QWidget*>{status}) {
            // Wrapping must not squeeze anything: every input and the status keep at least their
            // preferred width and stay inside the panel.
            QVERIFY2(w->width() >= w->sizeHint().width(), qPrintable(w->metaObject()->className()));
            QVERIFY(panel.rect().contains(w->geometry()));
        }
    }

    void titleBands_data() {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("hiddenColumn");
        QTest::addColumn<int>("visual");
        QTest::addColumn<QStringList>("bands");
        // Stands for no hidden column; titleBands() hides one only when the index is 0 or more.
        const int none = -1;
        QTest::newRow("one level spans both rows") << kExchangeTitles << none << 0 << QStringList{"Дата@0-0/0-1"};
        QTest::newRow("first of a group")
            << kExchangeTitles << none << 1 << QStringList{"Обмен ЦКС@1-3/0-0", "Передача@1-1/1-1"};
        QTest::newRow("last of a group")
            << kExchangeTitles << none << 3 << QStringList{"Обмен ЦКС@1-3/0-0", "Всего@3-3/1-1"};
        QTest::newRow("long group")
            << kExchangeTitles << none << 8 << QStringList{"Исходящий обмен@4-14/0-0", "Телефон@8-8/1-1"};
        QTest::newRow("next group starts apart")
            << kExchangeTitles << none << 15 << QStringList{"Входящий обмен@15-18/0-0", "АТ@15-15/1-1"};
        // The space at the end of the title is kept in the band's text.
        QTest::newRow("single between groups")
            << kExchangeTitles << none << 19 << QStringList{"Исходящий ГТС @19-19/0-1"};
        QTest::newRow("last column") << kExchangeTitles << none << 23 << QStringList{"Замедление@23-23/0-1"};
        // Only group titles merge. Two columns with the same full title share the band "A", but
        // each keeps an "X" of its own.
        QTest::newRow("equal column titles stay apart")
            << QStringList{"A|X", "A|X"} << none << 1 << QStringList{"A@0-1/0-0", "X@1-1/1-1"};
        // The group "B" ends where the second level changes to "D", although "A" goes on above
        // both.
        QTest::newRow("three levels")
            << QStringList{"A|B|c1", "A|B|c2", "A|D|c3", "E"} << none << 1
            << QStringList{"A@0-2/0-0", "B@0-1/1-1", "c2@1-1/2-2"};
        // A title with fewer levels than the deepest one reaches down to the bottom, so "E" fills
        // levels 0 to 2.
        QTest::newRow("short title under three levels")
            << QStringList{"A|B|c1", "A|B|c2", "A|D|c3", "E"} << none << 3 << QStringList{"E@3-3/0-2"};
        // In the first title "B" is the column itself, in the second a group over "C". They do not
        // merge, and the column's "B" fills levels 1 and 2.
        QTest::newRow("a column title is not a group title")
            << QStringList{"A|B", "A|B|C"} << none << 0 << QStringList{"A@0-1/0-0", "B@0-0/1-2"};
        // The hidden "H" is skipped when neighbours are compared, so "G" runs on from 0 to 2
        // across its place.
        QTest::newRow("hidden column between a group")
            << QStringList{"G|a", "H|b", "G|c"} << 1 << 0 << QStringList{"G@0-2/0-0", "a@0-0/1-1"};
    }
    void titleBands() {
        QFETCH(QStringList, titles);
        QFETCH(int, hiddenColumn);
        QFETCH(int, visual);
        CTableModel model;
        // The bands come from the titles alone, so no rows are needed.
        model.setTable(titles, {});
        CDataGrid grid;
        grid.setModel(&model);
        if (hiddenColumn >= 0) grid.setColumnHidden(hiddenColumn, true);
        QTEST(describe(grid.titleHeader()->bandsAt(visual)), "bands");
    }

    void bandsFollowMovedColumns() {
        CTableModel model;
        model.setTable({"G|a", "H|b", "G|c"}, {});
        CDataGrid grid;
        grid.setModel(&model);
        // Moves the section at visual place 2 to place 1, giving the order a, c, b. Bands are
        // asked for by visual place, so the two "G" columns, apart until now, have to join.
        grid.horizontalHeader()->moveSection(2, 1);  // "G|c" next to "G|a"
        QCOMPARE(describe(grid.titleHeader()->bandsAt(1)), (QStringList{"G@0-1/0-0", "c@1-1/1-1"}));
        QCOMPARE(describe(grid.titleHeader()->bandsAt(2)), (QStringList{"H@2-2/0-0", "b@2-2/1-1"}));
    }

    void headerHeightFollowsLevels() {
        // A standard model, so the levelled titles are shown not to depend on CTableModel.
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({"Канал", "Принято"});
        CDataGrid grid;
        grid.setModel(&model);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int oneLevel = grid.horizontalHeader()->height();
        QVERIFY(oneLevel > 0);

        // The titles change while the grid is on screen, and the header has to take its new height
        // without being set up again.
        model.setHorizontalHeaderLabels({"Канал", "Обмен|Принято"});
        QCOMPARE(grid.horizontalHeader()->height(), 2 * oneLevel);
        // bottom() of a rectangle is its last pixel row, so the data area begins one below it.
        QCOMPARE(grid.viewport()->geometry().top(), grid.horizontalHeader()->geometry().bottom() + 1);
    }

    void footerTakesRowBelowData() {
        CTableModel model;
        model.setTable({"Канал", "Принято"}, numberedRows(200, 2));
        CDataGrid grid;
        grid.setModel(&model);
        grid.resize(300, 240);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The height without a footer, to which the grid must return once the footer is removed.
        const int dataHeight = grid.viewport()->height();
        auto* footer = grid.findChild<QWidget*>("footer");
        QVERIFY(footer);
        QVERIFY(!footer->isVisible());

        // The texts are shown as given; the grid does not add up the column, whose odd numbers
        // from 1 to 399 would make 40000.
        grid.setFooterTexts({"Итого", "19900"});
        QCOMPARE(grid.footerTexts(), (QStringList{"Итого", "19900"}));
        QTRY_VERIFY(footer->isVisible());
        const int rowHeight = grid.verticalHeader()->defaultSectionSize();
        // The footer takes exactly one row's height from the data area, and does not cover it.
        QCOMPARE(grid.viewport()->height(), dataHeight - rowHeight);
        QCOMPARE(footer->geometry().top(), grid.viewport()->geometry().bottom() + 1);
        QCOMPARE(footer->height(), rowHeight);
        // The footer lies above the horizontal scroll bar; the position of the bar matters only
        // while it is visible.
        QVERIFY(footer->geometry().bottom() < grid.horizontalScrollBar()->geometry().top() ||
                !grid.horizontalScrollBar()->isVisible());

        // The last row must not end up behind the footer.
        grid.scrollToBottom();
        // The rectangle is in viewport coordinates, so it can be compared with the viewport's own
        // rect() directly.
        const QRect lastRow = grid.visualRect(model.index(model.rowCount() - 1, 0));
        QVERIFY2(grid.viewport()->rect().contains(lastRow), "last row hidden below the data area");

        grid.setFooterTexts({});
        QVERIFY(grid.footerTexts().isEmpty());
        QTRY_VERIFY(!footer->isVisible());
        QCOMPARE(grid.viewport()->height(), dataHeight);
    }

    void columnWidths() {
        CTableModel model;
        model.setTable({"A", "B", "C"}, {});
        CDataGrid grid;
        grid.setModel(&model);
        // Two widths for three columns: the third keeps the header's default size.
        grid.setColumnWidths({64, 128});
        // Widths of the classic small font grow with ours: a channel code still fits its 64.
        QVERIFY(grid.columnWidth(0) >= grid.fontMetrics().horizontalAdvance("205094/01"));
        // Twice the width is asked for, but the check is content with more than one and a half
        // times, which leaves room for rounding and fixed margins.
        QVERIFY(grid.columnWidth(1) > grid.columnWidth(0) * 3 / 2);
        QCOMPARE(grid.columnWidth(2), grid.horizontalHeader()->defaultSectionSize());
    }

    void copyText_data() {
        QTest::addColumn<bool>("tableModel");
        QTest::addColumn<QStringList>("footer");
        QTest::addColumn<QString>("text");
        // In the copied text the levels of a title are joined by a space, and a row that is too
        // short still gets its last tab, so the columns stay aligned when pasted.
        const QString body = "Дата\tОбмен ЦКС Передача\tОбмен ЦКС Прием\n"
                             "01.03.2024\t1\t2\n"
                             "02.03.2024\t3\t\n";
        QTest::newRow("table model, footer") << true << QStringList{"Итого", "4", "2"} << body + "Итого\t4\t2\n";
        QTest::newRow("table model, no footer") << true << QStringList{} << body;
        QTest::newRow("any model, footer") << false << QStringList{"Итого", "4", "2"} << body + "Итого\t4\t2\n";
        // A short footer is filled up with empty fields in the same way.
        QTest::newRow("short footer") << true << QStringList{"Итого"} << body + "Итого\t\t\n";
    }
    void copyText() {
        QFETCH(bool, tableModel);
        QFETCH(QStringList, footer);
        const QStringList titles{"Дата", "Обмен ЦКС|Передача", "Обмен ЦКС|Прием"};
        const QList<QStringList> rows{{"01.03.2024", "1", "2"}, {"02.03.2024", "3"}};
        CTableModel table;
        table.setTable(titles, rows);
        QStandardItemModel items(2, 3);
        items.setHorizontalHeaderLabels(titles);
        // The second row has two cells, so its third item is never created; the copy has to cope
        // with an index that has no data.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) items.setItem(r, c, new QStandardItem(rows[r][c]));
        CDataGrid grid;
        // The two models are of different classes, so one is cast to the common base to give the
        // conditional a type.
        grid.setModel(tableModel ? static_cast<QAbstractItemModel*>(&table) : &items);
        grid.setFooterTexts(footer);
        QTEST(grid.toTabSeparated(), "text");
    }

    void copyIsFast() {
        // With 16 columns this makes 1.6 million cells, enough for slow work on each cell to break
        // the limit of one second.
        constexpr int rows = 100000;
        constexpr int columns = 16;
        CTableModel model;
        model.setTable(kExchangeTitles.mid(0, columns), numberedRows(rows, columns));
        CDataGrid grid;
        grid.setModel(&model);
        grid.setFooterTexts({"Итого"});

        QElapsedTimer timer;
        timer.start();
        const QString text = grid.toTabSeparated();
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(elapsed < 1000, qPrintable(QString("copy took %1 ms").arg(elapsed)));
        // One line for each row, plus the titles and the footer, each ending in a line break.
        QCOMPARE(text.count(QLatin1Char('\n')), rows + 2);
        const QString lastRow = text.section(QLatin1Char('\n'), rows, rows);
        // The first number of the last row is 99999 * 16 = 1599984, which proves that no row was
        // lost or moved.
        QCOMPARE(lastRow.section(QLatin1Char('\t'), 0, 0), QString::number((rows - 1) * columns));
        QCOMPARE(lastRow.count(QLatin1Char('\t')), columns - 1);
    }
};

QTEST_MAIN(TestGridKit)
#include "test_gridkit.moc"

// The windows of the statistical-area reports: their period and type selectors,
// their states and what a build shows, on tests/data/areas_fixture.sql.
#include "reports/areas/logic/Form4Report.h"
#include "reports/areas/logic/TypeAndCatReport.h"
#include "reports/areas/Unit_dir_exchange.h"
#include "reports/areas/Unit_form_n4.h"
#include "reports/areas/Unit_transit_exchange.h"
#include "reports/areas/Unit_typeandcat.h"
#include "tests/support/AreasFixture.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"
#include "widgets/AreaSelectors.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/ReportPanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

using namespace cks;
using namespace areasfixture;
using Kind = CAreaPeriod::Kind;

// Qt Test keeps data-table values in a QVariant, so the enum has to be a known metatype before
// addColumn and QFETCH in periodSelector can use it. The macro specialises a Qt template and
// therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(CAreaPeriod::Kind)

namespace {

// Empty parts are kept, so "1,,1" gives three entries with a blank in the middle. A blank thus
// stands for a line of the form without a value, as opposed to "0".
QStringList lines(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(',')); }

// Reads the cells through the model as display text, so a test compares what the grid shows and
// not just what the window's table holds. A model without rows gives an empty list.
QList<QStringList> modelRows(const QAbstractItemModel* model) {
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c) row << model->index(r, c).data().toString();
        rows << row;
    }
    return rows;
}

QStringList modelTitles(const QAbstractItemModel* model) {
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c) titles << model->headerData(c, Qt::Horizontal).toString();
    return titles;
}

// Column "Величина" of the Form No. 4 grid.
QStringList form4Values(const CReportTable& table) {
    // value() yields an empty string for a row too short to have this column, so such a row shows
    // up as a difference in the comparison instead of an index failure.
    QStringList values;
    for (const QStringList& row : table.rows) values << row.value(CForm4Report::kValue);
    return values;
}

// The row counts from 0 here, unlike in typeAndCatRow.
QString form4Value(const TForm_N4* w, int row) {
    return w->Grid->model()->index(row, CForm4Report::kValue).data().toString();
}

// The five values of a grid row (from 1) of kinds and categories.
QString typeAndCatRow(const CDataGrid* grid, int row) {
    // Column 0 is skipped because it holds the row's heading. Five blank cells join to ",,,,",
    // which is how the tests below recognise a row without values.
    QStringList cells;
    for (int c = 1; c < CTypeAndCatReport::kColumns; ++c) cells << grid->model()->index(row - 1, c).data().toString();
    return cells.join(QLatin1Char(','));
}

}  // namespace

// One database, connection and main form serve all the tests, so a test has to undo what it
// changes in the data and close the windows it opens. Each window is made through the main form's
// menu, as a user would do it.
class TestStatAreasWindows : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("statareas_windows")};
    // Members are destroyed in reverse order, so the connection goes before the test database
    // declared above it.
    CDbConnection m_connection;
    std::unique_ptr<TMainForm> m_form;
    // Filled by the message sink installed in initTestCase. It keeps growing over the run, so a
    // test clears it just before the action whose messages it counts.
    QStringList m_messages;

    // A window of the menu item's kind: a new one for every click.
    template <class Window>
    Window* openWindow(const char* item) {
        // Windows of this type may already be children of the main form, so the new one is found
        // by comparing the children before and after the click.
        const QList<Window*> before = m_form->findChildren<Window*>();
        m_form->menuItem(item)->trigger();
        for (Window* w : m_form->findChildren<Window*>())
            if (!before.contains(w)) return w;
        // The click added no window of this type. The callers check the pointer before using it.
        return nullptr;
    }
    // Clicks the item twice to prove that each click makes its own window. If the second click
    // merely raised the first window, openWindow would find nothing new and return null, and so
    // would this. The second window is closed and the first is handed to the test.
    template <class Window>
    Window* openFreshWindow(const char* item) {
        Window* w = openWindow<Window>(item);
        Window* second = openWindow<Window>(item);
        if (!w || !second || second == w) return nullptr;
        second->close();
        return w;
    }
    // The callers read the table straight after this, so they rely on the helper returning once
    // the build has ended.
    template <class Window>
    static void build(Window* w) {
        reporttest::build(w, [w] { w->Button_UpdateClick(); });
    }

private slots:
    void initTestCase() {
        reporttest::openReporting(m_db, "areas_fixture.sql", m_connection);
        m_form = reporttest::mainFormWithAllAreas(m_db);
        reporttest::collectMessages(m_messages);
    }
    void cleanupTestCase() {
        // The sink goes first, so nothing reported while the main form is torn down is added to
        // m_messages. The form itself is then released while the database still exists.
        CMessages::setSink({});
        m_form.reset();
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
        // isVisible() is false for any child of a hidden parent, so without showing the panel the
        // later check that the second date appears could not succeed.
        panel.show();
        // The items stand in the order of the enum, so an index converts directly: 0 is a day, 1 a
        // month and 2 a range. The window tests below choose periods by these numbers.
        QCOMPARE(selector.ComboBox_Period->currentIndex(), static_cast<int>(initial));
        QCOMPARE(selector.ComboBox_Period->isEditable(), editable);
        QCOMPARE(selector.DateTimePicker1->date(), QDate::currentDate().addDays(-1));
        // The second date is set even while hidden, so switching to a range starts from yesterday
        // to today.
        QCOMPARE(selector.DateTimePicker2->date(), QDate::currentDate());
        QVERIFY(!selector.DateTimePicker2->isVisible());
        QCOMPARE(selector.period()->kind, initial);

        // The running total checks that each action signals exactly once: period to range 1,
        // second date 2, period to day 3, first date 4, unknown text 5. In an editable box
        // choosing an item changes both the index and the text, which must still count as one
        // change.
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

        // A box that is not editable has no line edit, so the steps below would dereference null
        // for the "pure list" row.
        if (!editable) return;
        // Typed text chooses an item only when it is the item's text.
        selector.ComboBox_Period->lineEdit()->setText(QStringLiteral("За неделю"));
        // A text that matches no item leaves the selector without a period, yet it still counts as
        // a change, so a window can drop values that no longer fit its selectors.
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
        // Index 0 is by channels and index 1 by reference data. The window tests switch the type
        // with setCurrentIndex(1).
        QCOMPARE(areaTypeOf(box), CAreaType::Channels);
        box->setCurrentIndex(1);
        QCOMPARE(areaTypeOf(box), CAreaType::Reference);
    }

    // ------------------------------------------------------------ Форма №4

    void form4Window() {
        auto* w = openFreshWindow<TForm_N4>("N41");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Форма №4"));
        QCOMPARE(w->minimumSize(), QSize(400, 300));
        QCOMPARE(w->ComboBox_Period->currentText(), QStringLiteral("За месяц"));
        QVERIFY(w->ComboBox_Period->isEditable());
        QCOMPARE(w->ComboBox_Type->currentIndex(), 0);
        // isHidden() tells whether the widget itself was hidden, so the check does not depend on
        // its parents being on screen.
        QVERIFY(w->DateTimePicker2->isHidden());
        QCOMPARE(w->Button_Update->text(), QStringLiteral("Пересчитать"));
        QVERIFY(w->Button_Update->isEnabled() && !w->Button_ToExcel->isEnabled());
        // The lines of the form and their headings are there before the first build; just the
        // values are blank.
        QCOMPARE(w->Grid->model()->rowCount(), CForm4Report::kLines);
        QCOMPARE(w->Grid->model()->index(0, 0).data().toString(), QStringLiteral("Исходящие - всего"));
        QCOMPARE(form4Value(w, 0), QString());

        w->DateTimePicker1->setDate(kJan31);
        build(w);
        QCOMPARE(form4Values(w->table()), form4JanuaryByChannels());
        QCOMPARE(form4Value(w, 0), QStringLiteral("7"));
        // The two buttons take turns: after a build there is something to export and nothing to
        // recalculate, and a change of the selectors swaps them back.
        QVERIFY(!w->Button_Update->isEnabled() && w->Button_ToExcel->isEnabled());

        // Any change of the selectors takes the values away.
        w->ComboBox_Type->setCurrentIndex(1);
        QCOMPARE(form4Value(w, 0), QString());
        QVERIFY(w->Button_Update->isEnabled() && !w->Button_ToExcel->isEnabled());
        build(w);
        // The total goes from 7 by channels to 9 by reference data, so a build that ignored the
        // new type would be caught.
        QCOMPARE(form4Value(w, 0), QStringLiteral("9"));
        w->DateTimePicker1->setDate(QDate(2024, 1, 10));  // the same month, still a change
        QCOMPARE(form4Value(w, 0), QString());
        QVERIFY(w->Button_Update->isEnabled());

        // A period that is none of the items is refused; nothing is built.
        m_messages.clear();
        w->ComboBox_Period->lineEdit()->setText(QStringLiteral("За год"));
        // Created before the click, so an end signal sent during the click itself would be counted
        // too.
        QSignalSpy ended(w, &CReportWindow::buildEnded);
        w->Button_UpdateClick();
        QCOMPARE(m_messages.size(), 1);
        // The refusal has to name the choices on offer, so the text of one of the items is looked
        // for.
        QVERIFY2(m_messages[0].contains("За период"), qPrintable(m_messages[0]));
        QVERIFY(!w->isBuilding());
        QCOMPARE(ended.size(), 0);
        QCOMPARE(form4Value(w, 0), QString());

        w->ComboBox_Period->setCurrentIndex(0);
        build(w);
        // The date is still 10 January and the type still by reference data, now for a single day:
        // the first value drops from 9 for the month to 1. The second line is blank, not zero.
        QCOMPARE(form4Values(w->table()), lines("1,,1,0,0,0,0,3,1,0"));
        w->close();
    }

    // ---------------------------------------------- exchange by direction

    void directionWindow() {
        auto* w = openFreshWindow<TForm_DirExchange>("N7");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Телеграфный обмен по направлению"));
        QCOMPARE(w->ComboBox_Period->currentText(), QStringLiteral("За день"));
        QCOMPARE(w->ComboBox_Type->currentIndex(), 0);
        QCOMPARE(w->Button_Update->text(), QStringLiteral("Пересчитать"));
        QVERIFY(w->Button_Update->isEnabled() && !w->Button_Excel->isEnabled());
        // No zone is chosen at the start, which is what makes the first click below a refused one.
        QCOMPARE(w->DBComboBoxEh_DirectionZone->currentIndex(), -1);
        QCOMPARE(w->DBComboBoxEh_DirectionZone->count(), 7);
        QCOMPARE(w->DBComboBoxEh_DirectionZone->itemText(1), QStringLiteral("212 Калининград"));
        QCOMPARE(w->table().titles, (QStringList{"Направление", "Вх. от напр.", "Исх. от напр."}));

        // No zone: refused with a message, nothing sent.
        m_messages.clear();
        // This one spy covers all four refused clicks, the one without a zone and the three with a
        // bad direction text. Its count is checked once, after the loop.
        QSignalSpy ended(w, &CReportWindow::buildEnded);
        w->Button_UpdateClick();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages[0].contains("зону"), qPrintable(m_messages[0]));
        QVERIFY(!w->isBuilding());

        // The zone brings its direction codes; a text that is no start of a code is refused.
        w->DBComboBoxEh_DirectionZone->setCurrentIndex(1);
        QCOMPARE(w->ComboBox_Direction->count(), 3);
        QCOMPARE(w->ComboBox_Direction->itemText(0), QStringLiteral("101"));
        // By default Qt selects the first item added to an empty combo box. The text has to stay
        // empty, because otherwise choosing a zone would silently narrow the report to direction
        // 101.
        QCOMPARE(w->ComboBox_Direction->currentText(), QString());
        // "%" and "_" are wildcards in an SQL LIKE pattern, and "1a" begins like a code but goes
        // on with a letter. Each must give exactly one message, hence the clearing on every pass.
        for (const char* text : {"1%", "_", "1a"}) {
            m_messages.clear();
            w->ComboBox_Direction->lineEdit()->setText(QString::fromUtf8(text));
            w->Button_UpdateClick();
            QCOMPARE(m_messages.size(), 1);
            QVERIFY(!w->isBuilding());
        }
        QCOMPARE(ended.size(), 0);
        QCOMPARE(w->ComboBox_Direction->lineEdit()->maxLength(), 3);

        // An empty direction is accepted and covers the zone's codes together; the build with "1"
        // further down narrows this.
        w->ComboBox_Direction->lineEdit()->clear();
        w->ComboBox_Period->setCurrentIndex(1);
        w->DateTimePicker1->setDate(kMarch15);
        build(w);
        QCOMPARE(w->table().rows, reporttest::rowsOf(kMarchByChannels));
        QCOMPARE(modelRows(w->Grid->model()), reporttest::rowsOf(kMarchByChannels));
        QCOMPARE(modelRows(w->StringGrid_In->model()), reporttest::rowsOf(kMarchUnclassifiedIn));
        QCOMPARE(modelTitles(w->StringGrid_Out->model()), (QStringList{"Зона", "Инд", "К-во"}));
        QCOMPARE(modelRows(w->StringGrid_Out->model()), reporttest::rowsOf(kMarchUnclassifiedOut));
        QVERIFY(!w->Button_Update->isEnabled() && w->Button_Excel->isEnabled());

        // Editing the direction text takes the counts and the side tables away.
        w->ComboBox_Direction->lineEdit()->setText(QStringLiteral("1"));
        // The rows vanish altogether here, whereas the Form No. 4 and transit windows keep their
        // headings and blank the values.
        QVERIFY(w->table().rows.isEmpty());
        QCOMPARE(w->StringGrid_In->model()->rowCount(), 0);
        QCOMPARE(w->StringGrid_Out->model()->rowCount(), 0);
        QVERIFY(w->Button_Update->isEnabled());
        build(w);
        // Semicolons part the rows and commas the cells. The two countries add up to their group
        // СНГ: 2+1=3 incoming and 1+1=2 outgoing.
        QCOMPARE(w->table().rows, reporttest::rowsOf("ЦТ,2,1;МП,0,0;РФ,0,1;СНГ,3,2; Беларусь,2,1; Казахстан,1,1;ДЗ,1,0"));
        QCOMPARE(modelRows(w->StringGrid_Out->model()), reporttest::rowsOf("777xxx,01 777xxx,1"));

        // A day without unclassified traffic: side tables without heads.
        w->ComboBox_Direction->lineEdit()->clear();
        w->ComboBox_Period->setCurrentIndex(0);
        w->DateTimePicker1->setDate(kMarch5);
        build(w);
        // Row 3, counted from 0, is СНГ. value() gives an empty list if the build produced fewer
        // rows, so the comparison fails without an index error.
        QCOMPARE(w->table().rows.value(3), (QStringList{"СНГ", "1", "1"}));
        QCOMPARE(w->StringGrid_In->model()->columnCount(), 0);
        QCOMPARE(w->StringGrid_Out->model()->columnCount(), 0);
        w->close();
    }

    // ---------------------------------------------------- transit exchange

    void transitWindow() {
        // A single click is enough here, since the test opens a second window itself further down.
        auto* w = openWindow<TForm_TransitExchange>("N6");
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Транзитный обмен"));
        QCOMPARE(w->ComboBox_Period->currentText(), QStringLiteral("За месяц"));
        QCOMPARE(w->Button_Update->text(), QStringLiteral("Сформировать"));
        QVERIFY(w->Button_Update->isEnabled() && !w->Button_Excel->isEnabled());
        // Each row is a heading and six blank cells: one for each of the five areas and one for
        // the total. The same text serves before the first build and after a change of type.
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
        // The new area is already in the database during this build, yet the heads must stay as
        // they were read when the window opened.
        build(w);
        QCOMPARE(w->table().titles, kTransitHeads);
        auto* later = openWindow<TForm_TransitExchange>("N6");
        // Removed before the checks on the new window, because a failed check leaves the method at
        // once and area 12 would then remain for the tests that follow. The new window keeps the
        // heads it has already read.
        m_db.exec("delete from stat_area where id=12");
        QVERIFY(later && later != w);
        // Works on a copy of the heads: the closing "Всего" is turned into "НВ" and a new "Всего"
        // is appended, so the added area is expected just before the total.
        QCOMPARE(later->table().titles, QStringList(kTransitHeads).replaceInStrings("Всего", "НВ") << "Всего");
        later->close();
        w->close();
    }

    // ------------------------------------------- kinds and categories

    void typeAndCatWindow() {
        auto* w = openFreshWindow<TForm_TypeAndCat>("N5");
        QVERIFY(w);
        QCOMPARE(w->ComboBox_Period->currentIndex(), static_cast<int>(Kind::Month));
        // The list cannot be typed into, so the refusal of an unknown period tested for Form No. 4
        // has no counterpart here.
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
        // The button is clicked directly, without the build helper, to see the status text while
        // the build is still running. The spy must exist before the click, and wait() then runs
        // the event loop until the end signal comes or 20 seconds pass.
        QSignalSpy ended(w, &CReportWindow::buildEnded);
        w->Button_Update->click();
        QVERIFY(w->statusText().startsWith(QStringLiteral("Выборка телеграмм")));
        QVERIFY(ended.wait(20000));
        QVERIFY2(w->statusText().startsWith(QStringLiteral("Сформирован за ")), qPrintable(w->statusText()));
        QCOMPARE(typeAndCatRow(w->sg_in, 1), QString::fromUtf8(kSeptemberIncomingTotal));
        QCOMPARE(typeAndCatRow(w->sg_out, 1), QString::fromUtf8(kSeptemberOutgoingTotal));
        // A row can stay blank even after a successful build; it must not be filled with zeros.
        QCOMPARE(typeAndCatRow(w->sg_out, 14), QStringLiteral(",,,,"));
        QVERIFY(!w->Button_Update->isEnabled());
        QVERIFY(w->Button_Excel->isEnabled());

        // A change of the type: both tables lose their values.
        w->ComboBox_Type->setCurrentIndex(1);
        // Both tabs are checked because one change of type has to clear the two grids together.
        QCOMPARE(typeAndCatRow(w->sg_in, 1), QStringLiteral(",,,,"));
        QCOMPARE(typeAndCatRow(w->sg_out, 1), QStringLiteral(",,,,"));
        QVERIFY(w->Button_Update->isEnabled() && !w->Button_Excel->isEnabled());
        w->close();
    }
};

// Supplies main() with an application object and runs the private slots in order of declaration.
// As the class is declared in a .cpp file, its moc output has to be included after it.
QTEST_MAIN(TestStatAreasWindows)
#include "test_statareas_windows.moc"

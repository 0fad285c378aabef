/*
 * Checks the list of equipment stops at three levels: the SQL text it produces, the rows that SQL
 * returns, and the runner command and window that set its options. The fixture is loaded once and
 * afterwards only read, so the tests do not disturb each other. Rows from the report and from the
 * grid are both turned into lines joined by bars, which lets them be compared with the same
 * expected lists. The window tests share one main form, and each closes its window again because
 * only one such window exists at a time.
 */
#include "core/Globals.h"
#include "framework/Periods.h"
#include "framework/Registry.h"
#include "app/Catalog.h"
#include "input/logic/BreaksReport.h"
#include "input/Brkedit.h"
#include "app/Main.h"
#include "tests/support/ReportTesting.h"
#include "tests/support/WindowTesting.h"
#include "tests/support/TestDb.h"
#include "widgets/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace cks;

namespace {

// Three types of units, two events, two reasons; stops around 2024-03-04, inserted
// out of time order, with a unit, an event and a reason that have no type row.
const char* const kFixture = R"(
insert into unit_type(unit_id, unit_short_name) values (1,'УУ'),(2,'ТАС'),(3,'БП');
insert into event_type(event_id, event_name) values (1,'Останов'),(2,'Перезапуск');
insert into reason_type(reason_id, reason_name) values (1,'Сбой питания'),(2,'Профилактика');
insert into breaks(time, unit_id, unit_num, event_id, reason_id, duration, unit_type) values
 ('20240303235959',1,0,1,1,30,0),
 ('20240304101500',1,0,1,1,75,0),
 ('20240304083000',2,2,2,2,3600,2),
 ('20240304120000',1,1,1,9,60,1),
 ('20240304130000',9,0,1,1,60,0),
 ('20240304235959',1,1,2,1,5,1),
 ('20240305000000',3,0,7,1,60,0),
 ('20240305000000',3,0,1,2,90000,0),
 ('20240306060000',2,10,1,1,0,2);
)";

// The fixture has five stops on this day, but only three can be listed. The one at 12:00 has
// reason 9 and the one at 13:00 has unit 9, and neither number has a type row to join with.
const QDate kDay(2024, 3, 4);

// The stops of kDay as the day's list shows them, in time order.
const QStringList kDayRows{"08:30:00|ТАС N2|Перезапуск|Профилактика|01:00:00",
                           "10:15:00|УУ|Останов|Сбой питания|00:01:15",
                           "23:59:59|УУ N1|Перезапуск|Сбой питания|00:00:05"};

// Makes one line of each row, so that a failed comparison prints readable text.
QStringList joined(const QList<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows) lines << row.join(QLatin1Char('|'));
    return lines;
}

// Reads the display text from the grid's model, which is what the user sees, and not the report
// table behind it.
QStringList gridRows(const CReportWindow* window) {
    const QAbstractItemModel* model = window->Grid->model();
    QStringList lines;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data().toString();
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

QStringList gridTitles(const CReportWindow* window) {
    const QAbstractItemModel* model = window->Grid->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c) titles << model->headerData(c, Qt::Horizontal).toString();
    return titles;
}

// Sets the four options that the window and the command also set. The last day counts only when
// range is true, and typeIndex is a position in the type box, where 0 stands for all types.
CBreaksReport breaks(const QDate& first, const QDate& last, bool range, int typeIndex) {
    CBreaksReport report;
    report.first = first;
    report.last = last;
    report.range = range;
    report.typeIndex = typeIndex;
    return report;
}

}  // namespace

class TestBreaks : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("breaks")};
    // Opened under the reporting account, which is enough because the report only selects.
    CDbConnection m_connection;
    // Built once for the whole class; the windows are opened through its menu.
    std::unique_ptr<TMainForm> m_form;

    CReportContext context() {
        CReportContext session;
        // The report needs a way to quote text for its SQL. The function captures this object, so
        // the context must not outlive the test.
        session.quote = [this](const QString& text) { return m_connection.quoted(text); };
        return session;
    }
    // A closed window is deleted by a posted event, which has to be delivered by hand when no
    // event loop is running.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void select(TBreaksEdit* window) {
        // The spy is connected before the click, so the end of the build cannot be missed.
        QSignalSpy ended(window, &CReportWindow::buildEnded);
        window->SelectButton->click();
        // The click returns while the build is still running, so the rows may be read only after
        // buildEnded has arrived.
        QVERIFY(window->isBuilding());
        QVERIFY(ended.wait(20000));
        // "Сформирован" has 11 letters; whatever the status adds after it is not compared.
        QCOMPARE(window->statusText().left(11), QStringLiteral("Сформирован"));
    }
    // Goes through the menu action, as the program does. A window that is already open is returned
    // again instead of a second one being made.
    TBreaksEdit* open() {
        m_form->menuItem("BreaksMenuItem")->trigger();
        return BreaksEdit;
    }
    void close(TBreaksEdit* window) {
        window->close();
        flushDeletes();
        // The global pointer must be null again, otherwise the next open() would get the old
        // window with its dates and type.
        QVERIFY(!BreaksEdit);
    }

private slots:
    void initTestCase() {
        m_db.exec(QString::fromUtf8(kFixture));
        m_connection.params() = m_db.reportParams();
        m_connection.open();
        m_form = reporttest::mainFormWithAllAreas(m_db);
    }
    void cleanupTestCase() { m_form.reset(); }

    // ---------------------------------------------------------------- the report

    void statementShape_data() {
        QTest::addColumn<bool>("range");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<QString>("timeColumn");
        QTest::addColumn<QString>("condition");
        // Times are stored as 14 digits, and the hour, minute and second start at positions 9, 11
        // and 13: 20240304083000 becomes 08:30:00.
        const QString timeOfDay =
            "concat(substring(time,9,2),':',substring(time,11,2),':',substring(time,13,2)) as 'Время'";
        const QString day = "time like '20240304%'";
        // Both ends belong to the period: the first day counts from 000000 and the last up to
        // 235959.
        const QString period = "time >='20240304000000' and time <='20240306235959'";
        QTest::newRow("day, all") << false << 0 << timeOfDay << day;
        // The stored unit type is the position in the box minus one, so entry 1 gives unit_type=0
        // and entry 3 gives unit_type=2.
        QTest::newRow("day, main control") << false << 1 << timeOfDay << day + " and unit_type=0";
        QTest::newRow("period, reserve control") << true << 2 << "time as 'Время'" << period + " and unit_type=1";
        QTest::newRow("period, telegraph switch") << true << 3 << "time as 'Время'" << period + " and unit_type=2";
        // The same subtraction turns -1, for no entry chosen, into -2. That differs from every
        // type in the fixture, so the list is empty instead of falling back to all types.
        QTest::newRow("no item chosen") << false << -1 << timeOfDay << day + " and unit_type=-2";
    }
    void statementShape() {
        QFETCH(bool, range);
        QFETCH(int, typeIndex);
        QFETCH(QString, timeColumn);
        QFETCH(QString, condition);
        // The end of the period counts only with the box checked.
        const QList<CStatement> statements = breaks(kDay, kDay.addDays(2), range, typeIndex).statements(context());
        QCOMPARE(statements.size(), 1);
        QCOMPARE(statements[0].kind, CStatement::Kind::Select);
        // The values are written into the SQL text itself, so there is nothing to bind.
        QVERIFY(statements[0].bindings.empty());
        // The type tables are joined by plain equality, which is why a stop with an unknown unit,
        // event or reason drops out of the list. Sorting by the time text gives time order, since
        // the digits run from year to second at a fixed width.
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
        QTest::newRow("one day: the end is ignored") << kDay << kDay.addDays(2) << false << 0 << kDayRows;
        QTest::newRow("a day without stops") << QDate(2024, 3, 7) << QDate(2024, 3, 7) << false << 0 << QStringList();
        // The fixture has two stops at midnight of 5 March. The one with event 7 has no event name
        // and is missing; the other lasts 90000 seconds, shown as 25:00:00 because durations do
        // not wrap at a day.
        QTest::newRow("period: the stored time, bounds inclusive")
            << kDay << kDay.addDays(1) << true << 0
            << QStringList{"20240304083000|ТАС N2|Перезапуск|Профилактика|01:00:00",
                           "20240304101500|УУ|Останов|Сбой питания|00:01:15",
                           "20240304235959|УУ N1|Перезапуск|Сбой питания|00:00:05",
                           "20240305000000|БП|Останов|Профилактика|25:00:00"};
        // The single stop of 3 March is at 23:59:59, the last second that the period includes.
        QTest::newRow("a one-day period") << kDay.addDays(-1) << kDay.addDays(-1) << true << 0
                                          << QStringList{"20240303235959|УУ|Останов|Сбой питания|00:00:30"};
        QTest::newRow("main control") << kDay.addDays(-1) << kDay.addDays(2) << true << 1
                                      << QStringList{"20240303235959|УУ|Останов|Сбой питания|00:00:30",
                                                     "20240304101500|УУ|Останов|Сбой питания|00:01:15",
                                                     "20240305000000|БП|Останов|Профилактика|25:00:00"};
        // The stop at 12:00 is of this type too, but its reason 9 has no name, so one row remains.
        QTest::newRow("reserve control") << kDay.addDays(-1) << kDay.addDays(2) << true << 2
                                         << QStringList{"20240304235959|УУ N1|Перезапуск|Сбой питания|00:00:05"};
        // Covers two edges: a duration of 0 is shown as 00:00:00, and a unit number of two digits
        // is written whole as N10.
        QTest::newRow("telegraph switch") << kDay.addDays(-1) << kDay.addDays(2) << true << 3
                                          << QStringList{"20240304083000|ТАС N2|Перезапуск|Профилактика|01:00:00",
                                                         "20240306060000|ТАС N10|Останов|Сбой питания|00:00:00"};
        QTest::newRow("one day, one type") << kDay << kDay << false << 3
                                           << QStringList{"08:30:00|ТАС N2|Перезапуск|Профилактика|01:00:00"};
        // The lower bound 20240305000000 lies above the upper bound 20240304235959, so nothing
        // matches. This gives an empty list and not an error.
        QTest::newRow("start after the end") << kDay.addDays(1) << kDay << true << 0 << QStringList();
        QTest::newRow("no item chosen") << kDay << kDay << false << -1 << QStringList();
    }
    void rows() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(bool, range);
        QFETCH(int, typeIndex);
        const CReportTable table = breaks(first, last, range, typeIndex).build(m_connection, context());
        QTEST(joined(table.rows), "expected");
        // Every row is a plain data row: the report adds no headings or totals of its own.
        QCOMPARE(table.rowKinds, QList<CRowKind>(table.rows.size(), CRowKind::Data));
        QVERIFY(table.footer.isEmpty());
        QVERIFY(table.failedSteps.isEmpty());
    }

    void layoutAndTitle() {
        const CBreaksReport day = breaks(kDay, kDay, false, 0);
        const CReportTable table = day.layout(context());
        QCOMPARE(table.titles, QStringList({"Время", "Модуль", "Событие", "Причина", "Продолжительность"}));
        // One width for each of the five titles, in the same order.
        QCOMPARE(table.widths, QList<int>({60, 90, 160, 160, 100}));
        QCOMPARE(table.formats, QList<CColumnFormat>(5, CColumnFormat::Text));
        // The stored 14-digit time of a period needs a wider column.
        QCOMPARE(breaks(kDay, kDay, true, 0).layout(context()).widths.value(0), 95);
        QCOMPARE(day.title(), QStringLiteral("Остановы"));
        QVERIFY(day.templateName().isEmpty());
    }

    // ------------------------------------------------------- the runner's command

    void commandArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("range");
        QTest::addColumn<int>("typeIndex");
        // Without --to the last day equals the first and range stays off.
        QTest::newRow("a day") << QStringList{"--date", "2024-03-04"} << kDay << false << 0;
        // It is the presence of --to that makes a period, even when both dates are the same. The
        // list then shows the full stored time instead of the time of day.
        QTest::newRow("a period of one day")
            << QStringList{"--date", "2024-03-04", "--to", "2024-03-04"} << kDay << true << 0;
        // The options may come in any order.
        QTest::newRow("a period of a type")
            << QStringList{"--type", "3", "--to", "2024-03-06", "--date", "2024-03-04"} << QDate(2024, 3, 6) << true << 3;
        QTest::newRow("all, given") << QStringList{"--date", "2024-03-04", "--type", "0"} << kDay << false << 0;
    }
    void commandArguments() {
        QFETCH(QStringList, arguments);
        CRegistry registry;
        // Registers the areas as the program does, so the test also proves that the command can be
        // found by its name.
        registerReportAreas(registry);
        const CCommandReport* command = registry.command("breaks");
        QVERIFY(command);
        QCOMPARE(command->description, QStringLiteral("equipment stops (\"Остановы\")"));
        const std::unique_ptr<CReport> made = command->make(CCommandArgs(arguments, command->flags));
        // make() returns the general report type. The cast gives null for any other report, and
        // its fields are then compared one by one.
        const auto* report = dynamic_cast<const CBreaksReport*>(made.get());
        QVERIFY(report);
        QCOMPARE(report->first, kDay);
        QTEST(report->last, "last");
        QTEST(report->range, "range");
        QTEST(report->typeIndex, "typeIndex");
    }

    void commandRejects_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        // The dates are compared when the report is made, so a wrong order is refused before any
        // query runs.
        QTest::newRow("end before start")
            << QStringList{"--date", "2024-03-05", "--to", "2024-03-04"} << "--to is before --date";
        QTest::newRow("no date") << QStringList{"--type", "1"} << "--date needs a date";
        // Dates are taken in the form 2024-03-04 only; the form with dots counts as no date at
        // all.
        QTest::newRow("date as shown") << QStringList{"--date", "04.03.2024"} << "--date needs a date";
        // The accepted types are 0 to 3, the positions in the window's type box. This row and the
        // next test just outside both ends.
        QTest::newRow("type above the items") << QStringList{"--date", "2024-03-04", "--type", "4"} << "--type needs";
        QTest::newRow("type below the items") << QStringList{"--date", "2024-03-04", "--type", "-1"} << "--type needs";
    }
    void commandRejects() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        CRegistry registry;
        registerReportAreas(registry);
        const CCommandReport* command = registry.command("breaks");
        try {
            command->make(CCommandArgs(arguments, command->flags));
            // Reached only when make() did not throw.
            QFAIL("accepted");
        } catch (const CUsageError& usage) {
            // Only the start of the message is fixed, so the data rows can leave out the rest of
            // its wording.
            QVERIFY2(usage.text.startsWith(error), qPrintable(usage.text));
        }
    }

    // ------------------------------------------------------------------ the window

    void windowDefaults() {
        QAction* item = m_form->menuItem("BreaksMenuItem");
        // Triggering the action works although the item is hidden, and open() depends on that.
        QVERIFY(!item->isVisible());  // hidden in the menu, wired all the same
        TBreaksEdit* w = open();
        QVERIFY(w);
        QCOMPARE(open(), w);  // one at a time
        QCOMPARE(m_form->mdiArea()->subWindowList(), QList<QMdiSubWindow*>({w}));
        QVERIFY(w->isMaximized());
        QCOMPARE(w->windowTitle(), QStringLiteral("Остановы"));
        QCOMPARE(w->FromDate->date(), yesterday());
        QVERIFY(!w->RangeCheckBox->isChecked());
        QVERIFY(w->RangeCheckBox->text().isEmpty());
        QCOMPARE(w->ToDate->date(), yesterday());
        // Without the check box the end date has no effect, so it cannot be edited either.
        QVERIFY(!w->ToDate->isEnabled());
        QVERIFY(w->TypeComboBox->isEditable());
        QCOMPARE(w->TypeComboBox->currentText(), QStringLiteral("Все"));
        QStringList items;
        for (int i = 0; i < w->TypeComboBox->count(); ++i) items << w->TypeComboBox->itemText(i);
        QCOMPARE(items, QStringList({"Все", "Управл. (основная)", "Управл. (резерв)", "Телеграфный АС"}));
        QCOMPARE(w->SelectButton->text(), QStringLiteral("Отобрать"));
        QVERIFY(w->SelectButton->isEnabled());
        // Nothing to export: the select button and the build's Cancel are all.
        QCOMPARE(w->findChildren<QPushButton*>().size(), 2);
        // The columns are set up before the first selection, while the grid still has no rows.
        QCOMPARE(gridTitles(w), QStringList({"Время", "Модуль", "Событие", "Причина", "Продолжительность"}));
        QCOMPARE(w->Grid->model()->rowCount(), 0);

        // Left to right: the label, the period, the type, the button.
        QLayout* panel = w->FromDate->parentWidget()->layout();
        QLabel* label = nullptr;
        // The label is found by its text among those in the same panel.
        for (QLabel* candidate : w->FromDate->parentWidget()->findChildren<QLabel*>())
            if (candidate->text() == QStringLiteral("Остановы за")) label = candidate;
        QVERIFY(label);
        const QList<QWidget*> order{label, w->FromDate, w->RangeCheckBox, w->ToDate, w->TypeComboBox, w->SelectButton};
        // The widgets must take positions 0 to 5 of the layout without gaps. Anything inserted
        // between them would shift the later ones and fail here.
        for (int i = 0; i < order.size(); ++i) QCOMPARE(panel->indexOf(order[i]), i);
        QVERIFY(panel->indexOf(w->cancelButton()) > panel->indexOf(w->SelectButton));
        close(w);
    }

    void rangeCheckBoxSetsThePeriod() {
        TBreaksEdit* w = open();
        // Checking the box does more than enable the end date: it also sets both dates to the
        // whole previous month.
        w->RangeCheckBox->click();
        QVERIFY(w->ToDate->isEnabled());
        QCOMPARE(w->FromDate->date(), firstDayOfPreviousMonth());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        // Dates are not kept in order here.
        w->FromDate->setDate(w->ToDate->date().addDays(5));
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        w->RangeCheckBox->click();
        QVERIFY(!w->ToDate->isEnabled());
        // Unchecking sets the start back to yesterday, so the date typed before is lost.
        QCOMPARE(w->FromDate->date(), yesterday());
        close(w);
    }

    void selectThroughTheMenu() {
        TBreaksEdit* w = open();
        w->FromDate->setDate(kDay);
        w->ToDate->setDate(kDay.addDays(2));  // not used while the box is unchecked
        select(w);
        QCOMPARE(gridRows(w), kDayRows);
        QCOMPARE(w->windowTitle(), QStringLiteral("Остановы"));
        QVERIFY(w->SelectButton->isEnabled());  // may select again at once

        // The list stays as selected until the next "Отобрать".
        w->FromDate->setDate(QDate(2024, 3, 7));
        w->TypeComboBox->setCurrentIndex(2);
        // This click also replaces both dates with the previous month. The dates for the next
        // selection are therefore set after it.
        w->RangeCheckBox->click();
        QCOMPARE(gridRows(w), kDayRows);

        w->FromDate->setDate(kDay.addDays(-1));
        w->ToDate->setDate(kDay.addDays(2));
        w->TypeComboBox->setCurrentIndex(3);
        select(w);
        QCOMPARE(gridRows(w), QStringList({"20240304083000|ТАС N2|Перезапуск|Профилактика|01:00:00",
                                           "20240306060000|ТАС N10|Останов|Сбой питания|00:00:00"}));

        // A typed text that names no item lists nothing; one that names an item chooses it.
        w->TypeComboBox->setEditText(QStringLiteral("Телеграфный"));
        // -1 stands for a text that matches no entry; the query then asks for a type that no stop
        // has.
        QCOMPARE(w->typeIndex(), -1);
        select(w);
        QCOMPARE(gridRows(w), QStringList());
        // The typed text must still be there after the build and not be replaced by an entry of
        // the box.
        QCOMPARE(w->TypeComboBox->currentText(), QStringLiteral("Телеграфный"));
        w->TypeComboBox->setEditText(QStringLiteral("Управл. (резерв)"));
        select(w);
        QCOMPARE(gridRows(w), QStringList({"20240304235959|УУ N1|Перезапуск|Сбой питания|00:00:05"}));
        close(w);
    }
};

// Provides the QApplication for the main form and its windows, and runs the private slots as
// tests.
QTEST_MAIN(TestBreaks)
#include "test_breaks.moc"

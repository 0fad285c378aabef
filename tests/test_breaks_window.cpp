// The window of equipment stops: its controls, and lists selected through the menu.
#include "framework/Periods.h"
#include "input/Brkedit.h"
#include "app/Main.h"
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

// Drives the window of equipment stops as a user would: opens it through the main form's menu,
// sets its controls, presses the select button and reads the grid. The build runs on after the
// click, so select waits for its end before a test looks at the rows. The tests share one main
// form and one loaded database, and each closes its window so that the next starts from the
// defaults.
const QDate kDay(2024, 3, 4);

// Reads the text from the model and not from the screen, so rows scrolled out of view are
// included.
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

}  // namespace

class TestBreaksWindow : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("breakswin")};
    // Declared after m_db, so the form is destroyed before the database even if cleanupTestCase
    // did not run.
    std::unique_ptr<TMainForm> m_form;

    // A deferred delete normally waits for the event loop. Sending these events by hand destroys a
    // closed window at once.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // The spy is set up before the click, so the end of a quick build is not missed. The status is
    // compared by its first 11 characters, the length of "Сформирован", because more text may
    // follow.
    static void select(TBreaksEdit* window) {
        QSignalSpy ended(window, &CReportWindow::buildEnded);
        window->SelectButton->click();
        QVERIFY(window->isBuilding());
        QVERIFY(ended.wait(20000));
        QCOMPARE(window->statusText().left(11), QStringLiteral("Сформирован"));
    }
    // Works on the hidden menu item too, since trigger does not need it to be visible. BreaksEdit
    // is the global pointer to the open window.
    TBreaksEdit* open() {
        m_form->menuItem("BreaksMenuItem")->trigger();
        return BreaksEdit;
    }
    // The global pointer must be null after the close; otherwise the next open could hand back the
    // old window with its changed controls.
    void close(TBreaksEdit* window) {
        window->close();
        flushDeletes();
        QVERIFY(!BreaksEdit);
    }

private slots:
    void initTestCase() {
        m_db.loadFixture("breaks_fixture.sql");
        m_form = reporttest::mainFormWithAllAreas(m_db);
    }
    void cleanupTestCase() { m_form.reset(); }

    void windowDefaults() {
        QAction* item = m_form->menuItem("BreaksMenuItem");
        QVERIFY(!item->isVisible());  // hidden in the menu, wired all the same
        TBreaksEdit* w = open();
        QVERIFY(w);
        QCOMPARE(open(), w);  // one at a time
        QCOMPARE(m_form->mdiArea()->subWindowList(), QList<QMdiSubWindow*>({w}));
        QVERIFY(w->isMaximized());
        QCOMPARE(w->windowTitle(), QStringLiteral("Остановы"));
        QCOMPARE(w->FromDate->date(), yesterday());
        QVERIFY(!w->RangeCheckBox->isChecked());
        QCOMPARE(w->RangeCheckBox->text(), QStringLiteral("по"));
        QCOMPARE(w->ToDate->date(), yesterday());
        QVERIFY(!w->ToDate->isEnabled());
        QVERIFY(w->TypeComboBox->isEditable());
        QCOMPARE(w->TypeComboBox->currentText(), QStringLiteral("Все"));
        // The order of the items matters as much as their words: the position in the box decides
        // which unit type is selected.
        QStringList items;
        for (int i = 0; i < w->TypeComboBox->count(); ++i) items << w->TypeComboBox->itemText(i);
        QCOMPARE(items, QStringList({"Все", "Управл. (основная)", "Управл. (резерв)", "Телеграфный АС"}));
        QCOMPARE(w->SelectButton->text(), QStringLiteral("Отобрать"));
        QVERIFY(w->SelectButton->isEnabled());
        // Nothing to export: the select button and the build's Cancel are all.
        QCOMPARE(w->findChildren<QPushButton*>().size(), 2);
        // The columns are in place before the first build, with no rows under them.
        QCOMPARE(gridTitles(w), QStringList({"Время", "Модуль", "Событие", "Причина", "Продолжительность"}));
        QCOMPARE(w->Grid->model()->rowCount(), 0);

        // Left to right: the label, the period with its list of named periods, the type, the button.
        QLayout* panel = w->FromDate->parentWidget()->layout();
        QLabel* label = nullptr;
        // The label is found by its text, as the window offers no member for it here.
        for (QLabel* candidate : w->FromDate->parentWidget()->findChildren<QLabel*>())
            if (candidate->text() == QStringLiteral("Остановы за")) label = candidate;
        QVERIFY(label);
        auto* periods = w->findChild<QComboBox*>(QStringLiteral("PeriodList"));
        QVERIFY(periods);
        const QList<QWidget*> order{label,   w->FromDate,     w->RangeCheckBox, w->ToDate,
                                    periods, w->TypeComboBox, w->SelectButton};
        // Exact positions are compared, so a widget put in between the controls fails the test.
        // The cancel button only has to come somewhere after the select button.
        for (int i = 0; i < order.size(); ++i) QCOMPARE(panel->indexOf(order[i]), i);
        QVERIFY(panel->indexOf(w->cancelButton()) > panel->indexOf(w->SelectButton));
        close(w);
    }

    // Checking the box moves both dates to the previous month: on 15 March 2024 they become 1 and
    // 29 February. Unchecking it puts the first date back to yesterday.
    void rangeCheckBoxSetsThePeriod() {
        TBreaksEdit* w = open();
        w->RangeCheckBox->click();
        QVERIFY(w->ToDate->isEnabled());
        QCOMPARE(w->FromDate->date(), firstDayOfPreviousMonth());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        // Dates are not kept in order here.
        w->FromDate->setDate(w->ToDate->date().addDays(5));
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        w->RangeCheckBox->click();
        QVERIFY(!w->ToDate->isEnabled());
        QCOMPARE(w->FromDate->date(), yesterday());
        close(w);
    }

    void selectThroughTheMenu() {
        TBreaksEdit* w = open();
        w->FromDate->setDate(kDay);
        w->ToDate->setDate(kDay.addDays(2));  // not used while the box is unchecked
        select(w);
        const QStringList day{"08:30:00|ТАС N2|Перезапуск|Профилактика|01:00:00",
                              "10:15:00|УУ|Останов|Сбой питания|00:01:15",
                              "23:59:59|УУ N1|Перезапуск|Сбой питания|00:00:05"};
        // The end date set above would bring in the stop at midnight on 5 March if it were used.
        QCOMPARE(gridRows(w), day);
        QCOMPARE(w->windowTitle(), QStringLiteral("Остановы за 04.03.2024"));
        QVERIFY(w->SelectButton->isEnabled());  // may select again at once

        // The list stays as selected until the next "Отобрать".
        w->FromDate->setDate(QDate(2024, 3, 7));
        w->TypeComboBox->setCurrentIndex(2);
        w->RangeCheckBox->click();
        QCOMPARE(gridRows(w), day);

        // The dates must be set after the click on the box, because checking it overwrites both of
        // them.
        w->FromDate->setDate(kDay.addDays(-1));
        w->ToDate->setDate(kDay.addDays(2));
        w->TypeComboBox->setCurrentIndex(3);
        select(w);
        // The period reaches from 3 to 6 March, so the stop on its last day is listed too. With
        // the box checked the times appear as stored.
        QCOMPARE(gridRows(w), QStringList({"20240304083000|ТАС N2|Перезапуск|Профилактика|01:00:00",
                                           "20240306060000|ТАС N10|Останов|Сбой питания|00:00:00"}));

        // A typed text that names no item lists nothing; one that names an item chooses it.
        w->TypeComboBox->setEditText(QStringLiteral("Телеграфный"));
        // A beginning is not enough: "Телеграфный" starts the name of item 3 but gives -1, and the
        // typed text stays in the box after the build.
        QCOMPARE(w->typeIndex(), -1);
        select(w);
        QCOMPARE(gridRows(w), QStringList());
        QCOMPARE(w->TypeComboBox->currentText(), QStringLiteral("Телеграфный"));
        // The full name of item 2 chooses it as if picked from the list; the period is still 3 to
        // 6 March.
        w->TypeComboBox->setEditText(QStringLiteral("Управл. (резерв)"));
        select(w);
        QCOMPARE(gridRows(w), QStringList({"20240304235959|УУ N1|Перезапуск|Сбой питания|00:00:05"}));
        close(w);
    }
};

QTEST_MAIN(TestBreaksWindow)
#include "test_breaks_window.moc"

/*
 * Drives the two traffic windows through the main form's menu items and their own widgets, on a
 * database loaded from a fixture, and compares titles, enabled states, grids and messages with
 * known figures. initTestCase loads the data and makes the form before either window slot runs;
 * both slots share that form. Each slot opens its window, takes it through a sequence of edits and
 * builds, then closes it and checks that its global pointer is null again. The steps inside a slot
 * build on one another, so their order matters.
 */
#include "core/Globals.h"
#include "framework/Periods.h"
#include "reports/traffic/Luxstat.h"
#include "reports/traffic/Otherst.h"
#include "reports/traffic/logic/LuxStatReport.h"
#include "tests/support/TestDb.h"
#include "tests/support/WindowTesting.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace cks;

// The windows of "Прочая" and "Люкс" on tests/data/traffic_fixture.sql (June 2024,
// local zone 205); the figures are those of its ten telegrams, counted by hand.
namespace {

const QDate kJune10(2024, 6, 10);
const QDate kJune11(2024, 6, 11);

}  // namespace

class TestTrafficWindows : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("traffic_windows")};
    std::unique_ptr<TMainForm> m_form;
    // Filled through the sink that initTestCase installs; a test clears it before the step whose
    // messages it counts.
    QStringList m_messages;

private slots:
    void initTestCase() {
        m_db.loadFixture("traffic_fixture.sql");
        AppDir = qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR") + '/';
        m_form = reporttest::mainFormWithAllAreas(m_db);
        reporttest::collectMessages(m_messages);
    }
    void cleanupTestCase() {
        // The sink writes into m_messages, so it is taken off before the form and this object go.
        CMessages::setSink({});
        m_form.reset();
    }

    void otherWindow() {
        m_form->menuItem("OtherStatMenuItem")->trigger();
        TOtherStat* w = OtherStat;
        QVERIFY(w);
        // A second click on the menu item must find the open window again instead of making
        // another: the global still holds the same pointer.
        m_form->menuItem("OtherStatMenuItem")->trigger();
        QCOMPARE(OtherStat, w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Статистика обмена"));
        QCOMPARE(w->FromDate->date(), firstDayOfPreviousMonth());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        QVERIFY(w->InpCheckBox->isChecked() && w->OutCheckBox->isChecked());
        QVERIFY(!w->InterCheckBox->isEnabled() && !w->ClearButton->isEnabled() && !w->Button_Excel->isEnabled());

        // One of the two directions stays checked.
        w->OutCheckBox->click();
        QVERIFY(w->InpCheckBox->isChecked() && !w->OutCheckBox->isChecked());
        w->InpCheckBox->click();  // unchecked while "Исходящий" is: that one comes back; sent only
        QVERIFY(!w->InpCheckBox->isChecked() && w->OutCheckBox->isChecked());
        w->ToDate->setDate(kJune11);
        w->FromDate->setDate(QDate(2024, 6, 12));  // later than the end: the end follows
        QCOMPARE(w->ToDate->date(), QDate(2024, 6, 12));
        // The start goes down first, while the end is still 12 June, and then the end to 11 June,
        // so the range is in order at each step and neither date pushes the other.
        w->FromDate->setDate(kJune10);
        w->ToDate->setDate(kJune11);
        QCOMPARE(w->FromDate->date(), kJune10);

        // A refused code: the message, nothing run, nothing locked.
        m_messages.clear();
        w->ChannelEdit->setText("141094/00");
        w->ExecButtonClick();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages[0].startsWith("Ошибка: Должен быть заполнен номер канала \"141094/01\""));
        QVERIFY(!w->isBuilding() && !w->started() && w->FromDate->isEnabled());

        w->ChannelEdit->setText("205094");
        reporttest::build(w, [w] { w->ExecButtonClick(); });
        QVERIFY(w->started());
        QVERIFY(!w->FromDate->isEnabled() && !w->OutCheckBox->isEnabled() && !w->DNSCheckBox->isEnabled());
        QVERIFY(w->ClearButton->isEnabled() && w->Button_Excel->isEnabled() && w->ExecButton->isEnabled());
        QCOMPARE(w->windowTitle(), QStringLiteral("Статистика обмена с 10.06.2024 по 11.06.2024"));
        // Dates and directions are locked by now, but the run button is not: a second run with
        // another code adds its row to the same table. The empty code gives the row of the whole
        // centre, so the table ends with 3 for 205094 and 7 for everything, in the one value
        // column that sending alone leaves.
        w->ChannelEdit->setText("");
        reporttest::build(w, [w] { w->ExecButtonClick(); });
        QCOMPARE(w->table().titles, QStringList({"", "Передано"}));
        QCOMPARE(w->table().rows, QList<QStringList>({{"205094/00 (Отделения связи)", "3"}, {"ЦКС-Ж (весь ЦКС)", "7"}}));
        QCOMPARE(reporttest::gridCell(w, 1, 1), QStringLiteral("7"));

        w->ChannelEdit->setText("212");
        w->ClearButton->click();
        QVERIFY(!w->started() && w->table().rows.isEmpty());
        QCOMPARE(w->windowTitle(), QStringLiteral("Статистика обмена"));
        QVERIFY(w->FromDate->isEnabled() && w->OutCheckBox->isEnabled());
        QVERIFY(!w->ClearButton->isEnabled() && !w->Button_Excel->isEnabled());
        QCOMPARE(w->ChannelEdit->text(), QStringLiteral("212"));  // the typed code stays
        reporttest::closeWindow(w);
        QVERIFY(!OtherStat);
    }

    void luxWindow() {
        m_form->menuItem("LuxMenuItem")->trigger();
        TLuxStat* w = LuxStat;
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Статистика обмена ЛЮКС"));
        QCOMPARE(w->ModeComboBox->currentIndex(), 0);
        QCOMPARE(w->FromDate->date(), yesterday());
        QVERIFY(!w->ToDate->isEnabled() && !w->PrintButton->isEnabled());
        QCOMPARE(w->RangeCheckBox->text(), QStringLiteral("по"));
        QCOMPARE(w->table().titles.size(), CLuxStatReport::kColumns);

        w->RangeCheckBox->click();
        QVERIFY(w->ToDate->isEnabled());
        QCOMPARE(w->FromDate->date(), firstDayOfPreviousMonth());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());
        // Switching the period off puts the start back to yesterday but leaves the end as it was;
        // the build below relies on that leftover end being ignored.
        w->RangeCheckBox->click();
        QCOMPARE(w->FromDate->date(), yesterday());
        QCOMPARE(w->ToDate->date(), lastDayOfPreviousMonth());

        // Without the period box the first date alone counts, whatever the second shows.
        w->FromDate->setDate(kJune11);
        w->ModeComboBox->setCurrentIndex(2);
        reporttest::build(w, [w] { w->ExecButtonClick(); });
        QCOMPARE(w->windowTitle(), QStringLiteral("Обмен ЛЮКС за 11.06.2024 по всем направлениям"));
        QVERIFY(!w->ExecButton->isEnabled() && w->PrintButton->isEnabled());
        QCOMPARE(w->table().rows.size(), 3);
        QCOMPARE(reporttest::gridCell(w, 2, 0), QStringLiteral("777-01"));
        // value() gives an empty string for a missing column, so a footer that is too short fails
        // the comparison instead of going out of range.
        QCOMPARE(w->Grid->footerTexts().value(10), QStringLiteral("1"));

        w->ModeComboBox->setCurrentIndex(0);  // any change: a new build, no export
        QVERIFY(w->ExecButton->isEnabled() && !w->PrintButton->isEnabled());
        QVERIFY(w->table().rows.isEmpty());
        reporttest::closeWindow(w);
        QVERIFY(!LuxStat);
    }
};

QTEST_MAIN(TestTrafficWindows)
#include "test_traffic_windows.moc"

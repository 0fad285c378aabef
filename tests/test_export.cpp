/*
 * Runs the export code against a real office process and checks both the workbooks it writes and
 * how that process starts, fails and ends. Template tests open a book through openTemplate() or
 * the main form, fill it through C2Excel and, where contents matter, read the stored file back
 * with CWorkbookReader. Lifetime tests signal the office, then wait on its process list. The
 * office and the options that choose it are shared by the whole run, so a test needing a fresh
 * office kills the current one first, and a test that changes the options puts them back for the
 * next.
 */
#include "export/2excel.h"
#include "core/Globals.h"
#include "framework/Registry.h"
#include "core/BackgroundJob.h"
#include "app/Main.h"
#include "widgets/Messages.h"
#include "tests/support/OfficeTest.h"
#include "export/Templates.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <unistd.h>

using namespace cks;
using officetest::CWorkbookReader;

namespace {

const QString kFixture = QStringLiteral("fixture.fods");

// The trailing slash matters, as callers append the file name directly: prepareEarly() builds its
// path as folder plus kFixture. CKSSTAT_REPO has to be set, since an unset variable leaves the
// absolute path /tests/data/.
QString fixtureFolder() { return qEnvironmentVariable("CKSSTAT_REPO") + QStringLiteral("/tests/data/"); }

// Creates the parent folders first, so a caller can name a file several levels down. The bytes are
// deliberately no workbook: lookups need just the file to exist, and the broken template test
// needs one that the office refuses. A failed QVERIFY marks the test as failed but returns from
// this helper alone, not from its caller.
void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a workbook\n\x01\x02\x03");
}

}  // namespace

// Qt Test runs the private slots in order of declaration, on one object. The files of the tests
// therefore share m_dir, each under a name of its own, and the folder is removed when the object
// is destroyed.
class TestExport : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // A main window without a database: enough for the template services.
    std::unique_ptr<TMainForm> offlineMainForm() {
        // Port 1 on the loopback address normally has no listener, so the connection is refused at
        // once instead of waiting on a network.
        CAppSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = 1;
        // The start-up box about the server is closed: the program goes on without it.
        CMessages::setChoiceSink([](QWidget*, const QString&, const QString&, const QStringList&) { return -1; });
        return std::make_unique<TMainForm>(settings, CStartCredentials{}, CRegistry());
    }

    // The test's office, made ready in the background as the program does after connecting.
    static void prepareEarly() {
        // Puts the test office into early start mode before the background job is queued. That
        // mode outlasts the call, so the tests using this helper end with useTestOffice() to leave
        // it. The call returns while the job may still run; CBackgroundJob::waitForAll() is what
        // waits for it.
        officetest::startEarly();
        prepareOfficeInBackground(fixtureFolder() + kFixture);
    }

private slots:
    // Qt Test calls this once before the first test, so no test reaches an office with the
    // program's default options.
    void initTestCase() { officetest::useTestOffice(); }

    void lookup() {
        const QString folder = m_dir.filePath("lookup/");
        touch(folder + "205/DayStat.xlt");
        touch(folder + "DayStat.xlt");
        touch(folder + "PlanStat.xlt");
        // The folder named after the zone wins over the common one. The next lines cover the
        // fallbacks: zone 212 has no folder, zone 205 lacks PlanStat.xlt, and an empty zone goes
        // straight to the common folder. A name found in neither place gives an empty string, not
        // a path to a missing file.
        QCOMPARE(findTemplate(folder, "205", "DayStat.xlt"), folder + "205/DayStat.xlt");
        QCOMPARE(findTemplate(folder, "212", "DayStat.xlt"), folder + "DayStat.xlt");
        QCOMPARE(findTemplate(folder, "205", "PlanStat.xlt"), folder + "PlanStat.xlt");
        QCOMPARE(findTemplate(folder, QString(), "DayStat.xlt"), folder + "DayStat.xlt");
        QCOMPARE(findTemplate(folder, "205", "Form4.xlt"), QString());

        // An installed copy keeps its templates in share/cksstat/templates beside bin/.
        QCOMPARE(templateFolder(folder), folder);
        QDir().mkpath(m_dir.filePath("usr/share/cksstat/templates"));
        // The path is worked out from the text of the program folder: usr/bin itself is never
        // created here, yet usr/bin/ still leads to usr/share/cksstat/templates/. The result keeps
        // a trailing slash so that names can be appended.
        QCOMPARE(templateFolder(m_dir.filePath("usr/bin/")), m_dir.filePath("usr/share/cksstat/templates/"));
    }

    void exportIntoTemplate() {
        const QString stored = m_dir.filePath("export.ods");
        {
            C2Excel excel;
            QCOMPARE(openTemplate(excel, fixtureFolder(), "205", kFixture, nullptr), CTemplateResult::Opened);
            QCOMPARE(excel.DocumentUrl(), QString());  // a new, untitled workbook
            // A count of zero must insert nothing. With the two rows of the next call the sum
            // moves from row 5 to row 7 and its range grows from B2:B4 to B2:B6; a stray row here
            // would shift each position checked below.
            excel.InsertRows(3, 0);
            excel.InsertRows(3, 2);  // block of three data rows becomes five
            // The last two arguments are the width and height of the block, 2 columns by 5 rows,
            // and false asks for no borders. Column 2 adds up to 12 + 3 + 15 + 1.5 = 31.5, the sum
            // read back below, which holds only if "1,5" with its decimal comma arrives as a
            // number and the empty cell adds nothing.
            excel.PutRange(2, 1, false,
                           {{"205094/01", "12"}, {"205094/02", "3"}, {"205094/00", "15"},
                            {"205988/01", "1,5"}, {"Итого ЦКС", ""}},
                           2, 5);
            excel.ShadeRows({4});
            // Borders are asked for here, on rows 9 and 10 of columns 1 and 2. The checks below
            // take cells inside that block and the neighbour in column 3, which has to stay bare.
            excel.PutRange(9, 1, true, {{"094", "-7"}, {"01", "x"}}, 2, 2);
            excel.SetCell(1, 4, "30.08.2024 - 31.08.2024");
            // SetCell() writes to the selected sheet, so writes meant for the first sheet have to
            // come before this line.
            excel.SelectSheet(2);
            excel.SetCell(1, 1, "второй лист");
            excel.SelectA1();
            excel.SaveAs(stored);
        }
        CWorkbookReader book(stored);
        QCOMPARE(book.formula(7, 2), QStringLiteral("=SUM(B2:B6)"));  // the sum grew with the block
        QCOMPARE(book.text(7, 2), QStringLiteral("31.5"));
        QCOMPARE(book.text(2, 1), QStringLiteral("205094/01"));
        QVERIFY(book.isNumber(2, 2));
        QVERIFY(!book.isNumber(9, 1));  // a code with a leading zero stays text
        QCOMPARE(book.text(9, 1), QStringLiteral("094"));
        QVERIFY(book.isNumber(9, 2));
        QCOMPARE(book.text(1, 4), QStringLiteral("30.08.2024 - 31.08.2024"));
        QCOMPARE(book.backColor(4, 1), 0xC0C0C0);
        // Column 40 lies far outside the data, so shading limited to the filled cells would fail
        // here.
        QCOMPARE(book.backColor(4, 40), 0xC0C0C0);  // the whole row
        QCOMPARE(book.backColor(3, 1), -1);
        QVERIFY(book.hasAllBorders(9, 1));
        QVERIFY(book.hasAllBorders(10, 2));
        QVERIFY(book.hasAllBorders(2, 1));  // the template's own borders stay
        QVERIFY(book.hasNoBorders(9, 3));
        QVERIFY(book.hasNoBorders(1, 4));  // no borders asked, none drawn
    }

    void everyTemplateOpensUntitled() {
        const QDir folder(qEnvironmentVariable("CKSSTAT_TEMPLATE_DIR"));
        const QStringList names = folder.entryList({"*.xlt"});
        // The exact count keeps the loop from passing on an empty or wrong folder. Adding or
        // removing a template means changing this number.
        QCOMPARE(names.size(), 18);
        for (const QString& name : names) {
            C2Excel excel;
            QString cause;
            QVERIFY2(openTemplate(excel, folder.path() + '/', "205", name, nullptr, &cause) == CTemplateResult::Opened,
                     qPrintable(name + ": " + cause));
            // An empty URL shows that the book is a new one based on the template, so storing it
            // cannot overwrite the template itself.
            QCOMPARE(excel.DocumentUrl(), QString());
        }
    }

    void templateServicesAndTheirMessages() {
        const auto form = offlineMainForm();
        QStringList messages;
        // The sink replaces the message boxes, which would otherwise wait for a click. It holds a
        // reference to the local list, so it is taken out again before the test returns.
        CMessages::setSink([&](QWidget*, QMessageBox::Icon icon, const QString& caption, const QString& text,
                               QMessageBox::StandardButtons) {
            // The icon goes in as its number, so a critical box is recorded as "3|caption|text".
            // Caption and text are filled in by one arg() call, so a percent sign inside the
            // caption cannot be taken for a placeholder.
            messages << QString("%1|%2|%3").arg(icon).arg(caption, text);
            return QMessageBox::Ok;
        });
        AppDir = m_dir.filePath("program/");
        // With no zone set, the lookup goes to the program folder itself, where Broken.xlt is put.
        LocalZone.clear();
        touch(AppDir + "Broken.xlt");
        QVERIFY(form->TemplateExists("Broken.xlt"));
        QVERIFY(!form->TemplateExists("Missing.xlt"));
        {
            C2Excel excel;
            QVERIFY(!form->OpenTemplate(excel, "Missing.xlt"));
            // A missing template is reported by the return value alone. A box appears only for a
            // file that exists but cannot be opened, hence exactly one message after both calls.
            QVERIFY(messages.isEmpty());
            QVERIFY(!form->OpenTemplate(excel, "Broken.xlt"));
        }
        QCOMPARE(messages.size(), 1);
        // The office's own reason follows on the next line.
        QVERIFY2(messages[0].startsWith(QString("%1|Ошибка|Ошибка открытия книг LibreOffice Calc: %2\n")
                                            .arg(QMessageBox::Critical)
                                            .arg(AppDir + "Broken.xlt")),
                 qPrintable(messages[0]));
        messages.clear();

        COfficeOptions noOffice = officeOptions();
        // Both ways to an office are closed: the pipe name has no listener to connect to, and the
        // program path cannot be started. Changing just one could still let the export reach an
        // office.
        noOffice.pipeName = QStringLiteral("cksstat-test-nobody-listens");
        noOffice.soffice = QStringLiteral("/nonexistent/soffice");
        const COfficeOptions saved = officeOptions();
        setOfficeOptions(noOffice);
        {
            C2Excel excel;
            QVERIFY(!form->OpenTemplate(excel, "Broken.xlt"));
        }
        setOfficeOptions(saved);
        QCOMPARE(messages, QStringList{QString("%1|Ошибка|Невозможно открыть LibreOffice Calc!Возможно "
                                               "LibreOffice не установлен на компьютере.\n"
                                               "LibreOffice не найден или не запускается")
                                           .arg(QMessageBox::Critical)});
        CMessages::setSink({});
    }

    void officeThatHangsIsGivenUpAndReplaced() {
        officetest::useTestOffice(1500);
        {
            C2Excel excel;
            QCOMPARE(openTemplate(excel, fixtureFolder(), QString(), kFixture, nullptr), CTemplateResult::Opened);
            // A stopped process keeps its connection open but never answers. Unlike a killed one
            // it gives no sign of being gone, so only a time limit on the call can end the wait.
            officetest::signalOffice("STOP");
            QElapsedTimer timer;
            timer.start();
            QVERIFY_THROWS_EXCEPTION(CExportError, excel.SetCell(1, 1, "x"));
            QVERIFY(timer.elapsed() < 10000);
        }
        // The office we started was ended: the next export gets a fresh one, not a 60 s wait.
        QTRY_VERIFY_WITH_TIMEOUT(officetest::officeProcesses().isEmpty(), 5000);
        officetest::useTestOffice();
        QElapsedTimer timer;
        timer.start();
        C2Excel again;
        QString cause;
        const CTemplateResult reopened = openTemplate(again, fixtureFolder(), QString(), kFixture, nullptr, &cause);
        QVERIFY2(reopened == CTemplateResult::Opened, qPrintable(cause));
        QVERIFY(timer.elapsed() < 30000);
    }

    void anOfficeThatExitsAtOnceIsToldWithinSeconds() {
        COfficeOptions quitter = officeOptions();
        // A pipe name of its own keeps the export from connecting to the test office that may
        // still be running, which would never start the program named below.
        quitter.pipeName = QStringLiteral("cksstat-test-quits-at-once");
        // This program starts properly and ends at once, unlike the missing path used above. The
        // caller has to notice the exit instead of waiting for the pipe until the start-up limit
        // runs out.
        quitter.soffice = QStringLiteral("/bin/true");
        const COfficeOptions saved = officeOptions();
        setOfficeOptions(quitter);
        QElapsedTimer timer;
        timer.start();
        QString cause;
        {
            C2Excel excel;
            QCOMPARE(openTemplate(excel, fixtureFolder(), QString(), kFixture, nullptr, &cause),
                     CTemplateResult::NoOffice);
        }
        setOfficeOptions(saved);
        QVERIFY(timer.elapsed() < 10000);
        QCOMPARE(cause, QStringLiteral("LibreOffice завершился сразу после запуска"));
    }

    void theOfficeInheritsNoPasswords() {
        // A process receives its environment when it starts. An office left from an earlier test
        // would never have seen the variables set below, and the test would pass without proving
        // anything.
        officetest::signalOffice("KILL");
        QTRY_VERIFY_WITH_TIMEOUT(officetest::officeProcesses().isEmpty(), 5000);
        qputenv("CKSSTAT_PASSWORD", "report-secret");
        qputenv("CKSSTAT_EDITOR_PASSWORD", "editor-secret");
        {
            C2Excel excel;
            QCOMPARE(openTemplate(excel, fixtureFolder(), QString(), kFixture, nullptr), CTemplateResult::Opened);
        }
        qunsetenv("CKSSTAT_PASSWORD");
        qunsetenv("CKSSTAT_EDITOR_PASSWORD");
        const QList<qint64> office = officetest::officeProcesses();
        // Without this check an empty process list would skip the loop and pass.
        QVERIFY(!office.isEmpty());
        for (const qint64 pid : office) {
            QFile environ(QString("/proc/%1/environ").arg(pid));
            QVERIFY(environ.open(QIODevice::ReadOnly));
            // The kernel gives the environment the process was started with. An empty read, as
            // from a process that has already ended, would hold no password either, so it is
            // refused before the search. Both test values share one word, so a single search
            // covers the two.
            const QByteArray variables = environ.readAll();
            QVERIFY(!variables.isEmpty());
            QVERIFY(!variables.contains("secret"));
        }
    }

    // The program makes the office ready once connected (Calc has loaded a book), and
    // its end leaves no office of its own running unseen.
    void aPreparedOfficeGoesWithTheProgram() {
        officetest::signalOffice("KILL");
        QTRY_VERIFY_WITH_TIMEOUT(officetest::officeProcesses().isEmpty(), 5000);
        prepareEarly();
        // Waits for the preparation to finish, so that the export below measures a ready office
        // and not one still starting.
        QVERIFY(CBackgroundJob::waitForAll(60000));
        QVERIFY(!officetest::officeProcesses().isEmpty());
        {
            C2Excel excel;  // the first export finds it ready
            QElapsedTimer timer;
            timer.start();
            QCOMPARE(openTemplate(excel, fixtureFolder(), QString(), kFixture, nullptr), CTemplateResult::Opened);
            excel.SetCell(1, 1, "first");
            qInfo("first export after the preparation: %lld ms", static_cast<long long>(timer.elapsed()));
        }
        QElapsedTimer timer;
        timer.start();
        releaseOffice();
        QVERIFY(timer.elapsed() < 6000);
        // Checked at once, without a retry: releaseOffice() has to return with the office already
        // gone, since a program that is quitting has no later moment to end it.
        QVERIFY(officetest::officeProcesses().isEmpty());
        officetest::useTestOffice();  // without the early start again
    }

    // Quitting while the office still starts, or with an office of ours that no longer
    // answers, neither waits for a call to time out nor leaves the office behind.
    void theEndGivesUpAnOfficeThatDoesNotAnswer_data() {
        // Qt Test calls the function ending in _data first and then runs the test once for each
        // row, with QFETCH reading the columns by name.
        QTest::addColumn<bool>("frozen");
        QTest::addColumn<int>("maxMs");
        QTest::newRow("still starting") << false << 6000;
        QTest::newRow("frozen once ready") << true << 8000;  // one grace period of 5 s
    }
    void theEndGivesUpAnOfficeThatDoesNotAnswer() {
        QFETCH(bool, frozen);
        QFETCH(int, maxMs);
        officetest::signalOffice("KILL");
        QTRY_VERIFY_WITH_TIMEOUT(officetest::officeProcesses().isEmpty(), 5000);
        prepareEarly();
        // Waits just for the process to appear. Without it the release could come before anything
        // was started, and the case of an office still starting would not be tested.
        QTRY_VERIFY_WITH_TIMEOUT(!officetest::officeProcesses().isEmpty(), 10000);
        if (frozen) {
            // The frozen case first lets the preparation finish, so the stopped office is one
            // already connected. The other case skips this and releases while the job may still be
            // running.
            QVERIFY(CBackgroundJob::waitForAll(60000));
            officetest::signalOffice("STOP");
        }
        QElapsedTimer timer;
        timer.start();
        releaseOffice();
        QVERIFY2(timer.elapsed() < maxMs, qPrintable(QString::number(timer.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(officetest::officeProcesses().isEmpty(), 3000);
        officetest::useTestOffice();  // without the early start again
    }

    // A workbook the office shows that the user has not saved (a new one never stored,
    // or one changed since) is the user's: the end leaves the office to them. One
    // that is saved does not keep an office running unseen.
    void theEndLeavesAnOfficeShowingUnsavedWork_data() {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("changedSince");
        QTest::addColumn<bool>("stays");
        QTest::newRow("new, never stored") << false << false << true;
        QTest::newRow("stored") << true << false << false;
        QTest::newRow("changed since it was stored") << true << true << true;
    }
    void theEndLeavesAnOfficeShowingUnsavedWork() {
        QFETCH(bool, stored);
        QFETCH(bool, changedSince);
        QFETCH(bool, stays);
        // The cases that leave the office running rely on this line of the next case to end it.
        officetest::signalOffice("KILL");  // no workbook of an earlier case
        QTRY_VERIFY_WITH_TIMEOUT(officetest::officeProcesses().isEmpty(), 5000);
        C2Excel excel;
        QCOMPARE(openTemplate(excel, fixtureFolder(), QString(), kFixture, nullptr), CTemplateResult::Opened);
        excel.Show();
        // Stored through the test helper, so the workbook counts as saved until the next line
        // changes it. Row three does both: it is stored, then changed, and so has to stay open.
        if (stored) officetest::saveShownWorkbookAs(m_dir.filePath("shown.ods"));
        if (changedSince) excel.SetCell(1, 1, "changed");
        releaseOffice();
        QCOMPARE(!officetest::officeProcesses().isEmpty(), stays);
        // The workbook has to stay usable after the release, so this call must not throw.
        if (stays) excel.SetCell(1, 1, "still open");
    }

    // Two programs of one account at once (two logins, two displays): each exports into
    // an office of its own, on a pipe that names the user and the program, with a profile
    // folder of its own from the user's pool (two offices on one profile would be one).
    // The end of one ends its office only, and the folder it leaves goes to the next.
    void eachProgramExportsIntoAnOfficeOfItsOwn() {
        const QTemporaryDir cache(qEnvironmentVariable("CKSSTAT_TEST_OFFICE_DIR") + "/cache-XXXXXX");
        // Set before the pool path is worked out, because Qt takes the cache location from this
        // variable. Folder numbers then start from an empty pool and the user's real cache is left
        // alone.
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        const QDir pool(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/office");
        const COfficeOptions saved = officeOptions();
        COfficeOptions first, second, next;
        first.headless = second.headless = next.headless = true;
        QVERIFY(first.pipeName != second.pipeName);
        // The closing hyphen matters: user 1000 with process 432 gives "cksstat-1000-432-", which
        // a pipe of process 4321 does not begin with.
        const QString owner = QString("cksstat-%1-%2-").arg(getuid()).arg(QCoreApplication::applicationPid());
        QVERIFY2(first.pipeName.startsWith(owner), qPrintable(first.pipeName));
        QVERIFY2(second.pipeName.startsWith(owner), qPrintable(second.pipeName));

        const auto exportInto = [](const COfficeOptions& options, const QString& text) {
            // The options are shared by the process, so this call chooses the office for whatever
            // follows, here and in workbooksIn(). It has to come before the workbook object is
            // used.
            setOfficeOptions(options);
            auto excel = std::make_unique<C2Excel>();
            // Failure is handed back as an empty pointer because the Qt Test macros leave with a
            // plain return, which a lambda returning a value cannot contain. The caller checks the
            // pointer.
            if (openTemplate(*excel, fixtureFolder(), QString(), kFixture, nullptr) != CTemplateResult::Opened)
                return std::unique_ptr<C2Excel>();
            excel->SetCell(1, 1, text);
            return excel;
        };
        const auto workbooksIn = [](const COfficeOptions& options) {
            setOfficeOptions(options);
            return officetest::firstCellsOfOpenWorkbooks();
        };
        const auto profileOf = [](const COfficeOptions& options) {
            QStringList profiles;
            for (const qint64 pid : officetest::officeProcessesOn(options.pipeName)) {
                QFile cmdline(QString("/proc/%1/cmdline").arg(pid));
                if (!cmdline.open(QIODevice::ReadOnly)) continue;
                for (const QByteArray& argument : cmdline.readAll().split('\0'))
                    if (argument.startsWith("-env:UserInstallation=")) profiles << QUrl(argument.mid(22)).toLocalFile();
            }
            profiles.removeDuplicates();
            return profiles;
        };

        std::unique_ptr<C2Excel> firstBook = exportInto(first, "first");
        std::unique_ptr<C2Excel> secondBook = exportInto(second, "second");
        QVERIFY(firstBook && secondBook);
        QCOMPARE(workbooksIn(first), QStringList{"first"});
        QCOMPARE(workbooksIn(second), QStringList{"second"});
        QCOMPARE(profileOf(first), QStringList{pool.filePath("1")});
        QCOMPARE(profileOf(second), QStringList{pool.filePath("2")});

        // releaseOffice() acts on the office of the current options, so these have to name the
        // second one. The workbook is dropped first, while its office still runs.
        setOfficeOptions(second);
        secondBook.reset();
        releaseOffice();
        QTRY_VERIFY_WITH_TIMEOUT(officetest::officeProcessesOn(second.pipeName).isEmpty(), 5000);
        QCOMPARE(workbooksIn(first), QStringList{"first"});

        std::unique_ptr<C2Excel> nextBook = exportInto(next, "next");
        QVERIFY(nextBook);
        // Folder 1 is still held by the first office, so the freed folder 2 is taken. The listing
        // on the next line shows that no folder 3 was made.
        QCOMPARE(profileOf(next), QStringList{pool.filePath("2")});
        QCOMPARE(pool.entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"1", "2"}));

        setOfficeOptions(first);
        firstBook.reset();
        releaseOffice();
        setOfficeOptions(next);
        nextBook.reset();
        releaseOffice();
        // Both offices have to be gone before the test returns, as the cache folder holding their
        // profiles is deleted then.
        QTRY_VERIFY_WITH_TIMEOUT(officetest::officeProcessesOn(first.pipeName).isEmpty(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(officetest::officeProcessesOn(next.pipeName).isEmpty(), 5000);
        setOfficeOptions(saved);
        qunsetenv("XDG_CACHE_HOME");
    }

    void aFailedStoreLeavesNothingBesideTheTarget() {
        const QString folder = m_dir.filePath("store");
        QDir().mkpath(folder + "/book.xlsx");  // a folder stands where the book should go
        C2Excel excel;
        QCOMPARE(openTemplate(excel, fixtureFolder(), QString(), kFixture, nullptr), CTemplateResult::Opened);
        try {
            excel.SaveAs(folder + "/book.xlsx");
            QFAIL("stored over a folder");
        } catch (const CExportError& error) {
            QVERIFY2(error.text().endsWith("на месте файла папка с тем же именем"), qPrintable(error.text()));
        }
        try {
            excel.SaveAs(folder + "/missing/book.xlsx");
            QFAIL("stored into a missing folder");
        } catch (const CExportError& error) {
            QVERIFY2(error.text().endsWith("нет такой папки"), qPrintable(error.text()));
        }
        // Hidden files are listed too, so a temporary or lock file whose name starts with a dot
        // would show up.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"book.xlsx"});
        QVERIFY(QDir(folder + "/book.xlsx").isEmpty());
        // The same workbook object is used after two failures, so a failed store must leave it
        // able to store again.
        excel.SaveAs(folder + "/good.ods");  // and a store that works leaves just the book
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"book.xlsx", "good.ods"}));
    }

    void officeKilledDuringExport() {
        {
            C2Excel excel;
            QCOMPARE(openTemplate(excel, fixtureFolder(), QString(), kFixture, nullptr), CTemplateResult::Opened);
            excel.SetCell(2, 1, "written");
            officetest::signalOffice("KILL");
            // Gives the process time to die and the broken connection time to be noticed before
            // the next call.
            QTest::qWait(300);
            try {
                // The failure has to arrive as CExportError with a text to show; another exception
                // type would pass the handler below and fail the test.
                excel.PutRange(3, 1, false, {{"lost"}}, 1, 1);
                QFAIL("a dead office must fail the call");
            } catch (const CExportError& error) {
                QVERIFY(!error.text().isEmpty());
            }
        }  // the destructor survives the dead office
        C2Excel again;  // and the next export starts a new one
        QCOMPARE(openTemplate(again, fixtureFolder(), QString(), kFixture, nullptr), CTemplateResult::Opened);
    }
};

// Supplies main() with the application object that widgets such as TMainForm need. The moc output
// is included after it because a class with Q_OBJECT in a .cpp file has to be complete before its
// generated code.
QTEST_MAIN(TestExport)
#include "test_export.moc"

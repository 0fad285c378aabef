// cksstat-report as scripts use it: exit codes, and no output that looks complete after a failure.
#include "tests/support/ReportTesting.h"
#include "tests/support/TestDb.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <pwd.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a finished run leaves to check. An exitCode of -1 stands for a run that crashed or did not
// end in time, so it matches none of the codes 0, 1 and 2 that the tests expect.
struct Run {
    int exitCode = -1;
    QString err;
};

}  // namespace

// Each test starts the real program as a child process and judges it from outside, by its exit
// code, its error output and the files it leaves. Database, folder and office cache are shared by
// all tests, so a test that changes the database puts it back before its checks: a failed check
// returns at once and would skip the repair.
class TestRunner : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("runner")};
    QTemporaryDir m_dir;
    // One cache folder for all runs of this class. Its path appears in the command line of the
    // offices they start, which is how officesOfThePool() finds them.
    QTemporaryDir m_officeCache{qEnvironmentVariable("CKSSTAT_TEST_OFFICE_DIR") + QStringLiteral("/runner-XXXXXX")};

    // Writes an ini file for one run and gives back its path. The values reach the disk at the
    // latest when the QSettings object goes at the end of the function, so the file is complete
    // before the caller starts a run with it.
    QString settingsFile(const QString& name, const std::map<QString, QVariant>& values) {
        const QString path = m_dir.filePath(name);
        QSettings ini(path, QSettings::IniFormat);
        for (const auto& [key, value] : values) ini.setValue(key, value);
        return path;
    }

    // The options that lead a run to the test database over TCP. The password is not among them:
    // start() passes it in the environment.
    QStringList connection() const {
        return {"--host", "127.0.0.1", "--port", QString::number(CTestDb::port()), "--database", m_db.name()};
    }

    // Sets up the environment and starts the program without waiting. With /dev/null for settings
    // the run sees an empty file, so the settings of whoever runs the tests have no effect.
    void start(QProcess& process, const QStringList& arguments, const QString& settings = QStringLiteral("/dev/null"),
               const std::function<void(QProcess&)>& prepare = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CKSSTAT_PASSWORD", m_db.reportParams().password);
        environment.insert("CKSSTAT_SETTINGS", settings);
        // The pool of office profiles, where the tests' office cleanup finds what a failure left.
        environment.insert("XDG_CACHE_HOME", m_officeCache.path());
        process.setProcessEnvironment(environment);
        // Called after the environment is set and right before the start, so a test can take out
        // or replace what was put in above.
        if (prepare) prepare(process);
        process.start(QStringLiteral(CKS_RUNNER), arguments);
    }

    // Runs the program to its end, for at most 60 seconds. One that takes longer gives the default
    // Run with -1, and the QProcess kills it on leaving the function.
    Run run(const QStringList& arguments, const QString& settings = QStringLiteral("/dev/null"),
            const std::function<void(QProcess&)>& prepare = {}) {
        QProcess process;
        start(process, arguments, settings, prepare);
        if (!process.waitForFinished(60000)) return {};
        // After a crash the exit code has no meaning, so it is replaced by -1.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Processes of the offices that use a profile of the runs' pool.
    QList<qint64> officesOfThePool() const {
        QProcess pgrep;
        // pgrep -f searches whole command lines, and the offices carry their profile folder there
        // as a URL. Searching for this pool's folder leaves out any other office on the machine;
        // pgrep does not report itself.
        pgrep.start("pgrep", {"-f", "UserInstallation=" + QUrl::fromLocalFile(m_officeCache.path()).toString()});
        pgrep.waitForFinished();
        QList<qint64> pids;
        // The output ends with a line break, so the last piece of the split is empty and is
        // skipped.
        for (const QByteArray& line : pgrep.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty()) pids << line.trimmed().toLongLong();
        return pids;
    }

private slots:
    void initTestCase() {
        m_db.loadFixture("daily_fixture.sql");
    }

    // Every row has a mistake that can be seen from the arguments alone, and the part of the
    // message that must name it.
    void badArgumentsAreExitTwoBeforeConnecting_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // The option after --csv must not be taken for its file name; the test also checks that no
        // file called "--workbook" appeared.
        QTest::newRow("value that is an option")
            << QStringList{"daystat", "--date", "2024-08-30", "--csv", "--workbook", "x.xlsx"} << "--csv needs a value";
        QTest::newRow("planstat backwards")
            << QStringList{"planstat", "--from", "2024-08-31", "--to", "2024-08-29", "--csv", "-"} << "--to is before --from";
        QTest::newRow("daystat backwards")
            << QStringList{"daystat", "--date", "2024-08-31", "--to", "2024-08-29", "--csv", "-"} << "--to is before --date";
        // 0 and 65536 are the nearest values outside the range of 1 to 65535.
        QTest::newRow("port zero") << QStringList{"--port", "0", "planstat", "--from", "2024-08-29", "--csv", "-"}
                                   << "--port needs a number from 1 to 65535";
        QTest::newRow("port too big") << QStringList{"--port", "65536", "planstat", "--from", "2024-08-29", "--csv", "-"}
                                      << "--port needs a number from 1 to 65535";
        QTest::newRow("workbook kind")
            << QStringList{"planstat", "--from", "2024-08-29", "--workbook", "out.txt"} << "--workbook needs a file ending";
        QTest::newRow("option of another report")
            << QStringList{"planstat", "--from", "2024-08-29", "--no-sum", "--csv", "-"} << "unknown option --no-sum";
        QTest::newRow("chart of a report without one")
            << QStringList{"daystat", "--date", "2024-08-30", "--chart", "out.png"} << "daystat has no chart (only planstat)";
        // This and the next two rows have years that are not four plain digits: a minus, 0000 and
        // 12024. The last one sits in --to, so the message must name that option and not --from.
        QTest::newRow("negative year")
            << QStringList{"daystat", "--date", "-2024-08-15", "--csv", "-"} << "--date needs a date as yyyy-mm-dd";
        QTest::newRow("year 0") << QStringList{"daystat", "--date", "0000-08-15", "--csv", "-"}
                                << "--date needs a date as yyyy-mm-dd";
        QTest::newRow("five-digit year") << QStringList{"planstat", "--from", "2024-08-15", "--to", "12024-08-15",
                                                        "--csv", "-"} << "--to needs a date as yyyy-mm-dd";
        QTest::newRow("chart kind")
            << QStringList{"planstat", "--from", "2024-08-29", "--chart", "out.jpg"} << "--chart needs a file ending in .png";
        QTest::newRow("the primary and a reports server")
            << QStringList{"--primary", "--reports-host", "replica", "daystat", "--date", "2024-08-30", "--csv", "-"}
            << "--primary reads on the primary: give no --reports-* option with it";
        QTest::newRow("a reports port without a reports server")
            << QStringList{"--reports-port", "3307", "daystat", "--date", "2024-08-30", "--csv", "-"}
            << "--reports-port needs a reports server";
        QTest::newRow("reports port zero")
            << QStringList{"--reports-host", "replica", "--reports-port", "0", "daystat", "--date", "2024-08-30",
                           "--csv", "-"}
            << "--reports-port needs a number from 1 to 65535";
        // --telegrams takes two values. Here the second would be "--csv", which is an option and
        // so no column.
        QTest::newRow("a cell without its column")
            << QStringList{"daystat", "--date", "2024-08-30", "--telegrams", "1", "--csv", "-"}
            << "--telegrams needs a row and a column";
        QTest::newRow("a cell's telegrams in a workbook")
            << QStringList{"daystat", "--date", "2024-08-30", "--telegrams", "1", "2", "--csv", "-", "--workbook", "x.ods"}
            << "--telegrams writes the telegrams of one cell with --csv FILE, and nothing else";
        QTest::newRow("verify of no report") << QStringList{"verify"} << "verify needs one report, or all";
        QTest::newRow("verify all without a period") << QStringList{"verify", "all"} << "--from needs a date";
        QTest::newRow("a command reads on no reports server")
            << QStringList{"--reports-host", "replica", "rebuild-area-lookups"} << "unknown option --reports-host";
    }
    void badArgumentsAreExitTwoBeforeConnecting() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Nothing listens on port 1: a run that connected would end with exit 1.
        const Run result = run(QStringList{"--host", "127.0.0.1", "--port", "1"} + arguments);
        // A row with its own --port gives the option a second time, after port 1, and the message
        // has to be about the row's value.
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QVERIFY(!QFile::exists("--workbook"));
    }

    // The telegrams behind a cell of "По каналам" of 2024-08-30, by the ids the fixture
    // gives them in its order: 1 in on 205094/01 and out on 205094/02, 2 in on 205094/02,
    // 4 of category Д in on 205094/01 that waited 2000 s, 6 the centre's own out on 205094/02.
    void theTelegramsBehindACell_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("ids");
        // A row can be given by its number or by its label, as "Итого" below, and a column by its
        // title. The ids are expected in the order of the file, so the order is checked as well.
        QTest::newRow("a channel's sent ones") << "2" << "Исход" << "1,6";
        QTest::newRow("a direction's subtotal") << "3" << "Вход" << "1,2,4";
        QTest::newRow("the total of the exchange") << "Итого" << "Вход" << "1,2,3,4,5";
        QTest::newRow("category Д late") << "Итого ДНС" << "С (з)" << "4";
    }
    void theTelegramsBehindACell() {
        QFETCH(QString, row);
        QFETCH(QString, column);
        QFETCH(QString, ids);
        const QString csv = m_dir.filePath("telegrams.csv");
        const Run result = run(connection() + QStringList{"daystat", "--date", "2024-08-30", "--telegrams", row, column,
                                                          "--csv", csv});
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Lines end in CR LF; the empty piece after the last one is dropped. The first line holds
        // the titles, and in the others the field before the first comma is the telegram's id.
        QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QVERIFY(lines.takeFirst().startsWith("№,Принята,"));
        QStringList found;
        for (const QString& line : lines) found << line.section(',', 0, 0);
        QCOMPARE(found.join(','), ids);
    }

    void aCellThatIsNotOneIsExitTwoWithTheChoices_data() {
        QTest::addColumn<QStringList>("cell");
        QTest::addColumn<QStringList>("told");
        // The label stands on more than one row, so the run must not pick one by itself. It lists
        // the rows with their numbers, and a number names one row clearly.
        QTest::newRow("a row shown twice") << QStringList{"205094/01", "Вход"}
                                           << QStringList{"Строк «205094/01» в отчёте несколько", "\n  17  205094/01"};
        QTest::newRow("no such column") << QStringList{"1", "Выход"}
                                        << QStringList{"Столбца «Выход» в отчёте нет", "\n  16  ЗИБ"};
        QTest::newRow("a text") << QStringList{"1", "Канал"} << QStringList{"не считает телеграммы"};
    }
    void aCellThatIsNotOneIsExitTwoWithTheChoices() {
        QFETCH(QStringList, cell);
        QFETCH(QStringList, told);
        const QString csv = m_dir.filePath("refused.csv");
        const Run result = run(connection() + QStringList{"daystat", "--date", "2024-08-30", "--telegrams"} + cell +
                               QStringList{"--csv", csv});
        // The same code as for wrong arguments, although this run has a real connection. The
        // choices in the message are the rows and columns of the report itself.
        QCOMPARE(result.exitCode, 2);
        for (const QString& text : told) QVERIFY2(result.err.contains(text), qPrintable(result.err));
        QVERIFY(!QFile::exists(csv));
    }

    void verifyFindsEveryFigureInItsTelegrams() {
        const Run result = run(connection() + QStringList{"verify", "daystat", "--date", "2024-08-30"});
        QCOMPARE(result.exitCode, 0);
        // The result is told on the error output even when all is well, so success needs both the
        // exit code and this sentence.
        QVERIFY2(result.err.contains("все клетки сходятся со своими телеграммами"), qPrintable(result.err));
    }

    void helpListsEveryReport() {
        QProcess process;
        // Started directly and not through start(), with no connection options or password: the
        // help must not need them. It goes to standard output, unlike the messages of the other
        // tests.
        process.start(QStringLiteral(CKS_RUNNER), {"--help"});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
        const QString help = QString::fromUtf8(process.readAllStandardOutput());
        for (const char* report : {"planstat", "daystat", "pindex", "--no-sum", "По каналам", "--chart FILE.png"})
            QVERIFY2(help.contains(QString::fromUtf8(report)), report);
    }

    // A scheduled run reads the password from a file only its owner can read; an unfit
    // file ends the run before connecting, with no fall-back to the variable or keyring.
    void aPasswordFileOnlyItsOwnerMayRead_data() {
        QTest::addColumn<QString>("kind");  // file, missing or folder
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("lineEnd");
        QTest::addColumn<QString>("variable");  // CKSSTAT_PASSWORD: none, right or wrong
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // The rows that succeed have an empty message, which any error output contains, so for
        // them the exit code decides.
        QTest::newRow("owner only") << "file" << 0600 << "\n" << "none" << 0 << "";
        // The line end must not become part of the password: with a CR left on it the server would
        // refuse the login.
        QTest::newRow("read-only, CRLF") << "file" << 0400 << "\r\n" << "none" << 0 << "";
        // The variable holds a wrong password, so exit 0 is possible just when the file was used.
        QTest::newRow("wins over the variable") << "file" << 0600 << "" << "wrong" << 0 << "";
        QTest::newRow("readable by others") << "file" << 0644 << "\n" << "none" << 1 << "(mode 0644)";
        QTest::newRow("group may write") << "file" << 0620 << "\n" << "none" << 1 << "(mode 0620)";
        // The variable alone would let this run in. Exit 1 shows that a refused file is not passed
        // over in favour of it; the missing file and the folder below are tried with the right
        // variable too.
        QTest::newRow("unfit, right variable") << "file" << 0640 << "\n" << "right" << 1 << "(mode 0640)";
        QTest::newRow("missing") << "missing" << 0600 << "" << "right" << 1 << "No such file";
        QTest::newRow("folder") << "folder" << 0700 << "" << "right" << 1 << "not a regular file";
    }
    void aPasswordFileOnlyItsOwnerMayRead() {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(QString, lineEnd);
        QFETCH(QString, variable);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QString password = m_db.reportParams().password;
        // The row's name is part of the path, so no row meets the file or the mode of another.
        const QString path = m_dir.filePath(QStringLiteral("password-") + QTest::currentDataTag());
        if (kind == "file") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write((password + lineEnd).toUtf8());
            file.close();
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        }
        // The mode is set after writing, since a file of mode 0400 could not be opened for writing
        // by an ordinary user, and the mode at creation depends on the umask.
        if (kind != "missing") QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);

        const Run result = run(connection() + QStringList{"planstat", "--from", "2024-08-29", "--csv", "/dev/null"},
                               QStringLiteral("/dev/null"), [&](QProcess& process) {
                                   QProcessEnvironment environment = process.processEnvironment();
                                   environment.insert("CKSSTAT_PASSWORD_FILE", path);
                                   // start() has already put in the right password, so "right"
                                   // needs no line here; "none" takes it out and "wrong" replaces
                                   // it.
                                   if (variable == "none") environment.remove("CKSSTAT_PASSWORD");
                                   if (variable == "wrong") environment.insert("CKSSTAT_PASSWORD", "not-" + password);
                                   process.setProcessEnvironment(environment);
                               });
        QVERIFY2(result.exitCode == exitCode, qPrintable(result.err));
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        if (exitCode != 0) {
            QVERIFY2(result.err.contains("password file refused: CKSSTAT_PASSWORD_FILE (" + path + ")"),
                     qPrintable(result.err));
            // The refusal names the variable and the path, but the password must not show up in
            // the error output.
            QVERIFY(!result.err.contains(password));
        }
    }

    void aCsvThatCannotBeWrittenWholeIsExitOne() {
        const QStringList report{"planstat", "--from", "2024-08-29", "--to", "2024-08-31", "--csv"};
        // /dev/full takes the opening, but each write fails as on a full disk. So the run must
        // notice errors that come after the file was opened.
        Run result = run(connection() + report + QStringList{"/dev/full"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("Файл не записан: /dev/full: диск заполнен"), qPrintable(result.err));

        const QString missingFolder = m_dir.filePath("no/such/folder/out.csv");
        QCOMPARE(run(connection() + report + QStringList{missingFolder}).exitCode, 1);
        QVERIFY(!QFile::exists(missingFolder));

        // Standard output whose reader has gone.
        int pipeEnds[2];
        // The reading end is closed before the run starts, so whatever it writes to the pipe
        // fails.
        QCOMPARE(pipe(pipeEnds), 0);
        ::close(pipeEnds[0]);
        result = run(connection() + report + QStringList{"-"}, "/dev/null", [&](QProcess& process) {
            // Runs in the child after QProcess has set up its channels and before the program
            // starts, so the pipe replaces the standard output QProcess had given it. The test
            // keeps its writing end open until the run is over, because the child copies it from
            // there.
            process.setChildProcessModifier([writeEnd = pipeEnds[1]] { ::dup2(writeEnd, STDOUT_FILENO); });
        });
        ::close(pipeEnds[1]);
        // A run killed by SIGPIPE would give -1. Exit 1 means it lived on to meet the failed write
        // and report it.
        QCOMPARE(result.exitCode, 1);

        // A file that could be written is there whole, and nothing else is left beside it.
        const QString good = m_dir.filePath("good/planstat.csv");
        QDir().mkpath(m_dir.filePath("good"));
        QCOMPARE(run(connection() + report + QStringList{good}).exitCode, 0);
        QCOMPARE(QDir(m_dir.filePath("good")).entryList(QDir::Files), QStringList{"planstat.csv"});
    }

    // A disk that fills up in the middle of a file: exit 1 with the cause, and no file
    // under the final name (an earlier one stays as it was). A 16 KB tmpfs where the
    // test may mount one (root, as in CI), else a file size limit of 16 KB.
    void aFileCutShortByAFullDiskIsExitOne_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("file");
        QTest::newRow("csv") << "--csv" << "planstat.csv";
        QTest::newRow("workbook") << "--workbook" << "planstat.ods";
    }
    void aFileCutShortByAFullDiskIsExitOne() {
        QFETCH(QString, option);
        QFETCH(QString, file);
        // Two years of days make a CSV of about 40 KB and a workbook of more than 16 KB.
        m_db.exec("insert into dstats(date, s_full, r_full) with recursive day(d) as "
                  "(select date '2010-01-01' union all select d + interval 1 day from day where d < '2011-12-31') "
                  "select d, 1000 + dayofyear(d), 2000 + dayofyear(d) from day");
        // A folder of its own for each row, since a file system may be mounted on it.
        const QString folder = m_dir.filePath(QStringLiteral("small-") + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        // Mounting is tried as root alone. If it fails even then, as it can in a container, tmpfs
        // is false and the file size limit takes over.
        const bool tmpfs = geteuid() == 0 &&
                           QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=16k", "tmpfs", folder}) == 0;
        const QString target = folder + QLatin1Char('/') + file;
        {
            // Written after the mount, as the tmpfs would hide anything put into the folder before
            // it.
            QFile earlier(target);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        const Run result = run(connection() + QStringList{"planstat", "--from", "2010-01-01", "--to", "2011-12-31",
                                                          option, target},
                               "/dev/null", [&](QProcess& process) {
                                   if (!tmpfs)
                                       process.setChildProcessModifier([] {
                                           // Soft and hard limit are both 16 KB and are set in the
                                           // child, so the test's own process is not bound by
                                           // them. Both the limit and the ignored SIGXFSZ carry
                                           // over into the program: a write past 16 KB then fails
                                           // with an error, where the signal would otherwise kill
                                           // the run.
                                           const rlimit limit{16 * 1024, 16 * 1024};
                                           ::setrlimit(RLIMIT_FSIZE, &limit);
                                           ::signal(SIGXFSZ, SIG_IGN);
                                       });
                               });
        // Listing and content are read before the unmount, which takes the files with it. Hidden
        // files are listed too, so a half-written file under a dotted name would be noticed.
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QFile earlier(target);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        const QByteArray content = earlier.readAll();
        if (tmpfs) QProcess::execute("umount", {folder});
        // Takes out the 730 days added above, 365 for each year. The days of the fixture are later
        // than 2012 and stay.
        m_db.exec("delete from dstats where date < '2012-01-01'");
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(target), qPrintable(result.err));
        // The two ways of running out give different causes: no space left on the tmpfs, or a file
        // over its limit.
        QVERIFY2(result.err.contains(tmpfs ? "диск заполнен" : "файл больше, чем позволено"), qPrintable(result.err));
        QCOMPARE(left, QStringList{file});
        QCOMPARE(content, QByteArray("earlier"));
    }

    // A run makes its workbook in a hidden office of its own and ends it when it ends,
    // also on a signal (a stopped job, Ctrl+C, a closed terminal) in the middle of the
    // export. So no office is left behind and the next run finds the profile folder
    // free again: the pool keeps one folder for runs one after another.
    void theRunsOfficeGoesWithTheRun_data() {
        // The signal to send in the middle of the export; 0 lets the run end by itself.
        QTest::addColumn<int>("signal");
        QTest::newRow("the run's end") << 0;
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void theRunsOfficeGoesWithTheRun() {
        QFETCH(int, signal);
        // The number keeps the rows apart: SIGTERM is 15, so its file is ended-15.ods, and a
        // workbook from another row cannot be mistaken for it.
        const QString workbook = m_dir.filePath(QStringLiteral("ended-%1.ods").arg(signal));
        QProcess runner;
        // start() and not run(), since the test has to act while the program is still running.
        start(runner, connection() + QStringList{"planstat", "--from", "2024-08-29", "--workbook", workbook});
        if (signal) {
            // An office in the pool is the sign that the export has begun. A signal sent earlier
            // would catch the run before there was an office to clean up.
            QTRY_VERIFY_WITH_TIMEOUT(!officesOfThePool().isEmpty(), 30000);
            ::kill(static_cast<pid_t>(runner.processId()), signal);
        }
        QVERIFY(runner.waitForFinished(60000));
        if (signal) {
            // Ended before its workbook was done, by the signal or by the export it broke off.
            QVERIFY(runner.exitStatus() == QProcess::CrashExit || runner.exitCode() == 1);
            QVERIFY(!QFile::exists(workbook));
        } else {
            QVERIFY2(runner.exitCode() == 0, runner.readAllStandardError().constData());
            QVERIFY(QFile::exists(workbook));
        }
        // An office may need a moment to go after the run has ended, so this asks again for up to
        // 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(officesOfThePool().isEmpty(), 10000);
        const QDir pool(m_officeCache.filePath("cksstat/cksstat/office"));
        // The pool is the same for all rows. Had an earlier run left its folder in use, the next
        // would have needed a second one beside "1".
        QCOMPARE(pool.entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"1"});
    }

    void theChartIsAPngBesideTheCsv() {
        const QString folder = m_dir.filePath("chart");
        QDir().mkpath(folder);
        const QStringList report{"planstat", "--from", "2024-08-29", "--to", "2024-08-31"};
        Run result = run(connection() + report +
                         QStringList{"--chart", folder + "/planstat.png", "--csv", folder + "/planstat.csv"},
                         "/dev/null", [](QProcess& process) {
                             QProcessEnvironment environment = process.processEnvironment();
                             environment.remove("QT_QPA_PLATFORM");  // no display either: it draws off-screen
                             environment.remove("DISPLAY");
                             environment.remove("WAYLAND_DISPLAY");
                             process.setProcessEnvironment(environment);
                         });
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
        // The list comes sorted by name, so the CSV stands first. Nothing else may lie beside the
        // two files.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"planstat.csv", "planstat.png"}));
        const QImage image(folder + "/planstat.png");
        QCOMPARE(image.size(), QSize(1200, 600));
        // Compares the pixels with the top left one and stops at the first that differs. An empty
        // picture of the right size would pass the check above but not this one.
        bool oneColour = true;
        for (int y = 0; y < image.height() && oneColour; ++y)
            for (int x = 0; x < image.width() && oneColour; ++x) oneColour = image.pixel(x, y) == image.pixel(0, 0);
        QVERIFY(!oneColour);

        const QString missingFolder = m_dir.filePath("no/such/folder/planstat.png");
        result = run(connection() + report + QStringList{"--chart", missingFolder});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("Файл не записан: " + missingFolder + ": нет такой папки"), qPrintable(result.err));
    }

    void aFailedWorkingTableStepIsExitOneWithTheServersText() {
        // With the column renamed, a statement of the report that uses it fails on the server. The
        // old name is put back right after the run and before the checks, as the other tests need
        // it.
        m_db.exec("alter table tlg change is_slowed is_slowed_away tinyint");
        const QString csv = m_dir.filePath("daystat.csv");
        const Run result = run(connection() + QStringList{"daystat", "--date", "2024-08-30", "--csv", csv});
        m_db.exec("alter table tlg change is_slowed_away is_slowed tinyint");
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains("is_slowed"), qPrintable(result.err));
        // The step failed before there was a whole report, so not even an empty file may appear.
        QVERIFY(!QFile::exists(csv));
    }

    void aSocketGivenWinsOverTheSettingsHost() {
        // These settings lead to port 1, where nothing listens. The arguments leave out
        // connection(), whose --host and --port would hide what the settings do.
        const QString settings = settingsFile("tcp.ini", {{"Connection/Host", "127.0.0.1"}, {"Connection/Port", 1}});
        const QStringList report{"--database", m_db.name(), "planstat", "--from", "2024-08-29", "--csv", "/dev/null"};
        // Without a socket the run fails, which proves that the settings are read. The second run
        // has the same settings and succeeds, so the socket made the difference.
        QCOMPARE(run(report, settings).exitCode, 1);
        const Run result = run(QStringList{"--socket", CTestDb::socketPath()} + report, settings);
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    }

    void aServerThatStopsAnsweringEndsTheRun() {
        const QString settings = settingsFile("timeout.ini", {{"Connection/ReadTimeout", 1}});
        // The admin's write lock keeps the report's select waiting without an answer.
        QSqlDatabase admin = QSqlDatabase::addDatabase("QMYSQL", "locker");
        // Logs in through the socket under the name of the system account that runs the tests,
        // with no password given.
        admin.setUserName(QString::fromLocal8Bit(getpwuid(geteuid())->pw_name));
        admin.setDatabaseName(m_db.name());
        admin.setConnectOptions("UNIX_SOCKET=" + CTestDb::socketPath());
        QVERIFY(admin.open());
        // The lock belongs to this connection and lasts until it unlocks or closes, so the
        // connection has to stay open for the whole run.
        QVERIFY(QSqlQuery(admin).exec("lock tables dstats write"));
        QElapsedTimer timer;
        timer.start();
        const Run result = run(connection() + QStringList{"planstat", "--from", "2024-08-29", "--csv", "/dev/null"},
                               settings);
        // Unlocked before the checks, so that a failed one does not leave the table locked for
        // others.
        QSqlQuery(admin).exec("unlock tables");
        admin.close();
        QCOMPARE(result.exitCode, 1);
        // Without the timeout the run would wait behind the lock until run() gives up after 60
        // seconds with -1. The limit of 15 seconds is wide enough for a slow machine and still
        // well below that.
        QVERIFY2(timer.elapsed() < 15000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(result.err.contains("database error: Сервер БД не ответил вовремя"), qPrintable(result.err));
    }
};

QTEST_MAIN(TestRunner)
#include "test_runner.moc"

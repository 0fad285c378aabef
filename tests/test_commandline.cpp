/*
 * Checks how start arguments become options. commandLineFrom joins the arguments into one
 * upper-case text, and parseCommandLine then finds the editor, host and shading options in it, so
 * the expected hosts are in upper case too.
 */
#include "core/CommandLine.h"

#include <QtTest>

using namespace cks;

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("hostGiven");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("noShading");

        QTest::newRow("none") << QStringList{} << false << false << QString() << false;
        QTest::newRow("lower case host then editor")
            << QStringList{"-hdbserver", "-e"} << true << true << "DBSERVER" << false;
        // The text becomes -HDB-EAST, and the -E inside the host name switches the editor on
        // although no separate argument asks for it. The host still keeps its whole name.
        QTest::newRow("host holding the editor option")
            << QStringList{"-Hdb-east"} << true << true << "DB-EAST" << false;
        QTest::newRow("host at the end") << QStringList{"-m", "-Hstat.local"} << false << true
                                         << "STAT.LOCAL" << true;
        // Nothing follows -H here, so the host is empty and hostGiven alone tells this from a line
        // without -H.
        QTest::newRow("-H as the very last text")
            << QStringList{"-M", "-H"} << false << true << QString() << true;
        QTest::newRow("editor and no shading") << QStringList{"-E", "-M"} << true << false
                                               << QString() << true;
    }
    void parse() {
        QFETCH(QStringList, arguments);
        const CStartOptions options = parseCommandLine(commandLineFrom(arguments));
        QTEST(options.editorMode, "editor");
        QTEST(options.hostGiven, "hostGiven");
        QTEST(options.host, "host");
        QTEST(options.noShading, "noShading");
    }

    void upperCasesCyrillicToo() {
        QCOMPARE(commandLineFrom({"-hсервер", "-e"}), QStringLiteral("-HСЕРВЕР -E"));
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"

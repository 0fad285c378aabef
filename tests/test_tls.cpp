// Encrypted connections: the test server's certificate verified against its CA,
// and the refusals when TLS is required but cannot be had.
#include "app/Main.h"
#include "app/SettingsDialog.h"
#include "core/Globals.h"
#include "framework/Registry.h"
#include "tests/support/TestDb.h"
#include "widgets/Messages.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using namespace cks;

namespace {

// Stands between a client and the test server and takes the TLS capability out
// of the server's greeting: to the client it is a server that offers no TLS.
class CPlainProxy {
public:
    // Port 0 lets the system pick a free port, which getsockname then reads back. Listening begins
    // before the thread starts, so port() is valid and a client may connect as soon as the
    // constructor returns.
    explicit CPlainProxy(int serverPort) : m_serverPort(serverPort) {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listener, 4) != 0)
            qFatal("proxy: cannot listen");
        socklen_t size = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { acceptLoop(); });
    }
    // The order matters: acceptLoop is what adds to m_relays, so its thread must have ended before
    // the relays are walked and joined. The listener is closed last, when nothing polls it any
    // more.
    ~CPlainProxy() {
        m_stop = true;
        m_acceptor.join();
        for (std::thread& relay : m_relays) relay.join();
        ::close(m_listener);
    }
    int port() const { return m_port; }

private:
    static sockaddr_in loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    // A stream may hand over fewer bytes than asked for, so reading goes on until `size` bytes are
    // in. False means the connection ended or failed before that.
    static bool readAll(int fd, char* buffer, size_t size) {
        for (size_t done = 0; done < size;) {
            const ssize_t got = ::read(fd, buffer + done, size - done);
            if (got <= 0) return false;
            done += static_cast<size_t>(got);
        }
        return true;
    }
    void acceptLoop() {
        while (!m_stop) {
            pollfd waiting{m_listener, POLLIN, 0};
            // Waiting at most 100 ms at a time, instead of blocking in accept, lets the loop
            // notice m_stop when no client comes.
            if (::poll(&waiting, 1, 100) <= 0) continue;
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client >= 0) m_relays.emplace_back([this, client] { relay(client); });
        }
    }
    // Runs in a thread of its own for each client. The server speaks first in this protocol, so
    // its greeting can be read whole and changed before the client has sent a byte. If a step
    // fails, both sockets are closed and the client sees the connection end.
    void relay(int client) {
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = loopback(m_serverPort);
        char packet[1024];
        if (::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            readAll(server, packet, 4)) {
            // Greeting: protocol 10, server version up to a zero byte, thread id (4),
            // scramble (8), filler (1), then the low two bytes of the capabilities.
            const size_t length = static_cast<unsigned char>(packet[0]) |
                                  static_cast<unsigned char>(packet[1]) << 8 |
                                  static_cast<unsigned char>(packet[2]) << 16;
            // The first three bytes hold the length of the body, low byte first, and the fourth is
            // the packet's sequence number; 0x4A 0x00 0x00 means 74 bytes to follow. A greeting
            // that would not fit the buffer is not relayed.
            if (length + 4 <= sizeof packet && readAll(server, packet + 4, length)) {
                // The version string varies in length, so the offset is worked out for each
                // greeting. A version of 6 characters gives 4 + 1 + 6 + 1 + 4 + 8 + 1 = 25.
                const size_t capabilities = 4 + 1 + std::strlen(packet + 5) + 1 + 4 + 8 + 1;
                // The capabilities come low byte first, so bit 0x0800 is bit 0x08 of the second
                // byte. The other bits stay as they are, and so does the packet's length, which
                // keeps its header valid.
                packet[capabilities + 1] &= ~0x08;  // CLIENT_SSL, 0x0800
                // Only the greeting is changed; after it pass() copies the bytes as they come.
                if (::write(client, packet, length + 4) == static_cast<ssize_t>(length + 4)) pass(client, server);
            }
        }
        ::close(server);
        ::close(client);
    }
    // One thread serves both directions. It returns when either end closes or fails, or when the
    // proxy stops, and relay() then closes both sockets.
    void pass(int client, int server) {
        pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        char buffer[16384];
        while (!m_stop) {
            if (::poll(ends, 2, 100) <= 0) continue;
            for (int from = 0; from < 2; ++from) {
                // A hang-up or an error is read as well: read then returns 0 or less, which ends
                // the session instead of polling the dead socket again and again.
                if (!(ends[from].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t got = ::read(ends[from].fd, buffer, sizeof buffer);
                // `1 - from` is the opposite end: what is read from the client (0) goes to the
                // server (1) and the other way round. A partial write also ends the session, as
                // the rest of the bytes would be lost.
                if (got <= 0 || ::write(ends[1 - from].fd, buffer, static_cast<size_t>(got)) != got) return;
            }
        }
    }

    int m_serverPort;
    int m_listener = -1;
    int m_port = 0;
    // Set by the thread that destroys the proxy and read by the acceptor and the relays, hence
    // atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_acceptor;
    // Filled by the acceptor thread alone; the destructor touches it after joining that thread.
    std::vector<std::thread> m_relays;
};

// Runs openssl in `folder`; the test stops when it fails.
void openssl(const QString& folder, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("openssl"), arguments);
    // Covers openssl not starting or not finishing within a minute as well as a non-zero exit
    // code.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("openssl %s failed: %s", qPrintable(arguments.join(' ')), process.readAllStandardError().constData());
}

// Ends with a line break because it is the first line of a longer message; the tests compare the
// beginning or look for it inside the output.
const QString kNotVerified = QStringLiteral("Сертификат сервера не прошёл проверку.\n");
const QString kNoTls = QStringLiteral("Сервер не поддерживает шифрованное соединение");

}  // namespace

class TestTls : public QObject {
    Q_OBJECT
    CTestDb m_db{QStringLiteral("tls")};
    // Holds the keys and certificates made in initTestCase and the settings files of the runner
    // tests; it is removed together with the test object.
    QTemporaryDir m_dir;
    QString m_otherCa;     // a CA that signed nothing of the server's
    QString m_clientCert;  // signed by the test CA, with its key
    QString m_clientKey;

    // The strictest case, TLS required and checked against the right CA. Tests change single
    // fields of the copy they get.
    CConnectionParams tlsParams() const {
        CConnectionParams params = m_db.reportParams();
        params.requireTls = true;
        params.tlsCaFile = CTestDb::caFile();
        return params;
    }
    // Returns what the runner wrote to stderr. The exit code is -1 when it did not finish within a
    // minute or crashed, so such a run matches none of the expected codes.
    QString runRunner(const QStringList& arguments, const QString& settings, int* exitCode) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The password goes through the environment, so it does not appear among the arguments.
        environment.insert("CKSSTAT_PASSWORD", m_db.reportParams().password);
        environment.insert("CKSSTAT_SETTINGS", settings);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CKS_RUNNER), arguments);
        *exitCode = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                        ? process.exitCode()
                        : -1;
        return QString::fromUtf8(process.readAllStandardError());
    }

private slots:
    // Makes what the tests need beyond the server's own files: a self-signed CA unrelated to the
    // server, and a client certificate signed by the test CA, whose key is expected beside its
    // certificate as ca-key.pem.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        const QString folder = m_dir.path();
        // -nodes leaves the key without a passphrase, so nothing has to be typed when it is used.
        openssl(folder, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=other CA",
                         "-keyout", "other-key.pem", "-out", "other-ca.pem"});
        m_otherCa = m_dir.filePath("other-ca.pem");
        const QString testCa = CTestDb::caFile();
        const QString testCaKey = QFileInfo(testCa).absolutePath() + "/ca-key.pem";
        // The subject must stay the same as the one aClientCertificateIsPresented demands of its
        // database user.
        openssl(folder, {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=tlsclient", "-keyout",
                         "client-key.pem", "-out", "client.csr"});
        // -CAserial keeps the serial number file in the temporary folder; by default openssl would
        // write it beside the test CA.
        openssl(folder, {"x509", "-req", "-in", "client.csr", "-CA", testCa, "-CAkey", testCaKey,
                         "-CAcreateserial", "-CAserial", m_dir.filePath("ca.srl"), "-days", "2", "-out",
                         "client-cert.pem"});
        m_clientCert = m_dir.filePath("client-cert.pem");
        m_clientKey = m_dir.filePath("client-key.pem");
    }

    void aVerifiedServerGivesAnEncryptedSession() {
        CDbConnection connection;
        connection.params() = tlsParams();
        connection.open();
        QVERIFY(!connection.tlsCipher().isEmpty());
    }

    // The `ca` column holds a word, not a path; refusals() turns it into a file, and an empty one
    // into no CA at all.
    void refusals_data() {
        QTest::addColumn<bool>("require");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<bool>("plainServer");
        QTest::addColumn<QString>("message");
        QTest::newRow("a CA that did not sign the server's certificate")
            << true << "other" << false << kNotVerified;
        // A CA named is checked even when TLS is not required.
        QTest::newRow("the wrong CA, TLS not required") << false << "other" << false << kNotVerified;
        QTest::newRow("no CA named: the system's do not know the test CA") << true << "" << false << kNotVerified;
        QTest::newRow("a server that offers no TLS") << true << "test" << true << kNoTls;
        // Naming a CA asks for encryption: the plain server is refused, not used in clear.
        QTest::newRow("a CA named, TLS not required, the server offers none") << false << "test" << true << kNoTls;
        QTest::newRow("a CA file that is not there")
            << true << "missing" << false << "Файл для шифрованного соединения не найден или недоступен: ";
    }
    void refusals() {
        QFETCH(bool, require);
        QFETCH(QString, ca);
        QFETCH(bool, plainServer);
        QFETCH(QString, message);
        // Made for every row but used by those with plainServer. It is declared before the
        // connection, so the connection is destroyed first and the proxy can then wind up its
        // threads.
        CPlainProxy proxy(CTestDb::port());
        CDbConnection connection;
        connection.params() = tlsParams();
        connection.params().requireTls = require;
        // none.pem is never created, so this path leads to no file.
        connection.params().tlsCaFile = ca == "other" ? m_otherCa
                                        : ca == "test" ? CTestDb::caFile()
                                        : ca == "missing" ? m_dir.filePath("none.pem")
                                                          : QString();
        if (plainServer) connection.params().port = proxy.port();
        try {
            connection.open();
            QFAIL("connected");
        } catch (const CDbError& error) {
            QVERIFY2(error.text().startsWith(message), qPrintable(error.text()));
            QVERIFY(isTlsRefusal(error));  // the program shows it, not only the status line
            // The message is shown to the user, so the password must not turn up in it.
            QVERIFY(!error.text().contains(connection.params().password));
        }
        // A refused attempt must not leave the connection open behind the exception.
        QVERIFY(!connection.isOpen());
    }

    // The values go the whole way round: into the dialog, out of it, to the stored settings, back
    // through load() and into the connection parameters. The three paths differ, so a certificate
    // swapped with its key would show.
    void theSettingsKeepTheEncryption() {
        CAppSettings stored;
        stored.host = QStringLiteral("db.site");
        stored.readTimeoutSeconds = 42;
        stored.requireTls = true;
        stored.tlsCaFile = QStringLiteral("/etc/cksstat/ca.pem");
        stored.tlsCertFile = QStringLiteral("/etc/cksstat/client.pem");
        stored.tlsKeyFile = QStringLiteral("/etc/cksstat/client.key");
        // The dialog shows the encryption and keeps what it does not show.
        const CAppSettings shown = TfrmSettings(stored).settings();
        shown.save();
        const CAppSettings loaded = CAppSettings::load();
        QCOMPARE(loaded.readTimeoutSeconds, 42);
        const CConnectionParams params = loaded.connectionParams();
        QVERIFY(params.requireTls);
        QCOMPARE(params.tlsCaFile, stored.tlsCaFile);
        QCOMPARE(params.tlsCertFile, stored.tlsCertFile);
        QCOMPARE(params.tlsKeyFile, stored.tlsKeyFile);
    }

    void theProgramSaysWhyTheServerIsRefused() {
        QStringList messages;
        // Answering Ok at once keeps a message box from waiting for a click. The sink refers to
        // the local list, so it must be taken away before this function returns.
        CMessages::setSink([&messages](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                       QMessageBox::StandardButtons) {
            messages << text;
            return QMessageBox::Ok;
        });
        CAppSettings settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = CTestDb::port();
        settings.database = m_db.name();
        settings.requireTls = true;
        settings.tlsCaFile = m_otherCa;
        // A global that the form may consult; cleared so that no arguments are carried into this
        // test.
        CommandLine.clear();
        {
            // The form tries to connect while it is being constructed, so the refusal is already
            // recorded when the next line runs. The inner block destroys the form while the sink
            // is still in place, so a message given on closing would be counted too.
            TMainForm form(settings, CStartCredentials{m_db.reportParams().password, {}, {}}, CRegistry());
            QVERIFY(!form.ZConnection.isOpen());
        }
        CMessages::setSink({});
        // The refusal is told once, not repeated for each step that fails because of it.
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith(kNotVerified), qPrintable(messages.first()));
    }

    void withoutAskingForTlsThePlainServerIsUsed() {
        // The proxy really makes the session plain: the refusal above is the check's doing.
        CPlainProxy proxy(CTestDb::port());
        CDbConnection connection;
        // Taken from reportParams, not tlsParams: naming the CA would by itself ask for encryption
        // and the proxy would be refused.
        connection.params() = m_db.reportParams();
        connection.params().port = proxy.port();
        connection.open();
        // An empty cipher means the session is not encrypted.
        QCOMPARE(connection.tlsCipher(), QString());
    }

    void aClientCertificateIsPresented() {
        // A run that broke off may have left the user behind, and creating it again would then
        // fail.
        m_db.exec("drop user if exists 'tlsclient'@'127.0.0.1'");
        // The user has no password: the server lets it in by the subject of its certificate, which
        // must be exactly the one made in initTestCase.
        m_db.exec("create user 'tlsclient'@'127.0.0.1' require subject '/CN=tlsclient'");
        m_db.exec("grant select on " + m_db.name() + ".* to 'tlsclient'@'127.0.0.1'");
        CDbConnection connection;
        connection.params() = tlsParams();
        connection.params().user = "tlsclient";
        connection.params().password.clear();
        // The session would be encrypted and the server verified, but the client shows no
        // certificate, so the server's demand is not met.
        QVERIFY_THROWS_EXCEPTION(CDbError, connection.open());  // no certificate, no entry
        connection.params().tlsCertFile = m_clientCert;
        // A well-formed key that belongs to the other CA, so what fails is the match with the
        // certificate and not the reading of the file.
        connection.params().tlsKeyFile = m_dir.filePath("other-key.pem");  // not the certificate's key
        try {
            connection.open();
            QFAIL("connected with a key that is not the certificate's");
        } catch (const CDbError& error) {
            QVERIFY2(error.text().startsWith("Шифрованное соединение не установлено: проверьте сертификат и ключ "
                                             "клиента."),
                     qPrintable(error.text()));
        }
        // Nothing but the key changes, which shows that the key caused the refusal before.
        connection.params().tlsKeyFile = m_clientKey;
        connection.open();
        QVERIFY(!connection.tlsCipher().isEmpty());
        connection.close();
        m_db.exec("drop user 'tlsclient'@'127.0.0.1'");
    }

    // The expected exit codes are 0 when the report runs, 1 when the connection is refused and 2
    // when the options themselves are wrong.
    void runnerOptions_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QVariantMap>("settings");
        QTest::addColumn<bool>("plainServer");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("error");
        const QString ca = CTestDb::caFile();
        QTest::newRow("--tls with the test CA") << QStringList{"--tls", "--tls-ca", ca} << QVariantMap{} << false
                                                << 0 << "";
        QTest::newRow("--tls with another CA") << QStringList{"--tls", "--tls-ca", m_otherCa} << QVariantMap{}
                                               << false << 1 << kNotVerified;
        QTest::newRow("--tls, the server offers none")
            << QStringList{"--tls", "--tls-ca", ca} << QVariantMap{} << true << 1 << kNoTls;
        QTest::newRow("--tls-ca alone, the server offers none") << QStringList{"--tls-ca", ca} << QVariantMap{} << true
                                                                << 1 << kNoTls;
        QTest::newRow("the settings name a CA, the server offers none")
            << QStringList{} << QVariantMap{{"Connection/CaFile", ca}} << true << 1 << kNoTls;
        // Neither RequireTls nor a CA is set here: a client certificate alone must also count as
        // asking for encryption.
        QTest::newRow("the settings name a client certificate, the server offers none")
            << QStringList{} << QVariantMap{{"Connection/CertFile", m_clientCert}, {"Connection/KeyFile", m_clientKey}}
            << true << 1 << kNoTls;
        QTest::newRow("the settings require TLS")
            << QStringList{} << QVariantMap{{"Connection/RequireTls", true}, {"Connection/CaFile", ca}} << true << 1
            << kNoTls;
        // The settings' CA would be refused by verification, so success shows that the option took
        // its place.
        QTest::newRow("--tls-ca over the settings' CA")
            << QStringList{"--tls-ca", ca} << QVariantMap{{"Connection/RequireTls", true}, {"Connection/CaFile", m_otherCa}}
            << false << 0 << "";
        // Found before connecting matters: the code is 2, not 1, and the message names the option
        // that is lacking.
        QTest::newRow("a client certificate without its key")
            << QStringList{"--tls-cert", m_clientCert} << QVariantMap{} << false << 2 << "--tls-key";
    }
    void runnerOptions() {
        QFETCH(QStringList, options);
        QFETCH(QVariantMap, settings);
        QFETCH(bool, plainServer);
        QFETCH(int, exitCode);
        QFETCH(QString, error);
        CPlainProxy proxy(CTestDb::port());
        // Each row gets a file named after it, so values written for one row cannot reach the
        // next.
        const QString settingsFile = m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()).simplified() + ".ini");
        {
            // QSettings writes its values out at the latest when destroyed, so the block must end
            // before the runner is started to read the file.
            QSettings ini(settingsFile, QSettings::IniFormat);
            for (auto it = settings.cbegin(); it != settings.cend(); ++it) ini.setValue(it.key(), it.value());
        }
        // The proxy and the test server share the loopback address, so the port alone decides
        // which of them the runner meets. The row's options go before the report's name.
        const QStringList arguments =
            QStringList{"--host", "127.0.0.1", "--port", QString::number(plainServer ? proxy.port() : CTestDb::port()),
                        "--database", m_db.name()} +
            options + QStringList{"planstat", "--from", "2024-01-01", "--print-sql"};
        int code = -1;
        const QString err = runRunner(arguments, settingsFile, &code);
        // The runner's stderr is the failure text, so a wrong exit code comes with its
        // explanation.
        QVERIFY2(code == exitCode, qPrintable(err));
        if (!error.isEmpty()) QVERIFY2(err.contains(error), qPrintable(err));
    }
};

// The settings dialog and the main form are widgets, so this test needs the full GUI application.
QTEST_MAIN(TestTls)
#include "test_tls.moc"

/*
 * Keeps the settings that are not secret in an ini file and fetches passwords from the environment
 * or the desktop keyring. load and save build their keys with the same helpers, so the primary and
 * the reports server share one layout under two groups. passwordFromEnvironment and
 * readKeyringPassword do not call each other: nullopt from the first means that nothing is set
 * there, and the caller decides whether to ask the second.
 */
#include "core/Settings.h"

#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cks {
namespace {

const QString kKeyringService = QStringLiteral("cksstat");
const QString kConnection = QStringLiteral("Connection");
const QString kReports = QStringLiteral("Reports");

// Stored passwords are found by these names; changing one would leave the saved entry unread.
QString keyringKey(CAccount account) {
    return account == CAccount::Editor ? QStringLiteral("editor-password")
                                       : QStringLiteral("report-password");
}

// Runs a keychain job to its end; the jobs report through signals.
void runJob(QKeychain::Job& job) {
    QEventLoop loop;
    // Connected before the start, so that the end of the job cannot be missed. While the loop
    // runs, other events of this thread are handled too, so callers may be re-entered.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

// The content of a file only its owner may read or write, less its line end. Checked on the
// open descriptor, so the file checked is the file read.
QString readPasswordFile(const QString& variable, const QString& path) {
    // A variable that is set but empty is an error too, because passwordFromEnvironment only asks
    // whether it is set.
    if (path.isEmpty()) throw CPasswordFileError(variable + QStringLiteral(" is set but names no file"));
    const QString where = variable + QStringLiteral(" (") + path + QStringLiteral("): ");
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer, which the S_ISREG check
    // then rejects. O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC
    // keeps the descriptor from programs started later.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) throw CPasswordFileError(where + QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    // From here on QFile owns the descriptor and closes it on each throw below; only when this
    // open fails must it be closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw CPasswordFileError(where + file.errorString());
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw CPasswordFileError(where + QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(status.st_mode)) throw CPasswordFileError(where + QStringLiteral("not a regular file"));
    if (status.st_uid != ::geteuid())
        throw CPasswordFileError(where + QStringLiteral("belongs to another user"));
    // 077 covers the bits of group and others: 0640 & 077 is 040 and is refused, 0600 leaves 0 and
    // passes. The message shows the mode as four octal digits, "0640".
    if ((status.st_mode & 077) != 0)
        throw CPasswordFileError(where + QStringLiteral("group or others may access it (mode ") +
                                 QString::number(status.st_mode & 0777, 8).rightJustified(4, QLatin1Char('0')) +
                                 QStringLiteral("); make it readable by its owner only: chmod 600 ") + path);
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) throw CPasswordFileError(where + file.errorString());
    // Only one line end goes, "\n" before the "\r" that precedes it: "abc\r\n" gives "abc". Spaces
    // and further line ends stay part of the password.
    if (content.endsWith('\n')) content.chop(1);
    if (content.endsWith('\r')) content.chop(1);
    return QString::fromUtf8(content);
}

// The primary ([Connection]) and the reports server ([Reports]) keep their address under the same keys.
QString key(const QString& group, const char* name) { return group + QLatin1Char('/') + QLatin1String(name); }

CServerAddress loadAddress(const QSettings& ini, const QString& group) {
    CServerAddress address;
    address.host = ini.value(key(group, "Host")).toString();
    // A missing key leaves the default 3306; a value that is not a number becomes 0.
    address.port = ini.value(key(group, "Port"), address.port).toInt();
    address.socket = ini.value(key(group, "Socket")).toString();
    address.requireTls = ini.value(key(group, "RequireTls"), false).toBool();
    address.tlsCaFile = ini.value(key(group, "CaFile")).toString();
    address.tlsCertFile = ini.value(key(group, "CertFile")).toString();
    address.tlsKeyFile = ini.value(key(group, "KeyFile")).toString();
    return address;
}

// Writes the keys loadAddress reads; a new field of CServerAddress belongs in both and in applyTo.
void saveAddress(QSettings& ini, const QString& group, const CServerAddress& address) {
    ini.setValue(key(group, "Host"), address.host);
    ini.setValue(key(group, "Port"), address.port);
    ini.setValue(key(group, "Socket"), address.socket);
    ini.setValue(key(group, "RequireTls"), address.requireTls);
    ini.setValue(key(group, "CaFile"), address.tlsCaFile);
    ini.setValue(key(group, "CertFile"), address.tlsCertFile);
    ini.setValue(key(group, "KeyFile"), address.tlsKeyFile);
}

}  // namespace

QString CAppSettings::filePath() {
    const QString overridden = qEnvironmentVariable("CKSSTAT_SETTINGS");
    // An empty variable counts as unset.
    if (!overridden.isEmpty()) return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/cksstat/cksstat.ini");
}

// Empty fields are copied too, so no socket or certificate of an earlier address remains in
// `params`.
void CServerAddress::applyTo(CConnectionParams& params) const {
    params.host = host;
    params.port = port;
    params.socket = socket;
    params.requireTls = requireTls;
    params.tlsCaFile = tlsCaFile;
    params.tlsCertFile = tlsCertFile;
    params.tlsKeyFile = tlsKeyFile;
}

CAppSettings CAppSettings::load() {
    const QSettings ini(filePath(), QSettings::IniFormat);
    CAppSettings s;
    // The cast assigns only the address part; the other members keep their initial values, which
    // serve below as defaults for missing keys.
    static_cast<CServerAddress&>(s) = loadAddress(ini, kConnection);
    s.database = ini.value(key(kConnection, "Database"), s.database).toString();
    s.editorUser = ini.value(key(kConnection, "EditorUser")).toString();
    s.traceAtStart = ini.value(QStringLiteral("Trace/OpenAtStart"), false).toBool();
    s.readTimeoutSeconds = ini.value(key(kConnection, "ReadTimeout"), s.readTimeoutSeconds).toInt();
    // Without a [Reports] group host and socket are empty, so isSet() is false and reports read on
    // the primary.
    s.reports = loadAddress(ini, kReports);
    return s;
}

QByteArray CAppSettings::windowGeometry() {
    return QSettings(filePath(), QSettings::IniFormat).value(QStringLiteral("Window/Geometry")).toByteArray();
}

void CAppSettings::saveWindowGeometry(const QByteArray& geometry) {
    // The temporary QSettings writes its change out when it is destroyed, at the end of this
    // statement.
    QSettings(filePath(), QSettings::IniFormat).setValue(QStringLiteral("Window/Geometry"), geometry);
}

QString CAppSettings::lastSaveFolder() {
    return QSettings(filePath(), QSettings::IniFormat).value(QStringLiteral("Files/LastFolder")).toString();
}

void CAppSettings::saveLastSaveFolder(const QString& folder) {
    QSettings(filePath(), QSettings::IniFormat).setValue(QStringLiteral("Files/LastFolder"), folder);
}

CConnectionParams CAppSettings::connectionParams() const {
    CConnectionParams params;
    applyTo(params);
    params.database = database;
    params.readTimeoutSeconds = readTimeoutSeconds;
    return params;
}

void CAppSettings::save() const {
    // Keys not set here stay in the file, so the window geometry and the last folder survive a
    // save.
    QSettings ini(filePath(), QSettings::IniFormat);
    saveAddress(ini, kConnection, *this);
    ini.setValue(key(kConnection, "Database"), database);
    ini.setValue(key(kConnection, "EditorUser"), editorUser);
    ini.setValue(QStringLiteral("Trace/OpenAtStart"), traceAtStart);
    ini.setValue(key(kConnection, "ReadTimeout"), readTimeoutSeconds);
    saveAddress(ini, kReports, reports);
}

QString passwordVariable(CAccount account) {
    return account == CAccount::Editor ? QStringLiteral("CKSSTAT_EDITOR_PASSWORD")
                                       : QStringLiteral("CKSSTAT_PASSWORD");
}

QString passwordFileVariable(CAccount account) { return passwordVariable(account) + QStringLiteral("_FILE"); }

std::optional<QString> passwordFromEnvironment(CAccount account) {
    const QByteArray fileName = passwordFileVariable(account).toLatin1();
    if (qEnvironmentVariableIsSet(fileName.constData()))
        return readPasswordFile(passwordFileVariable(account), qEnvironmentVariable(fileName.constData()));
    const QByteArray name = passwordVariable(account).toLatin1();
    // A password set to an empty text is returned as an empty string; nullopt means only that the
    // variable does not exist.
    if (!qEnvironmentVariableIsSet(name.constData())) return std::nullopt;
    return qEnvironmentVariable(name.constData());
}

std::optional<QString> readKeyringPassword(CAccount account) {
    QKeychain::ReadPasswordJob job(kKeyringService);
    // The job lives on the stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.setKey(keyringKey(account));
    runJob(job);
    // Every keyring error, a missing entry included, gives nullopt, so the caller cannot tell them
    // apart.
    if (job.error() != QKeychain::NoError) return std::nullopt;
    return job.textData();
}

bool writeKeyringPassword(CAccount account, const QString& password, QString* error) {
    QKeychain::WritePasswordJob job(kKeyringService);
    job.setAutoDelete(false);
    job.setKey(keyringKey(account));
    job.setTextData(password);
    runJob(job);
    if (job.error() == QKeychain::NoError) return true;
    if (error) *error = job.errorString();
    return false;
}

}  // namespace cks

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

QString keyringKey(CAccount account) {
    return account == CAccount::Editor ? QStringLiteral("editor-password")
                                       : QStringLiteral("report-password");
}

// Runs a keychain job to its end; the jobs report through signals.
void runJob(QKeychain::Job& job) {
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

// The content of a file only its owner may read or write, less its line end. Checked on the
// open descriptor, so the file checked is the file read.
QString readPasswordFile(const QString& variable, const QString& path) {
    if (path.isEmpty()) throw CPasswordFileError(variable + QStringLiteral(" is set but names no file"));
    const QString where = variable + QStringLiteral(" (") + path + QStringLiteral("): ");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) throw CPasswordFileError(where + QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw CPasswordFileError(where + file.errorString());
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw CPasswordFileError(where + QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(status.st_mode)) throw CPasswordFileError(where + QStringLiteral("not a regular file"));
    if (status.st_uid != ::geteuid())
        throw CPasswordFileError(where + QStringLiteral("belongs to another user"));
    if ((status.st_mode & 077) != 0)
        throw CPasswordFileError(where + QStringLiteral("group or others may access it (mode ") +
                                 QString::number(status.st_mode & 0777, 8).rightJustified(4, QLatin1Char('0')) +
                                 QStringLiteral("); make it readable by its owner only: chmod 600 ") + path);
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) throw CPasswordFileError(where + file.errorString());
    if (content.endsWith('\n')) content.chop(1);
    if (content.endsWith('\r')) content.chop(1);
    return QString::fromUtf8(content);
}

}  // namespace

QString CAppSettings::filePath() {
    const QString overridden = qEnvironmentVariable("CKSSTAT_SETTINGS");
    if (!overridden.isEmpty()) return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/cksstat/cksstat.ini");
}

CAppSettings CAppSettings::load() {
    const QSettings ini(filePath(), QSettings::IniFormat);
    CAppSettings s;
    s.host = ini.value(QStringLiteral("Connection/Host")).toString();
    s.port = ini.value(QStringLiteral("Connection/Port"), 3306).toInt();
    s.socket = ini.value(QStringLiteral("Connection/Socket")).toString();
    s.database = ini.value(QStringLiteral("Connection/Database"), s.database).toString();
    s.editorUser = ini.value(QStringLiteral("Connection/EditorUser")).toString();
    s.traceAtStart = ini.value(QStringLiteral("Trace/OpenAtStart"), false).toBool();
    s.readTimeoutSeconds = ini.value(QStringLiteral("Connection/ReadTimeout"), s.readTimeoutSeconds).toInt();
    s.requireTls = ini.value(QStringLiteral("Connection/RequireTls"), false).toBool();
    s.tlsCaFile = ini.value(QStringLiteral("Connection/CaFile")).toString();
    s.tlsCertFile = ini.value(QStringLiteral("Connection/CertFile")).toString();
    s.tlsKeyFile = ini.value(QStringLiteral("Connection/KeyFile")).toString();
    return s;
}

QByteArray CAppSettings::windowGeometry() {
    return QSettings(filePath(), QSettings::IniFormat).value(QStringLiteral("Window/Geometry")).toByteArray();
}

void CAppSettings::saveWindowGeometry(const QByteArray& geometry) {
    QSettings(filePath(), QSettings::IniFormat).setValue(QStringLiteral("Window/Geometry"), geometry);
}

CConnectionParams CAppSettings::connectionParams() const {
    CConnectionParams params;
    params.host = host;
    params.port = port;
    params.socket = socket;
    params.database = database;
    params.readTimeoutSeconds = readTimeoutSeconds;
    params.requireTls = requireTls;
    params.tlsCaFile = tlsCaFile;
    params.tlsCertFile = tlsCertFile;
    params.tlsKeyFile = tlsKeyFile;
    return params;
}

void CAppSettings::save() const {
    QSettings ini(filePath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Connection/Host"), host);
    ini.setValue(QStringLiteral("Connection/Port"), port);
    ini.setValue(QStringLiteral("Connection/Socket"), socket);
    ini.setValue(QStringLiteral("Connection/Database"), database);
    ini.setValue(QStringLiteral("Connection/EditorUser"), editorUser);
    ini.setValue(QStringLiteral("Trace/OpenAtStart"), traceAtStart);
    ini.setValue(QStringLiteral("Connection/ReadTimeout"), readTimeoutSeconds);
    ini.setValue(QStringLiteral("Connection/RequireTls"), requireTls);
    ini.setValue(QStringLiteral("Connection/CaFile"), tlsCaFile);
    ini.setValue(QStringLiteral("Connection/CertFile"), tlsCertFile);
    ini.setValue(QStringLiteral("Connection/KeyFile"), tlsKeyFile);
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
    if (!qEnvironmentVariableIsSet(name.constData())) return std::nullopt;
    return qEnvironmentVariable(name.constData());
}

std::optional<QString> readKeyringPassword(CAccount account) {
    QKeychain::ReadPasswordJob job(kKeyringService);
    job.setAutoDelete(false);
    job.setKey(keyringKey(account));
    runJob(job);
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

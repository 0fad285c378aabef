#include "core/Settings.h"

#include <QEventLoop>
#include <QSettings>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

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
}

QString passwordVariable(CAccount account) {
    return account == CAccount::Editor ? QStringLiteral("CKSSTAT_EDITOR_PASSWORD")
                                       : QStringLiteral("CKSSTAT_PASSWORD");
}

std::optional<QString> passwordFromEnvironment(CAccount account) {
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

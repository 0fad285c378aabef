#include "core/CommandLine.h"
#include "core/EndSignals.h"
#include "core/Globals.h"
#include "export/2excel.h"
#include "core/BackgroundJob.h"
#include "core/ReportServer.h"
#include "framework/Registry.h"
#include "app/Catalog.h"
#include "app/Application.h"
#include "app/Main.h"
#include "app/SettingsDialog.h"
#include "widgets/Messages.h"

#include <QDir>

using namespace cks;

namespace {

QString passwordFor(CAccount account, const QString& user) {
    if (const auto password = passwordFromEnvironment(account)) return *password;
    if (const auto password = readKeyringPassword(account)) return *password;
    return askPassword(user);
}

CStartCredentials credentialsFor(const CAppSettings& settings, const CStartOptions& options) {
    CStartCredentials credentials;
    credentials.editorUser = settings.editorUser;
    if (options.editorMode)
        credentials.editorPassword = passwordFor(CAccount::Editor, settings.editorUser);
    // Reports read on the reports server as the reporting account, in editor mode too.
    if (!options.editorMode || readsOnReportsServer(settings.reports, options.hostGiven))
        credentials.password = passwordFor(CAccount::Reporting, QStringLiteral("veltstat"));
    return credentials;
}

}  // namespace

int main(int argc, char* argv[]) {
    CApplication app(argc, argv);
    // A logout, Ctrl+C or a closed terminal: the program leaves its event loops, modal
    // ones too, without asking anything (nobody may be there to answer), and ends as
    // usual, with the office it started.
    catchEndSignals([](int) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [] { QCoreApplication::exit(0); },
                                  Qt::QueuedConnection);
    });
    try {
        AppDir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        QDir::setCurrent(AppDir);
        CommandLine = commandLineFrom(app.arguments().mid(1));
        const CStartOptions options = parseCommandLine(CommandLine);

        CAppSettings settings = CAppSettings::load();
        if (settings.host.isEmpty() && settings.socket.isEmpty() && !options.hostGiven) {
            TfrmSettings first(settings);  // first start: nowhere to connect yet
            if (first.exec() == QDialog::Accepted) settings = first.settings();
        }
        COfficeOptions office;
        office.startEarly = true;
        setOfficeOptions(office);
        CRegistry registry;
        registerReportAreas(registry);
        int result = 0;
        {
            TMainForm mainForm(settings, credentialsFor(settings, options), registry);
            mainForm.show();
            if (!endingOnSignal()) result = app.exec();  // one came while the form was made
        }
        releaseOffice();
        // Builds cancelled by closing their windows end within moments.
        CBackgroundJob::waitForAll(3000);
        return result;
    } catch (const std::exception& error) {
        CMessages::error(nullptr, QString::fromStdString(error.what()));
        return 0;
    }
}

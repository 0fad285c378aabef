/*
 * Sets up the application object and guards event delivery: an exception leaving a handler becomes
 * a message box and the event loop goes on. The icon is made in the constructor's body because its
 * pixmap needs the QApplication base to exist.
 */
#include "app/Application.h"

#include "core/DbConnection.h"
#include "app/About.h"
#include "widgets/Messages.h"

#include <QIcon>

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace cks {

void useRussianInterface(QCoreApplication& app) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    // Owned by the application. If Qt's catalogue cannot be loaded, the translator is not
    // installed and Qt's texts stay untranslated, while the Russian locale still applies.
    auto* translator = new QTranslator(&app);
    if (translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

CApplication::CApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("cksstat"));
    setOrganizationName(QStringLiteral("cksstat"));
    setWindowIcon(QIcon(programPicture()));
    useRussianInterface(*this);
}

bool CApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const CDbError& error) {
        CMessages::error(nullptr, error.text());
    } catch (const std::exception& error) {
        CMessages::error(nullptr, QString::fromStdString(error.what()));
    }
    // After an exception the event counts as not handled.
    return false;
}

}  // namespace cks

/*
 * Sets the application's names and shows exceptions that escape an event handler as error messages
 * instead of letting them reach Qt's event loop.
 */
#include "shell/Application.h"

#include "core/DbConnection.h"
#include "widgets/Messages.h"

namespace cks {

CApplication::CApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("cksstat"));
    setOrganizationName(QStringLiteral("cksstat"));
}

bool CApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const CDbError& error) {
        CMessages::error(nullptr, error.text());
    } catch (const std::exception& error) {
        CMessages::error(nullptr, QString::fromStdString(error.what()));
    }
    // Reached only after a caught exception: the event counts as not handled.
    return false;
}

}  // namespace cks

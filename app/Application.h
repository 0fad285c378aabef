#pragma once
#include <QApplication>

namespace cks {

// Shows an exception that escapes an event handler in the usual error box and
// carries on, instead of ending the program.
// Qt's own texts (buttons, calendars, context menus) in Russian, and the Russian
// locale for dates and calendars.
void useRussianInterface(QCoreApplication& app);

class CApplication : public QApplication {
    Q_OBJECT
public:
    CApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace cks

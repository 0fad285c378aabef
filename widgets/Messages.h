#pragma once
#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace cks {

// Every message box of the program goes through here, so that tests can record
// messages and answer questions instead of blocking on a modal box.
class CMessages {
public:
    using Sink = std::function<QMessageBox::StandardButton(
        QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
        QMessageBox::StandardButtons buttons)>;

    static QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& caption, const QString& text,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // The usual error box, captioned "Ошибка".
    static void error(QWidget* parent, const QString& text);

    // Replaces the modal boxes; an empty sink restores them.
    static void setSink(Sink sink);
};

}  // namespace cks

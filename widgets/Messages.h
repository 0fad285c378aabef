#pragma once
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace cks {

// Every message box and file question of the program goes through here, so that
// tests can record messages and answer questions instead of blocking on a modal box.
class CMessages {
public:
    using Sink = std::function<QMessageBox::StandardButton(
        QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
        QMessageBox::StandardButtons buttons)>;
    // Answers a choice: the index of the chosen action, or -1 for closing the box.
    using ChoiceSink = std::function<int(QWidget* parent, const QString& caption, const QString& text,
                                         const QStringList& actions)>;
    // Answers a file question: the path chosen, or empty for a cancel.
    using FileSink = std::function<QString(QWidget* parent, const QString& caption, const QString& suggested)>;

    static QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& caption, const QString& text,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // The usual error box, captioned "Ошибка".
    static void error(QWidget* parent, const QString& text);
    // A value typed into a field is not one it takes: the box names the field by its caption.
    static void invalidValue(QWidget* parent, const QString& field);
    // An error box with a button for each action and "Закрыть"; returns the index of
    // the action chosen, or -1 when the box was closed without one.
    static int chooseOnError(QWidget* parent, const QString& text, const QStringList& actions);
    // A question with a button for each answer, the first one the default; returns
    // the index of the answer chosen, the last one (the refusal) when the box was closed.
    static int ask(QWidget* parent, const QString& caption, const QString& text, const QStringList& answers);
    // The file to save to, asked in the usual dialog: `name` (a window's title) is
    // offered with `suffix` (also added to a name typed without one) in the folder
    // of saveDialogFolder(), and the folder chosen is remembered for the next time
    // (in the settings file); empty when cancelled.
    static QString askFileToSave(QWidget* parent, const QString& caption, const QString& name, const QString& suffix,
                                 const QString& filter);

    // Replace the modal boxes; an empty sink restores them. A choice or a question
    // that has no sink of its own while the message sink is set goes there and is
    // closed. The choice sink answers questions too.
    static void setSink(Sink sink);
    static void setChoiceSink(ChoiceSink sink);
    static void setFileSink(FileSink sink);
};

// Where a save dialog starts, always an absolute path: the folder last saved to
// while it is still there, else the documents folder when there is one, else the home folder.
QString saveDialogFolder(const QString& lastUsed, const QString& documents, const QString& home);

// The width a window needs for its whole caption beside the title bar's icon and buttons.
int captionWidth(const QWidget& window);

// A message as one line of a status bar: its lines side by side.
QString statusLine(const QString& text);

}  // namespace cks

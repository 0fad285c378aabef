#include "widgets/Messages.h"

#include <QGridLayout>
#include <QPushButton>

namespace cks {
namespace {

const QString kErrorCaption = QStringLiteral("Ошибка");

CMessages::Sink& sink() {
    static CMessages::Sink current;
    return current;
}

CMessages::ChoiceSink& choiceSink() {
    static CMessages::ChoiceSink current;
    return current;
}

// A message box sizes itself to its text alone, so a short question cut its caption.
void makeRoomForCaption(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

int captionWidth(const QWidget& window) {
    constexpr int kTitleBarIconAndButtons = 240;
    return window.fontMetrics().horizontalAdvance(window.windowTitle()) + kTitleBarIconAndButtons;
}

QMessageBox::StandardButton CMessages::show(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& caption, const QString& text,
                                            QMessageBox::StandardButtons buttons) {
    if (sink()) return sink()(parent, icon, caption, text, buttons);
    QMessageBox box(icon, caption, text, buttons, parent);
    makeRoomForCaption(box);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void CMessages::error(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Critical, kErrorCaption, text);
}

void CMessages::invalidValue(QWidget* parent, const QString& field) {
    show(parent, QMessageBox::Warning, QStringLiteral("Неверные данные"),
         QStringLiteral("Неверное значение поля «") + field + QStringLiteral("»"));
}

int CMessages::chooseOnError(QWidget* parent, const QString& text, const QStringList& actions) {
    if (choiceSink()) return choiceSink()(parent, kErrorCaption, text, actions);
    if (sink()) {
        sink()(parent, QMessageBox::Critical, kErrorCaption, text, QMessageBox::Close);
        return -1;
    }
    QMessageBox box(QMessageBox::Critical, kErrorCaption, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> buttons;
    for (const QString& action : actions) {
        QPushButton* button = box.addButton(action, QMessageBox::AcceptRole);
        box.setDefaultButton(button);  // the last action
        buttons << button;
    }
    // Escape and the title bar's close button mean "Закрыть": the user is never held in the box.
    box.addButton(QMessageBox::Close);
    makeRoomForCaption(box);
    box.exec();
    return static_cast<int>(buttons.indexOf(box.clickedButton()));
}

QString statusLine(const QString& text) { return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')); }

void CMessages::setSink(Sink newSink) { sink() = std::move(newSink); }

void CMessages::setChoiceSink(ChoiceSink newSink) { choiceSink() = std::move(newSink); }

}  // namespace cks

#include "widgets/Messages.h"

namespace cks {
namespace {
CMessages::Sink& sink() {
    static CMessages::Sink current;
    return current;
}
}  // namespace

QMessageBox::StandardButton CMessages::show(QWidget* parent, QMessageBox::Icon icon,
                                            const QString& caption, const QString& text,
                                            QMessageBox::StandardButtons buttons) {
    if (sink()) return sink()(parent, icon, caption, text, buttons);
    QMessageBox box(icon, caption, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void CMessages::error(QWidget* parent, const QString& text) {
    show(parent, QMessageBox::Critical, QStringLiteral("Ошибка"), text);
}

void CMessages::setSink(Sink newSink) { sink() = std::move(newSink); }

}  // namespace cks

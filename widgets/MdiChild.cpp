#include "widgets/MdiChild.h"

#include "widgets/ReportPanel.h"

#include <QMenu>

namespace cks {

CMdiChild::CMdiChild(QWidget* parent) : QMdiSubWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window's "Закрыть" closes the active window by Ctrl+F4 and Ctrl+W;
    // the same keys on the system menu of every window would leave both unanswered.
    const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    for (QAction* item : systemMenu()->actions())
        if (!closeKeys.isEmpty() && item->shortcuts() == closeKeys) item->setShortcuts({});
}

void CMdiChild::focusFirstInput() {
    const auto* panel = findChild<CReportPanel*>();
    QWidget* input = panel ? panel->firstInput() : nullptr;
    // The focus chain runs through the whole main window: the first control on it that is ours.
    for (QWidget* next = nextInFocusChain(); !input && next != this; next = next->nextInFocusChain())
        if (isAncestorOf(next) && next->isEnabled() && next->isVisibleTo(this) && (next->focusPolicy() & Qt::TabFocus))
            input = next;
    if (input) input->setFocus(Qt::OtherFocusReason);
}

}  // namespace cks

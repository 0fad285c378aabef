#include "widgets/MdiChild.h"

#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/ReportPanel.h"
#include "widgets/TableEditor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QProxyStyle>

namespace cks {
namespace {

// A maximised child keeps its own title bar instead of moving its caption into the
// main window's and its buttons into the menu bar: there they would stay when a
// window of its own size in front of it is the active one.
class CTitleBarKeepingStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_Workspace_FillSpaceOnMaximize) return true;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

}  // namespace

CUnsavedWork tableEditorsWork(QWidget* window) {
    const auto unsaved = [window] {
        QList<CTableEditor*> editors;
        for (CTableEditor* editor : window->findChildren<CTableEditor*>())
            if (editor->hasUnsavedEdits()) editors << editor;
        return editors;
    };
    return {[unsaved] { return !unsaved().isEmpty(); },
            [unsaved] {
                for (CTableEditor* editor : unsaved())
                    if (!editor->post()) return false;
                return true;
            },
            [unsaved] {
                for (CTableEditor* editor : unsaved()) editor->cancel();
            }};
}

bool settleUnsavedWork(QWidget* window, const CUnsavedWork& work, bool ask) {
    if (!work.exists()) return true;
    const QMessageBox::StandardButton answer =
        ask ? CMessages::show(window, QMessageBox::Question, QStringLiteral("Подтверждение"),
                              QStringLiteral("Сохранить изменения в окне «") + window->windowTitle() +
                                  QStringLiteral("»?"),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
            : QMessageBox::No;
    switch (answer) {
    case QMessageBox::Yes: return work.save();
    case QMessageBox::No: work.drop(); return true;
    default: return false;  // "Отмена", or the box closed
    }
}

CMdiChild::CMdiChild(QWidget* parent) : QMdiSubWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    static CTitleBarKeepingStyle* const titleBarKeeping = [] {
        auto* style = new CTitleBarKeepingStyle;
        style->setParent(qApp);  // goes with the application's own styles
        return style;
    }();
    setStyle(titleBarKeeping);
    // The main window's "Закрыть" closes the active window by Ctrl+F4 and Ctrl+W;
    // the same keys on the system menu of every window would leave both unanswered.
    const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    for (QAction* item : systemMenu()->actions())
        if (!closeKeys.isEmpty() && item->shortcuts() == closeKeys) item->setShortcuts({});
}

bool CMdiChild::closeWithoutQuestion() {
    m_asks = false;
    const bool closed = close();
    m_asks = true;
    return closed;
}

CUnsavedWork CMdiChild::unsavedWork() { return tableEditorsWork(this); }

bool CMdiChild::unsavedWorkSettled() { return settleUnsavedWork(this, unsavedWork(), m_asks); }

void CMdiChild::closeEvent(QCloseEvent* event) {
    if (!unsavedWorkSettled()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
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

QAbstractButton* CMdiChild::exportButton() const {
    for (const CDataGrid* grid : findChildren<CDataGrid*>())
        if (grid->exportButton()) return grid->exportButton();
    return nullptr;
}

}  // namespace cks

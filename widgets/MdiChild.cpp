#include "widgets/MdiChild.h"

#include "widgets/DataGrid.h"
#include "widgets/ReportPanel.h"

#include <QApplication>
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

#pragma once
#include <QKeySequence>
#include <QMdiSubWindow>

class QAbstractButton;

namespace cks {

// The key of the main window's "Экспорт в Calc": it exports the report of the active window.
inline QKeySequence exportKey() { return QKeySequence(Qt::CTRL | Qt::Key_E); }

// A child window of the main window that frees itself when closed.
class CMdiChild : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CMdiChild(QWidget* parent = nullptr);
    // Report windows open filling the workspace.
    bool opensMaximized() const { return m_opensMaximized; }
    // The keyboard goes to the window's first input: the first date of its report
    // panel, else the panel's first control, else the first control of the window.
    void focusFirstInput();
    // The button that exports the window's report (its grids' menus run it too);
    // none in a window without an export.
    QAbstractButton* exportButton() const;

protected:
    void setOpensMaximized(bool maximized) { m_opensMaximized = maximized; }

private:
    bool m_opensMaximized = false;
};

// The single window kept in `reference` (which the window clears when it goes),
// created first when there is none.
template <class Window, class... Args>
Window* openSingle(Window*& reference, Args&&... args) {
    if (!reference) reference = new Window(std::forward<Args>(args)...);
    return reference;
}

}  // namespace cks

#pragma once
#include <QKeySequence>
#include <QMdiSubWindow>

#include <functional>

class QAbstractButton;

namespace cks {

// The key of the main window's "Экспорт в Calc": it exports the report of the active window.
inline QKeySequence exportKey() { return QKeySequence(Qt::CTRL | Qt::Key_E); }

// What a window holds typed and not saved: whether there is any, saving it (false: the
// save was refused, the window says why and keeps it), and dropping it.
struct CUnsavedWork {
    std::function<bool()> exists;
    std::function<bool()> save;
    std::function<void()> drop;
};

// The rows of the window's table editors typed and not saved.
CUnsavedWork tableEditorsWork(QWidget* window);
// Unsaved work is saved, dropped or kept as the user answers "Сохранить изменения в окне
// «…»?" (Да / Нет / Отмена); unasked, it is dropped. False when the window must stay open:
// "Отмена", or a save refused (the typing stays).
bool settleUnsavedWork(QWidget* window, const CUnsavedWork& work, bool ask = true);

// A child window of the main window that frees itself when closed. Closing asks
// about its unsaved work first.
class CMdiChild : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CMdiChild(QWidget* parent = nullptr);
    // Report windows open filling the workspace.
    bool opensMaximized() const { return m_opensMaximized; }
    // The keyboard goes to the window's first input: the first date of its report
    // panel, else the panel's first control, else the first control of the window.
    void focusFirstInput();
    // Closes the window without the question, its unsaved work dropped: for a program
    // that ends with nobody to answer. False when the window still stays open.
    bool closeWithoutQuestion();
    // The button that exports the window's report (its grids' menus run it too);
    // none in a window without an export.
    QAbstractButton* exportButton() const;

protected:
    void setOpensMaximized(bool maximized) { m_opensMaximized = maximized; }
    // The window's work typed and not saved; by default the rows of its table editors.
    virtual CUnsavedWork unsavedWork();
    // The unsaved work saved, dropped or kept as asked (unasked when closing without the
    // question); false keeps the window open.
    bool unsavedWorkSettled();
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_opensMaximized = false;
    bool m_asks = true;
};

// The single window kept in `reference` (which the window clears when it goes),
// created first when there is none.
template <class Window, class... Args>
Window* openSingle(Window*& reference, Args&&... args) {
    if (!reference) reference = new Window(std::forward<Args>(args)...);
    return reference;
}

}  // namespace cks

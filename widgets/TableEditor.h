#pragma once
#include "widgets/EditTableModel.h"
#include "widgets/WindowContext.h"

#include <QPersistentModelIndex>
#include <QWidget>

class QToolButton;

namespace cks {

class CDataGrid;

// Opens a window's own connection to the primary; a failure is told to the user in
// plain words. The changes committed on it are told to the context. Found lost later
// (the server restarted), it is opened anew by the window's next action.
bool connectForEditing(CDbConnection& connection, const CWindowContext& context, QWidget* window);

// Buttons of an editor's navigator bar, as the windows choose them.
enum class CNavigatorButton { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

// A grid over an editable table with its navigator bar below. Rows change only
// after "edit" or "insert"; a cell takes no more than its column holds, and only
// digits where it holds a number; "post" checks the rules and saves every change
// in one transaction; a refused save shows the reason, keeps what was typed and
// puts the focus on the cell at fault, framed in red.
class CTableEditor : public QWidget {
    Q_OBJECT
public:
    enum class State { Browse, Edit, Insert };

    CTableEditor(CEditTableModel* model, const QList<CNavigatorButton>& buttons, QWidget* parent = nullptr);

    CEditTableModel* model() const { return m_model; }
    CDataGrid* grid() const { return m_grid; }
    State state() const { return m_state; }
    QToolButton* button(CNavigatorButton which) const;
    // Browsing only, for an account that may not change the table: the buttons
    // that change rows are disabled and insert, edit and delete do nothing.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // Asked before a row is added: why none may be added now, or empty.
    void setInsertCheck(std::function<QString()> check) { m_insertCheck = std::move(check); }
    // Widens the columns typed into as numbers so that their figures can be read;
    // after the window has set its widths (later typing widens them by itself).
    void fitNumberColumns();
    // The cell framed as the fault of the last refused save; invalid when none.
    QModelIndex faultyCell() const { return m_faultyCell; }
    // Rows typed or deleted and not saved yet; a cell still being typed into counts as
    // typed (it is taken into its row).
    bool hasUnsavedEdits();

    void first();
    void prior();
    void next();
    void last();
    void insert();
    void remove();
    void edit();
    bool post();  // true when saved
    void cancel();
    void refresh();

signals:
    void saved();

private:
    void setState(State state);
    void moveTo(int row);
    int currentRow() const;
    bool saveChanges();
    void updateButtons();
    // The row as the grid shows it, for a question about it.
    QString describeRow(int row) const;
    void showFault(int row, int column);
    void clearFault();
    void placeFaultFrame();

    CEditTableModel* m_model;
    CDataGrid* m_grid;
    QList<std::pair<CNavigatorButton, QToolButton*>> m_buttons;
    State m_state = State::Browse;
    bool m_readOnly = false;
    std::function<QString()> m_insertCheck;
    QPersistentModelIndex m_faultyCell;
    QWidget* m_faultFrame;
};

}  // namespace cks

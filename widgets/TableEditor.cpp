/*
 * Runs the editing of one table as a small state machine: setState() switches between browsing,
 * editing and inserting, and with that decides whether the model takes edits, which triggers open
 * a cell and which buttons work. What is typed passes through the cell delegate into the model and
 * waits there until post() or remove() goes through saveChanges(). A refused save leaves the state
 * as it was and hands the failed row and column to showFault(); signals of the grid and the model
 * then keep the red frame on its cell. A successful save returns to browsing, restores the current
 * row and emits saved().
 */
#include "widgets/TableEditor.h"

#include "widgets/DataGrid.h"
#include "widgets/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cks {
namespace {

struct ButtonLook {
    CNavigatorButton which;
    QStyle::StandardPixmap icon;
    const char* tip;
};

// The order of this table is the order of the buttons on the bar, whatever order the window lists
// them in. A kind without an entry here gets no button.
const ButtonLook kLooks[] = {
    {CNavigatorButton::First, QStyle::SP_MediaSkipBackward, "Первая запись"},
    {CNavigatorButton::Prior, QStyle::SP_MediaSeekBackward, "Предыдущая запись"},
    {CNavigatorButton::Next, QStyle::SP_MediaSeekForward, "Следующая запись"},
    {CNavigatorButton::Last, QStyle::SP_MediaSkipForward, "Последняя запись"},
    {CNavigatorButton::Insert, QStyle::SP_FileDialogNewFolder, "Добавить запись"},
    {CNavigatorButton::Delete, QStyle::SP_TrashIcon, "Удалить запись"},
    {CNavigatorButton::Edit, QStyle::SP_FileDialogDetailedView, "Изменить запись"},
    {CNavigatorButton::Post, QStyle::SP_DialogApplyButton, "Сохранить изменения"},
    {CNavigatorButton::Cancel, QStyle::SP_DialogCancelButton, "Отменить изменения"},
    {CNavigatorButton::Refresh, QStyle::SP_BrowserReload, "Перечитать из базы"},
};

// While editing, a cell opens its editor when the user types into it, double-clicks
// it or presses F2, never because the program moved to it.
constexpr QAbstractItemView::EditTriggers kEditingTriggers =
    QAbstractItemView::AllEditTriggers & ~QAbstractItemView::EditTriggers(QAbstractItemView::CurrentChanged);

// Figures a number column shows whole at the least.
constexpr int kReadableDigits = 5;

// Cells are typed as text: an empty cell stays empty (a spin box would put 0
// there), a number is stored as one, anything else is left for the rules to judge,
// and a cell left as it was changes nothing. Typing stops at the column's length,
// and a number column takes digits only (and a minus where it may be negative).
class CTextCellDelegate : public QStyledItemDelegate {
public:
    CTextCellDelegate(const CEditTableModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

    // The limits are asked of the model each time a cell opens. A maxLength of 0 or less leaves
    // the line edit's own limit in force.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        const CFieldRule limits = m_model->limits(index.column());
        if (limits.maxLength > 0) editor->setMaxLength(limits.maxLength);
        if (limits.integer) {
            // The pattern must match the whole text, so "-12" and an empty cell pass and "1-2"
            // does not. A lone "-" passes too, since it is the start of a negative number. The
            // size of the number is not checked here.
            const QRegularExpression digits(limits.minimum < 0 ? QStringLiteral("-?\\d*") : QStringLiteral("\\d*"));
            editor->setValidator(new QRegularExpressionValidator(digits, editor));
        }
        return editor;
    }
    // The casts here and in setModelData() rely on createEditor() returning a QLineEdit for each
    // cell.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QLineEdit*>(editor)->setText(shownText(index));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        // Without this comparison, opening a null cell and leaving it would write to the model and
        // make the row look changed.
        if (text == shownText(index)) return;
        // The column number doubles as the field's position in the record, so the two must keep
        // the same order.
        const QMetaType type = m_model->record().field(index.column()).metaType();
        // An emptied cell becomes a null of the field's type, not an empty text.
        QVariant value = text.isEmpty() ? QVariant(type) : QVariant(text);
        // The conversion works on a copy because a failed convert() does not keep the variant's
        // old value. In an integer field "12" is stored as the number 12, while "-" does not
        // convert and stays the text "-".
        if (QVariant typed = value; !text.isEmpty() && typed.convert(type)) value = typed;
        model->setData(index, value);
    }

private:
    // An empty number is null, though its text would be "0".
    static QString shownText(const QModelIndex& index) {
        const QVariant value = index.data(Qt::EditRole);
        return value.isNull() ? QString() : value.toString();
    }

    const CEditTableModel* m_model;
};

// The red frame around the cell a refused save is about, over the grid's cells.
class CFaultFrame : public QWidget {
public:
    // Being a child of the viewport, the frame shares the coordinates of visualRect(), and clicks
    // pass through it to the cell below.
    explicit CFaultFrame(QWidget* viewport) : QWidget(viewport) {
        setObjectName(QStringLiteral("FaultFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        constexpr int kLine = 2;
        QPainter painter(this);
        painter.setPen(QPen(Qt::red, kLine));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the rectangle is drawn half a line inside the edge. For
        // a cell of 100 by 20 it runs from (1, 1) to (99, 19), and the line of 2 fills the
        // outermost pixels instead of being clipped.
        painter.drawRect(QRectF(rect()).adjusted(kLine / 2.0, kLine / 2.0, -kLine / 2.0, -kLine / 2.0));
    }
};

}  // namespace

// The settings are all made before open(). On false the user has already seen the message, so the
// caller need not show another. Exceptions other than CDbError pass on to the caller.
bool connectForEditing(CDbConnection& connection, const CWindowContext& context, QWidget* window) {
    connection.params() = context.connection;
    connection.setAfterChange(context.primaryChanged);
    connection.setReopensWhenLost(true);
    try {
        connection.open();
        return true;
    } catch (const CDbError& error) {
        CMessages::error(window, plainChangeError(error));
        return false;
    }
}

// The fault frame is built on the grid's viewport, so m_grid must stay declared before
// m_faultFrame in the class.
CTableEditor::CTableEditor(CEditTableModel* model, const QList<CNavigatorButton>& buttons, QWidget* parent)
    : QWidget(parent), m_model(model), m_grid(new CDataGrid(this)), m_faultFrame(new CFaultFrame(m_grid->viewport())) {
    // The editor takes ownership: the model must be on the heap and is deleted with the editor.
    m_model->setParent(this);
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new CTextCellDelegate(m_model, m_grid));
    m_grid->setFreezesKeyColumn(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // m_state starts as Browse, and these settings, with setAcceptsEdits(false) below, bring the
    // grid and the model in line with it without a call of setState().
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model->setAcceptsEdits(false);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(1);
    // post() is left out because it returns bool and does not fit this pointer type; the loop
    // below connects it through a lambda.
    const std::pair<CNavigatorButton, void (CTableEditor::*)()> actions[] = {
        {CNavigatorButton::First, &CTableEditor::first},   {CNavigatorButton::Prior, &CTableEditor::prior},
        {CNavigatorButton::Next, &CTableEditor::next},     {CNavigatorButton::Last, &CTableEditor::last},
        {CNavigatorButton::Insert, &CTableEditor::insert}, {CNavigatorButton::Delete, &CTableEditor::remove},
        {CNavigatorButton::Edit, &CTableEditor::edit},     {CNavigatorButton::Cancel, &CTableEditor::cancel},
        {CNavigatorButton::Refresh, &CTableEditor::refresh}};
    for (const ButtonLook& look : kLooks) {
        if (!buttons.contains(look.which)) continue;
        auto* button = new QToolButton(this);
        button->setIcon(style()->standardIcon(look.icon));
        button->setToolTip(QString::fromUtf8(look.tip));
        button->setAutoRaise(true);  // a flat bar
        bar->addWidget(button);
        m_buttons << std::pair{look.which, button};
        if (look.which == CNavigatorButton::Post) {
            connect(button, &QToolButton::clicked, this, [this] { post(); });
            continue;
        }
        for (const auto& [which, action] : actions)
            if (which == look.which) connect(button, &QToolButton::clicked, this, action);
    }
    bar->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bar);
    // The selection model belongs to the model set above, so this must come after setModel().
    // Another setModel() on the grid would leave this connection on the old selection model.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &CTableEditor::updateButtons);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CTableEditor::updateButtons);
    updateButtons();

    // The frame follows its cell; a change of the cell or a new reading of the table ends it.
    for (QScrollBar* bar : {m_grid->horizontalScrollBar(), m_grid->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &CTableEditor::placeFaultFrame);
    // Resizing or moving a section shifts cells on the screen without any change in the model, so
    // the headers have to report it themselves.
    for (QHeaderView* header : {m_grid->horizontalHeader(), m_grid->verticalHeader()}) {
        connect(header, &QHeaderView::sectionResized, this, &CTableEditor::placeFaultFrame);
        connect(header, &QHeaderView::sectionMoved, this, &CTableEditor::placeFaultFrame);
    }
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &CTableEditor::placeFaultFrame);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &CTableEditor::placeFaultFrame);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &CTableEditor::placeFaultFrame);
    connect(m_model, &QAbstractItemModel::modelReset, this, &CTableEditor::clearFault);
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                const QItemSelectionRange changed(topLeft, bottomRight);
                if (m_faultyCell.isValid() && changed.contains(m_faultyCell)) clearFault();
                fitNumberColumns();  // a longer figure typed stays readable
            });
}

// Returns null for a button the window did not choose, so callers have to check.
QToolButton* CTableEditor::button(CNavigatorButton which) const {
    for (const auto& [kind, button] : m_buttons)
        if (kind == which) return button;
    return nullptr;
}

void CTableEditor::setReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    updateButtons();
}

// Gives -1 when the grid has no current cell; the callers use that as "no row".
int CTableEditor::currentRow() const { return m_grid->currentIndex().row(); }

// Rows out of range are ignored, which lets the four moves do without checks: on row 0 prior()
// asks for -1, on an empty table last() does too, and with no current row next() asks for 0. The
// column is kept, or becomes 0 when there was none.
void CTableEditor::moveTo(int row) {
    if (row < 0 || row >= m_model->rowCount()) return;
    const int column = std::max(0, m_grid->currentIndex().column());
    m_grid->setCurrentIndex(m_model->index(row, column));
}

void CTableEditor::first() { moveTo(0); }
void CTableEditor::prior() { moveTo(currentRow() - 1); }
void CTableEditor::next() { moveTo(currentRow() + 1); }
void CTableEditor::last() { moveTo(m_model->rowCount() - 1); }

void CTableEditor::setState(State state) {
    m_state = state;
    const bool browsing = state == State::Browse;
    // Browsing, no cell editor is open and the rows refuse every change, so
    // nothing typed then can reach the next save; nor is a fault framed.
    if (browsing) {
        m_grid->discardOpenEditor();
        clearFault();
    }
    m_model->setAcceptsEdits(!browsing);
    m_grid->setEditTriggers(browsing ? QAbstractItemView::NoEditTriggers : kEditingTriggers);
    updateButtons();
}

void CTableEditor::insert() {
    if (m_readOnly) return;
    // With no check set, the reason is empty and the row is added.
    if (const QString reason = m_insertCheck ? m_insertCheck() : QString(); !reason.isEmpty()) {
        CMessages::show(this, QMessageBox::Warning, window()->windowTitle(), reason);
        return;
    }
    // The new row goes below the current one, or to the end when there is none: from row 2 it
    // becomes row 3, and in a table of 5 rows without a current cell it becomes row 5.
    const int row = currentRow() < 0 ? m_model->rowCount() : currentRow() + 1;
    if (!m_model->insertRow(row)) return;
    // The state changes before the cell is opened, because while browsing the model refuses edits.
    // When insertRow() fails, the editor stays in the state it had.
    setState(State::Insert);
    // Typing starts in the first column shown (a directory may hide its numbers).
    int column = 0;
    while (column + 1 < m_model->columnCount() && m_grid->isColumnHidden(column)) ++column;
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_grid->edit(m_model->index(row, column));
}

void CTableEditor::edit() {
    if (m_readOnly || currentRow() < 0) return;
    setState(State::Edit);
    m_grid->edit(m_grid->currentIndex());
}

// The common end of post() and remove(). The state changes only on success, so after a refused
// post() the editor is still in Edit or Insert and the user can correct the cell and try again.
bool CTableEditor::saveChanges() {
    // Taken before save(), since reading the table again can take the current cell away.
    // Afterwards only its row and column numbers are used, never the index itself.
    const QModelIndex current = m_grid->currentIndex();
    try {
        m_model->save();
    } catch (const CDbError& error) {
        // The cell is framed before the message opens, so the user can see it while reading the
        // reason. A row out of range frames nothing.
        showFault(m_model->failedRow(), m_model->failedColumn());
        CMessages::error(this, m_model->plainError(error));
        m_grid->setFocus();  // back from the message, typing goes on in the cell at fault
        return false;
    }
    setState(State::Browse);
    // The table was read again: on the row the user was on (a new one too), else about where it was.
    if (current.isValid() && m_model->rowCount() > 0) {
        // A negative answer means falling back to the old position, limited to the last row: from
        // row 4, with 4 rows left, min(4, 3) gives row 3.
        const int row = m_model->rowAfterSave(current.row());
        m_grid->setCurrentIndex(
            m_model->index(row >= 0 ? row : std::min(current.row(), m_model->rowCount() - 1), current.column()));
    }
    // Sent last, so that a slot finds the editor browsing and on its final row.
    emit saved();
    return true;
}

bool CTableEditor::post() {
    m_grid->commitOpenEditor();  // a cell still being typed into counts as typed
    return saveChanges();
}

// The open cell editor is dropped before the rows are reverted, so its text cannot land in a row
// already restored.
void CTableEditor::cancel() {
    setState(State::Browse);
    m_model->revertAll();
}

// Works only while browsing, so that the save below is not started in the middle of an edit or
// insert.
void CTableEditor::remove() {
    const int row = currentRow();
    if (m_readOnly || row < 0 || m_state != State::Browse) return;
    if (CMessages::show(this, QMessageBox::Question, QStringLiteral("Подтверждение"),
                        QStringLiteral("Удалить запись «") + describeRow(row) + QStringLiteral("»?"),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    m_model->removeRow(row);
    if (saveChanges()) return;
    // After a failed save the state is still Browse. Switching to Edit enables "post" and "cancel"
    // and keeps the deletion pending in the model; in the other case the row is restored and
    // browsing simply goes on.
    if (m_model->awaitsCommitAnswer())
        setState(State::Edit);  // the deletion waits for "post" to learn whether it was done
    else
        m_model->revertRow(row);  // the row stays as it was
}

// The question comes up only when the model holds unsaved changes. The state returns to Browse
// even when the table could not be read, so no edit goes on over a failed reading.
void CTableEditor::refresh() {
    if (m_model->isDirty() &&
        CMessages::show(this, QMessageBox::Question, QStringLiteral("Подтверждение"),
                        QStringLiteral("Несохранённые изменения будут потеряны. Перечитать таблицу?"),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (!m_model->select()) CMessages::error(this, dbError(m_model->lastError()).text());
    setState(State::Browse);
}

// Not a mere query: taking in the open cell can change the model and so set off dataChanged and
// what hangs on it.
bool CTableEditor::hasUnsavedEdits() {
    if (m_state != State::Browse) m_grid->commitOpenEditor();
    return m_model->isDirty();
}

// Walks the columns in the order shown, so columns the user moved are named as they stand on the
// screen. Hidden and blank cells are skipped and leave no stray comma: "12", "" and "Main" give
// "12, Main".
QString CTableEditor::describeRow(int row) const {
    QStringList cells;
    const QHeaderView* header = m_grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (m_grid->isColumnHidden(column)) continue;
        const QModelIndex index = m_model->index(row, column);
        const QVariant value = index.data();
        // Through the column's own delegate: a pick list shows a name, not its code.
        const auto* delegate = qobject_cast<const QStyledItemDelegate*>(m_grid->itemDelegateForIndex(index));
        const QString text = (delegate && !value.isNull() ? delegate->displayText(value, locale()) : value.toString())
                                 .trimmed();
        if (!text.isEmpty()) cells << text;
    }
    return cells.join(QStringLiteral(", "));
}

// A fault in a hidden column, or in none, gets no frame, but its row still becomes current in the
// column the user was in.
void CTableEditor::showFault(int row, int column) {
    if (row < 0 || row >= m_model->rowCount()) return;
    const bool shown = column >= 0 && !m_grid->isColumnHidden(column);
    // A persistent index stays with its cell when rows are inserted or removed above it. It is set
    // before the current cell moves, so that any scrolling this causes already places the frame on
    // the new cell.
    m_faultyCell = shown ? QPersistentModelIndex(m_model->index(row, column)) : QPersistentModelIndex();
    m_grid->setCurrentIndex(m_model->index(row, shown ? column : std::max(0, m_grid->currentIndex().column())));
    m_grid->setFocus();
    placeFaultFrame();
}

void CTableEditor::clearFault() {
    m_faultyCell = QPersistentModelIndex();
    m_faultFrame->hide();
}

// Safe to call at any time from the connected signals: without a faulty cell, or with a hidden
// one, the rectangle is empty and the frame is hidden.
void CTableEditor::placeFaultFrame() {
    const QRect cell = m_faultyCell.isValid() ? m_grid->visualRect(m_faultyCell) : QRect();
    m_faultFrame->setVisible(!cell.isEmpty());
    if (cell.isEmpty()) return;
    m_faultFrame->setGeometry(cell);
    // Cell editors are children of the viewport too, and one opened later would otherwise cover
    // the frame.
    m_faultFrame->raise();
}

void CTableEditor::fitNumberColumns() {
    // Room on both sides of the text: a focus margin of 2 gives 2 * (2 + 1) = 6 pixels.
    const int margins = 2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1);
    const int digits = m_grid->fontMetrics().horizontalAdvance(QString(kReadableDigits, QLatin1Char('0'))) + margins;
    const QAbstractItemView* view = m_grid;  // its cells' width: public there, not in the table view
    for (int column = 0; column < m_model->columnCount(); ++column) {
        // Columns of their own delegate show names or are not typed into.
        if (m_grid->isColumnHidden(column) || m_grid->itemDelegateForColumn(column) ||
            !m_model->limits(column).integer)
            continue;
        // The widest of five zeros, the cells' contents and the title decides. Columns are widened
        // but not narrowed: where 48 is needed, a width of 40 becomes 48 and one of 60, perhaps
        // set by the user, stays.
        const int needed = std::max({digits, view->sizeHintForColumn(column),
                                     m_grid->horizontalHeader()->sectionSizeHint(column)});
        if (m_grid->columnWidth(column) < needed) m_grid->setColumnWidth(column, needed);
    }
}

// Derives each button afresh from the state, the read-only flag, the current row and the row
// count, so it has to run after a change of these.
void CTableEditor::updateButtons() {
    const bool browsing = m_state == State::Browse;
    const bool onRow = currentRow() >= 0;
    const bool changing = !m_readOnly;
    for (const auto& [which, button] : m_buttons) {
        switch (which) {
        case CNavigatorButton::Insert: button->setEnabled(changing && browsing); break;
        // Reading the table again changes no rows, so it stays available in a read-only editor.
        case CNavigatorButton::Refresh: button->setEnabled(browsing); break;
        case CNavigatorButton::Delete:
        case CNavigatorButton::Edit: button->setEnabled(changing && browsing && onRow); break;
        case CNavigatorButton::Post:
        case CNavigatorButton::Cancel: button->setEnabled(changing && !browsing); break;
        // The four moves need only some row. They stay enabled on the first and last rows too,
        // where moveTo() ignores a step outside the table.
        default: button->setEnabled(m_model->rowCount() > 0); break;
        }
    }
}

}  // namespace cks

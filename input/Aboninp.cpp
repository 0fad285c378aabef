/*
 * Lists the subscribers of the abonent table and writes a changed contract number back for one of
 * them at a time. The constructor builds the widgets and loads the list once a connection is
 * there. Choosing a row copies its cells to the side fields, typing arms the button, and the
 * button or Enter takes the number through applyContract() to the database and then to the list.
 * m_editedRow remembers which row the typed number belongs to.
 */
#include "input/Aboninp.h"

#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/TableEditor.h"
#include "widgets/TableModel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace cks {
namespace {

constexpr int kIndexLength = 6;
constexpr int kZoneLength = 3;
const QString kContract = QStringLiteral("Договор");

// Zero stands for no contract and shows as an empty cell; applyContract() turns an empty box back
// into 0.
QString contractText(qint64 number) { return number ? QString::number(number) : QString(); }

}  // namespace

TAbonentInput::TAbonentInput(const CWindowContext& context) : m_rows(new CTableModel(this)) {
    setWindowTitle(QStringLiteral("Абоненты"));
    setOpensMaximized(true);
    auto* content = new QWidget;
    Grid = new CDataGrid(content);
    Grid->setModel(m_rows);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    IndLabel = new QLabel(content);
    SignLabel = new QLabel(content);
    DogovorEdit = new QLineEdit(content);
    DogovorEdit->setEnabled(false);
    ExecuteButton = new QPushButton(QStringLiteral("Применить"), content);
    ExecuteButton->setDefault(true);
    ExecuteButton->setEnabled(false);
    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    fields->addRow(QStringLiteral("Индекс"), IndLabel);
    fields->addRow(QStringLiteral("Позывной"), SignLabel);
    fields->addRow(kContract, DogovorEdit);
    fields->addRow(QString(), ExecuteButton);
    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addStretch(1);
    // The list takes the width; the fields of the chosen subscriber keep theirs beside it.
    auto* layout = new QHBoxLayout(content);
    layout->addWidget(Grid, 1);
    layout->addLayout(side);
    setWidget(content);

    // Connected after setModel(), which gives the view a new selection model; an earlier
    // connection would miss it.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { GridSelectCell(current.row()); });
    // textEdited, unlike textChanged, stays silent on setText(), so filling the box from a chosen
    // row does not arm the button.
    connect(DogovorEdit, &QLineEdit::textEdited, this, &TAbonentInput::DogovorEditChange);
    connect(DogovorEdit, &QLineEdit::returnPressed, this, &TAbonentInput::ExecuteButtonClick);
    connect(ExecuteButton, &QPushButton::clicked, this, &TAbonentInput::ExecuteButtonClick);

    if (connectForEditing(m_connection, context, this)) FormCreate();
}

TAbonentInput::~TAbonentInput() { AbonentInput = nullptr; }

void TAbonentInput::FormCreate() {
    CReportTable table;
    table.addColumn(QStringLiteral("Индекс"), 50, CColumnFormat::Text);
    table.addColumn(QStringLiteral("Позывной"), 64, CColumnFormat::Text);
    table.addColumn(kContract, 64, CColumnFormat::Integer);
    try {
        CQuery query(m_connection);
        // The order by index keeps a zone's rows together; the loop below compares a row only with
        // the one before it.
        query.setSql(QStringLiteral("select ind, sign, dogovor from abonent order by ind"));
        query.open();
        QString zone;
        while (query.next()) {
            const QString index = query.text(0).left(kIndexLength);
            // An empty row sets each zone's block off from the one before.
            if (!table.rows.isEmpty() && index.left(kZoneLength) != zone)
                table.addRow({QString(), QString(), QString()}, CRowKind::Separator);
            // Going from "123456" to "124001" changes the zone from "123" to "124" and puts an
            // empty row between; the first row gets none, as the table is still empty.
            zone = index.left(kZoneLength);
            table.addRow({index, query.text(1), contractText(query.value(2).toLongLong())});
        }
    } catch (const CDbError& error) {
        CMessages::error(this, plainChangeError(error));
    }
    // Outside the try: rows read before a failure are still shown.
    m_rows->setReportTable(table);
    Grid->setColumnWidths(table.widths);
    Grid->fitColumnsToContents();
}

void TAbonentInput::GridSelectCell(int row) {
    // value() gives empty cells for a row of -1 or one past the end, so the fields are then blank
    // and off, as on a separator.
    const QStringList cells = m_rows->rows().value(row);
    IndLabel->setText(cells.value(0));
    SignLabel->setText(cells.value(1));
    DogovorEdit->setText(cells.value(2));
    const bool subscriber = !cells.value(0).isEmpty();  // not a separator row
    DogovorEdit->setEnabled(subscriber);
    if (subscriber) {
        DogovorEdit->setFocus();
        // A separator leaves m_editedRow on the last subscriber; with the box and the button off,
        // nothing can be written through it.
        m_editedRow = row;
    }
    ExecuteButton->setEnabled(false);
}

void TAbonentInput::DogovorEditChange() { ExecuteButton->setEnabled(true); }

void TAbonentInput::ExecuteButtonClick() {
    // Enter in the box gets here even while the button is off, so the state is checked again.
    if (!ExecuteButton->isEnabled() || m_editedRow < 0) return;
    ExecuteButton->setEnabled(false);
    applyContract();
}

bool TAbonentInput::applyContract() {
    const QString text = DogovorEdit->text().trimmed();
    bool ok = text.isEmpty();  // empty: no contract
    // Empty gives 0 and " 42 " gives 42; "12a", "-1" and "3000000000" (above 2147483647) are
    // refused before the database is touched.
    const qint64 number = ok ? 0 : text.toLongLong(&ok);
    if (!ok || number < 0 || number > std::numeric_limits<int>::max()) {
        CMessages::invalidValue(this, kContract);
        DogovorEdit->setFocus();
        return false;
    }
    try {
        const CDbWork work(m_connection);  // on a live session: one lost meanwhile is opened anew
        m_connection.execute(QStringLiteral("update abonent set dogovor=:dogovor where ind=:ind"),
                             {{QStringLiteral(":dogovor"), number}, {QStringLiteral(":ind"), IndLabel->text()}});
    } catch (const CDbError& error) {
        CMessages::error(this, plainChangeError(error));  // the typed number stays for another try
        DogovorEdit->setFocus();
        return false;
    }
    m_connection.changed();
    // The list changes only after the update has succeeded, so a failed write leaves the old
    // number in the cell.
    m_rows->setCell(m_editedRow, 2, contractText(number));
    // With the box off, unsavedWork() does not take "007" for a change against the cell's "7".
    // Choosing a subscriber turns it on again.
    DogovorEdit->setEnabled(false);
    return true;
}

// The three functions tell whether something is unsaved, save it, and drop it. The comparison uses
// trimmed text, so added spaces alone are no change.
CUnsavedWork TAbonentInput::unsavedWork() {
    // A contract typed and not applied; the shown one is the table's.
    return {[this] {
                return DogovorEdit->isEnabled() && m_editedRow >= 0 &&
                       DogovorEdit->text().trimmed() != m_rows->rows().value(m_editedRow).value(2);
            },
            [this] { return applyContract(); },
            [this] { DogovorEdit->setText(m_rows->rows().value(m_editedRow).value(2)); }};
}

}  // namespace cks

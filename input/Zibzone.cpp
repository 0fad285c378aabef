/*
 * Edits the zibzone table in a grid with a navigator bar. The constructor connects and sets up the
 * model, the first showing reads the rows, each save is passed on through the context's callback,
 * and closing first settles what is unsaved.
 */
#include "input/Zibzone.h"

#include "widgets/DataGrid.h"
#include "widgets/EditTableModel.h"
#include "widgets/MdiChild.h"
#include "widgets/TableEditor.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QVBoxLayout>

namespace cks {

TfrmZibZone::TfrmZibZone(const CWindowContext& context) : m_context(context) {
    setWindowTitle(QStringLiteral("Своя зона"));
    // Before the model, which works on this connection. A failure is not handled here: FormShow()
    // reads nothing while the connection is closed.
    connectForEditing(m_connection, context, this);
    tZibZone = new CEditTableModel(m_connection, QStringLiteral("zibzone"));
    // A zone code has three characters.
    tZibZone->setRules({{QStringLiteral("ind"), QStringLiteral("ИНД"), true, true, 3, 3},
                        {QStringLiteral("description"), QStringLiteral("Наименование"), false, false, 100}});
    tZibZone->setHeaderData(0, Qt::Horizontal, QStringLiteral("ИНД"));
    tZibZone->setHeaderData(1, Qt::Horizontal, QStringLiteral("Наименование"));
    DBNavigator1 = new CTableEditor(tZibZone,
                                    {CNavigatorButton::Insert, CNavigatorButton::Delete, CNavigatorButton::Edit,
                                     CNavigatorButton::Post, CNavigatorButton::Cancel, CNavigatorButton::Refresh},
                                    this);
    DBGridEh1 = DBNavigator1->grid();
    DBGridEh1->setColumnWidths({40});
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);  // the name takes the rest
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBNavigator1);
    resize(420, 300);
    connect(DBNavigator1, &CTableEditor::saved, this, [this] {
        // Uses the window's own copy of the context, as the constructor's argument may be gone by
        // the time of a save. The callback may be unset.
        if (m_context.ownZonesChanged) m_context.ownZonesChanged();
    });
}

TfrmZibZone::~TfrmZibZone() { frmZibZone = nullptr; }

void TfrmZibZone::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void TfrmZibZone::closeEvent(QCloseEvent* event) {
    // False means the window must stay: the event is ignored and the base class does not see it.
    if (!settleUnsavedWork(this, tableEditorsWork(this))) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// m_read takes the result of select(), so after a failed read the next showing tries again.
void TfrmZibZone::FormShow() {
    // The rows stay as last read until the navigator's refresh.
    if (!m_read && m_connection.isOpen()) m_read = tZibZone->select();
}

}  // namespace cks

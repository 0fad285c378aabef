/*
 * Describes the group directory for CDirectoryWindow and publishes its widgets as members. It
 * differs from the plain base behaviour in one point: after each post of the master list the
 * selection returns to the first group.
 */
#include "directories/Groups.h"

#include <QSplitter>

namespace cks {
namespace {

CDirectoryDesign groupDirectory() {
    CDirectoryDesign design;
    design.caption = QStringLiteral("Справочник  групп");
    design.masterTable = QStringLiteral("stat_group");
    design.masterOrderBy = QStringLiteral("name");
    design.masterButtons = {CNavigatorButton::Insert, CNavigatorButton::Delete, CNavigatorButton::Edit,
                          CNavigatorButton::Post,   CNavigatorButton::Cancel, CNavigatorButton::Refresh};
    design.linkField = QStringLiteral("id_stat_group");
    design.linkTitle = QStringLiteral("Объединение");  // the union directory's title, as this one has always had
    design.releasedLink = 0;
    // The name column has no width here, so the base constructor's loop leaves it alone.
    design.directionWidths = {113, 31, 33};
    design.directionButtons = {CNavigatorButton::First,  CNavigatorButton::Prior, CNavigatorButton::Next,
                             CNavigatorButton::Last,   CNavigatorButton::Insert, CNavigatorButton::Delete,
                             CNavigatorButton::Edit,   CNavigatorButton::Post,  CNavigatorButton::Cancel,
                             CNavigatorButton::Refresh};
    // Positions 0, 1 and 2 select the filter in showDirections(), so the texts must keep this
    // order.
    design.modes = {QStringLiteral("принадлежащие выбранной группе"), QStringLiteral("все"),
                  QStringLiteral("не входящие ни в одну группу")};
    return design;
}

}  // namespace

TfrmGroups::TfrmGroups(const CWindowContext& context) : CDirectoryWindow(context, groupDirectory()) {
    dbgEnum = masterEditor()->grid();
    DBGridEh_Directs = directionEditor()->grid();
    ComboBox = modeBox();
    splitter()->setSizes({185, 800});
}

// Clears the global pointer so that it never outlives the window.
TfrmGroups::~TfrmGroups() { frmGroups = nullptr; }

void TfrmGroups::masterSaved() {
    // The names are refreshed before the selection moves, because that move can reload the
    // directions, which display them.
    CDirectoryWindow::masterSaved();
    masterEditor()->first();  // after a post the list starts again at its first group
}

}  // namespace cks

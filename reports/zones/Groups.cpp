/*
 * Describes the directory of direction groups and opens it as a window built by the shared
 * directory base class. The specification names the tables' fields, captions and buttons, and the
 * constructor keeps pointers to the controls that the base has made from it.
 */
#include "reports/zones/Groups.h"

#include <QSplitter>

namespace cks {
namespace {

CDirectorySpec groupDirectory() {
    CDirectorySpec spec;
    spec.caption = QStringLiteral("Справочник  групп");
    spec.masterTable = QStringLiteral("stat_group");
    spec.masterOrderBy = QStringLiteral("name");
    spec.masterButtons = {CNavigatorButton::Insert, CNavigatorButton::Delete, CNavigatorButton::Edit,
                          CNavigatorButton::Post,   CNavigatorButton::Cancel, CNavigatorButton::Refresh};
    spec.linkField = QStringLiteral("id_stat_group");
    spec.linkTitle = QStringLiteral("Объединение");  // the union directory's title, as this one has always had
    // Zero marks a direction without a group, so directions of a deleted group return to that
    // state.
    spec.releasedLink = 0;
    spec.directionWidths = {113, 31, 33};
    spec.directionButtons = {CNavigatorButton::First,  CNavigatorButton::Prior, CNavigatorButton::Next,
                             CNavigatorButton::Last,   CNavigatorButton::Insert, CNavigatorButton::Delete,
                             CNavigatorButton::Edit,   CNavigatorButton::Post,  CNavigatorButton::Cancel,
                             CNavigatorButton::Refresh};
    spec.modes = {QStringLiteral("принадлежащие выбранной группе"), QStringLiteral("все"),
                  QStringLiteral("не входящие ни в одну группу")};
    return spec;
}

}  // namespace

TfrmGroups::TfrmGroups(const CWindowContext& context) : CDirectoryWindow(context, groupDirectory()) {
    // The accessors can be used here because the base constructor has already finished.
    dbgEnum = masterEditor()->grid();
    DBGridEh_Directs = directionEditor()->grid();
    ComboBox = modeBox();
    splitter()->setSizes({185, 800});
}

// Leaves the global pointer null once the window is gone.
TfrmGroups::~TfrmGroups() { frmGroups = nullptr; }

// Runs the base class's handling of the save first, so the move to the first group comes last and
// isn't undone by it.
void TfrmGroups::masterSaved() {
    CDirectoryWindow::masterSaved();
    masterEditor()->first();  // after a post the list starts again at its first group
}

}  // namespace cks

/*
 * Describes the union directory for CDirectoryWindow, which does all the work, and publishes its
 * grids and mode box as members. The pointers belong to the base window's widgets and live no
 * longer than they do.
 */
#include "directories/Enum.h"

#include <QSplitter>

namespace cks {

namespace {

CDirectoryDesign unionDirectory() {
    CDirectoryDesign design;
    design.caption = QStringLiteral("Справочник объединений");
    design.masterTable = QStringLiteral("stat_enum");
    design.masterOrderBy = QStringLiteral("name");
    design.masterButtons = {CNavigatorButton::Insert, CNavigatorButton::Delete, CNavigatorButton::Edit,
                          CNavigatorButton::Post,   CNavigatorButton::Cancel, CNavigatorButton::Refresh};
    design.linkField = QStringLiteral("id_stat_enum");
    design.linkTitle = QStringLiteral("Объединение");
    // Directions of a deleted union thus show up in the third mode, whose filter looks for 0 or
    // null.
    design.releasedLink = 0;
    design.directionWidths = {113, 31, 33, 306};
    design.directionButtons = {CNavigatorButton::First,  CNavigatorButton::Last,   CNavigatorButton::Insert,
                             CNavigatorButton::Delete, CNavigatorButton::Edit,   CNavigatorButton::Post,
                             CNavigatorButton::Cancel, CNavigatorButton::Refresh};
    // The order is fixed: showDirections() goes by position, not by text.
    design.modes = {QStringLiteral("принадлежащие выбранному объединению"), QStringLiteral("все"),
                  QStringLiteral("не назначенные ни одному объединению")};
    return design;
}

}  // namespace

TfrmEnum::TfrmEnum(const CWindowContext& context) : CDirectoryWindow(context, unionDirectory()) {
    dbgEnum = masterEditor()->grid();
    DBGridEh_Directs = directionEditor()->grid();
    ComboBox = modeBox();
    // QSplitter takes these as proportions when they do not add up to its real width.
    splitter()->setSizes({185, 800});
}

// Without this frmEnum would go on pointing at a destroyed window.
TfrmEnum::~TfrmEnum() { frmEnum = nullptr; }

}  // namespace cks

/*
 * Describes the directory of unions and the directions linked to them, and opens it as a window.
 * The specification goes to the base class, which supplies the two editors, the mode box and the
 * splitter that the constructor then picks up.
 */
#include "reports/zones/Enum.h"

#include <QSplitter>

namespace cks {

namespace {

CDirectorySpec unionDirectory() {
    CDirectorySpec spec;
    spec.caption = QStringLiteral("Справочник объединений");
    spec.masterTable = QStringLiteral("stat_enum");
    spec.masterOrderBy = QStringLiteral("name");
    spec.masterButtons = {CNavigatorButton::Insert, CNavigatorButton::Delete, CNavigatorButton::Edit,
                          CNavigatorButton::Post,   CNavigatorButton::Cancel, CNavigatorButton::Refresh};
    spec.linkField = QStringLiteral("id_stat_enum");
    spec.linkTitle = QStringLiteral("Объединение");
    // Directions whose union is deleted get 0 as their link, not NULL as in the zone directory.
    spec.releasedLink = 0;
    spec.directionWidths = {113, 31, 33, 306};
    spec.directionButtons = {CNavigatorButton::First,  CNavigatorButton::Last,   CNavigatorButton::Insert,
                             CNavigatorButton::Delete, CNavigatorButton::Edit,   CNavigatorButton::Post,
                             CNavigatorButton::Cancel, CNavigatorButton::Refresh};
    spec.modes = {QStringLiteral("принадлежащие выбранному объединению"), QStringLiteral("все"),
                  QStringLiteral("не назначенные ни одному объединению")};
    return spec;
}

}  // namespace

TfrmEnum::TfrmEnum(const CWindowContext& context) : CDirectoryWindow(context, unionDirectory()) {
    dbgEnum = masterEditor()->grid();
    DBGridEh_Directs = directionEditor()->grid();
    ComboBox = modeBox();
    // Qt treats these sizes as proportions when they don't add up to the splitter's width.
    splitter()->setSizes({185, 800});
}

// Clears the global pointer so that it doesn't outlive the window.
TfrmEnum::~TfrmEnum() { frmEnum = nullptr; }

}  // namespace cks

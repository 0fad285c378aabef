#include "directories/Trvzone.h"

#include <QSplitter>

namespace cks {
namespace {

const QList<CNavigatorButton> kAllButtons{
    CNavigatorButton::First, CNavigatorButton::Prior, CNavigatorButton::Next, CNavigatorButton::Last,
    CNavigatorButton::Insert, CNavigatorButton::Delete, CNavigatorButton::Edit, CNavigatorButton::Post,
    CNavigatorButton::Cancel, CNavigatorButton::Refresh};

CDirectoryDesign zoneDirectory() {
    CDirectoryDesign design;
    design.caption = QStringLiteral("Обслуживаемая зона");
    design.masterTable = QStringLiteral("stat_zone");
    design.masterOrderBy = QStringLiteral("id_stat_zone asc");
    design.masterShowsId = true;
    design.masterButtons = kAllButtons;
    design.linkField = QStringLiteral("id_stat_zone");
    design.linkTitle = QStringLiteral("Зона");
    // Zone 0 is a zone of its own (transit): directions of a deleted zone get none.
    design.releasedLink = QVariant(QMetaType(QMetaType::Int));
    design.directionWidths = {111, 37, 39, 238};
    design.directionButtons = kAllButtons;
    return design;
}

}  // namespace

TfrmTrvZone::TfrmTrvZone(const CWindowContext& context) : CDirectoryWindow(context, zoneDirectory()) {
    DBGridEh_Zones = masterEditor()->grid();
    DBGridEh_Directs = directionEditor()->grid();
}

TfrmTrvZone::~TfrmTrvZone() { frmTrvZone = nullptr; }

void TfrmTrvZone::resizeEvent(QResizeEvent* event) {
    CDirectoryWindow::resizeEvent(event);
    FormResize();
}

void TfrmTrvZone::FormResize() {
    // The zone list keeps a third of the width, also after the splitter was dragged.
    const int width = splitter()->width();
    splitter()->setSizes({width / 3, width - width / 3});
}

}  // namespace cks

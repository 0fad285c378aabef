#include "reports/zones/Trvzone.h"

#include <QSplitter>

namespace cks {
namespace {

const QList<CNavigatorButton> kAllButtons{
    CNavigatorButton::First, CNavigatorButton::Prior, CNavigatorButton::Next, CNavigatorButton::Last,
    CNavigatorButton::Insert, CNavigatorButton::Delete, CNavigatorButton::Edit, CNavigatorButton::Post,
    CNavigatorButton::Cancel, CNavigatorButton::Refresh};

CDirectorySpec zoneDirectory() {
    CDirectorySpec spec;
    spec.caption = QStringLiteral("Обслуживаемая зона");
    spec.masterTable = QStringLiteral("stat_zone");
    spec.masterOrderBy = QStringLiteral("id_stat_zone asc");
    spec.masterShowsId = true;
    spec.masterButtons = kAllButtons;
    spec.linkField = QStringLiteral("id_stat_zone");
    spec.linkTitle = QStringLiteral("Зона");
    // Zone 0 is a zone of its own (transit): directions of a deleted zone get none.
    spec.releasedLink = QVariant(QMetaType(QMetaType::Int));
    spec.directionWidths = {111, 37, 39, 238};
    spec.directionButtons = kAllButtons;
    return spec;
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

/*
 * Adds to the common exchange window a check box for the subtotals of the first section, which
 * sumDirections() hands to the report.
 */
#include "reports/daily/Daystat.h"

#include "widgets/ReportPanel.h"

#include <QCheckBox>

namespace cks {

TDayStat::TDayStat(const CWindowContext& context)
    : CExchangeWindow(context, CExchangeReport::Key::Channel, QStringLiteral("Статистика Тарвинской зоны")) {
    CheckBox_Direction = panel()->addCheckBox(QStringLiteral("Суммировать"), true);
    // A table built with the other setting no longer fits.
    connect(CheckBox_Direction, &QCheckBox::clicked, this, &TDayStat::invalidate);
}

TDayStat::~TDayStat() { DayStat = nullptr; }

bool TDayStat::sumDirections() const { return CheckBox_Direction->isChecked(); }

}  // namespace cks

/*
 * Builds the input panel of a report window that covers one day or, with the range box ticked, a
 * period, and turns its inputs into a CLuxStatReport. Changes of the mode, the range box and the
 * dates all end in ModeComboBoxChange(), which invalidates the report shown. The date handlers
 * first put the two dates in order, with signals blocked, so that one edit leads to one
 * invalidation.
 */
#include "reports/traffic/Luxstat.h"

#include "framework/Periods.h"
#include "reports/traffic/logic/LuxStatReport.h"
#include "widgets/ReportPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace cks {

TLuxStat::TLuxStat(const CWindowContext& context) : CReportWindow(context, QStringLiteral("Статистика обмена ЛЮКС")) {
    // The item index is cast to CLuxStatReport::Mode in configuredReport(), so this order must
    // match the enum.
    ModeComboBox = panel()->addComboBox(
        {QStringLiteral("Базовая зона"), QStringLiteral("Все зоны"), QStringLiteral("Все направления")}, false);
    panel()->addLabel(QStringLiteral("За"));
    FromDate = panel()->addDate(yesterday());
    RangeCheckBox = panel()->addRangeCheckBox();
    ToDate = panel()->addDate(yesterday());
    // The range box starts unticked, so the second date is closed to editing until it is ticked.
    ToDate->setEnabled(false);
    ExecButton = panel()->addButton(QStringLiteral("Сформировать"));
    PrintButton = panel()->addButton(QStringLiteral("Печатать"));
    // Any change of the inputs asks for a new build.
    setButtons(ExecButton, PrintButton, true);

    connect(ModeComboBox, &QComboBox::currentIndexChanged, this, &TLuxStat::ModeComboBoxChange);
    connect(RangeCheckBox, &QCheckBox::clicked, this, &TLuxStat::RangeCheckBoxClick);
    connect(FromDate, &QDateEdit::dateChanged, this, &TLuxStat::FromDateChange);
    connect(ToDate, &QDateEdit::dateChanged, this, &TLuxStat::ToDateChange);
    connect(ExecButton, &QPushButton::clicked, this, &TLuxStat::ExecButtonClick);
    connect(PrintButton, &QPushButton::clicked, this, &TLuxStat::PrintButtonClick);
}

TLuxStat::~TLuxStat() { LuxStat = nullptr; }

void TLuxStat::RangeCheckBoxClick() {
    {
        // Both dates are blocked while the switch is applied, so a date it changes does not run
        // the date handlers; the single call after the block invalidates instead.
        const QSignalBlocker fromBlocker(FromDate);
        const QSignalBlocker toBlocker(ToDate);
        applyRangeSwitch(RangeCheckBox->isChecked(), FromDate, ToDate);
    }
    ModeComboBoxChange();
}

void TLuxStat::FromDateChange() {
    // Without the range box the second date is not read, so it may stay earlier than the first.
    if (RangeCheckBox->isChecked() && FromDate->date() > ToDate->date()) {
        const QSignalBlocker blocker(ToDate);
        ToDate->setDate(FromDate->date());
    }
    ModeComboBoxChange();
}

void TLuxStat::ToDateChange() {
    if (FromDate->date() > ToDate->date()) {
        const QSignalBlocker blocker(FromDate);
        FromDate->setDate(ToDate->date());
    }
    ModeComboBoxChange();
}

std::shared_ptr<CReport> TLuxStat::configuredReport() const {
    auto report = std::make_shared<CLuxStatReport>();
    // An index of -1, nothing selected, becomes 0 and so the first mode.
    report->mode = static_cast<CLuxStatReport::Mode>(qMax(0, ModeComboBox->currentIndex()));
    report->first = FromDate->date();
    // Without the period box the report covers the first date alone.
    report->last = RangeCheckBox->isChecked() ? ToDate->date() : report->first;
    return report;
}

}  // namespace cks

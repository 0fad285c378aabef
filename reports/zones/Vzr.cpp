/*
 * Builds a window that collects a day, a month or a range and turns it into a CVzrReport. The
 * Build and Excel buttons go to startBuild and startExport of the base window, which gets its
 * report through configuredReport. Every change of the period kind or of a date ends in
 * invalidate, so a table built for an older period is not exported under the new one.
 */
#include "reports/zones/Vzr.h"

#include "framework/Periods.h"
#include "reports/zones/logic/VzrReport.h"
#include "widgets/ReportPanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace cks {
namespace {

enum PeriodItem { kDay, kMonth, kRange };
// The period as each item reads its dates.
const CPeriodSpan kSpans[] = {CPeriodSpan::Day, CPeriodSpan::Month, CPeriodSpan::Range};

}  // namespace

TfrmVzr::TfrmVzr(const CWindowContext& context) : CReportWindow(context, QStringLiteral("Взаиморасчёты")) {
    ComboBox_Period = panel()->addComboBox(
        {QStringLiteral("За день"), QStringLiteral("За месяц"), QStringLiteral("За период")}, false);
    // Selected before the signals are connected: ComboBox_PeriodChange uses DateTimePicker2, which
    // does not exist yet.
    ComboBox_Period->setCurrentIndex(kMonth);
    // The callback reads the pickers when it is called, so it must not run before both are created
    // below. The bound keeps an index of -1, an empty selection, inside kSpans.
    panel()->describePeriod([this] {
        return shownSpan(kSpans[qBound(0, ComboBox_Period->currentIndex(), int(kRange))], DateTimePicker1->date(),
                         DateTimePicker2->date());
    });
    DateTimePicker1 = panel()->addDate(firstDayOfPreviousMonth());
    DateTimePicker2 = panel()->addDate(lastDayOfPreviousMonth());
    DateTimePicker2->hide();
    Button_Update = panel()->addButton(QStringLiteral("Сформировать"));
    Button_ToExcel = panel()->addButton(QStringLiteral("MS Excel"));
    setButtons(Button_Update, Button_ToExcel, true);

    connect(ComboBox_Period, &QComboBox::currentIndexChanged, this, &TfrmVzr::ComboBox_PeriodChange);
    connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TfrmVzr::DateTimePicker1Change);
    connect(DateTimePicker2, &QDateEdit::dateChanged, this, &TfrmVzr::DateTimePicker1Change);
    connect(Button_Update, &QPushButton::clicked, this, &TfrmVzr::Button_UpdateClick);
    connect(Button_ToExcel, &QPushButton::clicked, this, &TfrmVzr::Button_ToExcelClick);
}

TfrmVzr::~TfrmVzr() { frmVzr = nullptr; }

std::shared_ptr<CReport> TfrmVzr::configuredReport() const {
    auto report = std::make_shared<CVzrReport>();
    switch (ComboBox_Period->currentIndex()) {
    case kDay: report->period.kind = CVzrPeriod::Kind::Day; break;
    case kRange: report->period.kind = CVzrPeriod::Kind::Range; break;
    default: report->period.kind = CVzrPeriod::Kind::Month; break;
    }
    // Both dates are handed over for every kind. For a month any day will do: 15 March is bound as
    // 1 March, and the hidden second date is not used in the condition.
    report->period.first = DateTimePicker1->date();
    report->period.last = DateTimePicker2->date();
    return report;
}

void TfrmVzr::ComboBox_PeriodChange() {
    DateTimePicker2->setVisible(ComboBox_Period->currentIndex() == kRange);
    // Called by hand, because a new kind changes no date and so raises no dateChanged.
    DateTimePicker1Change();
}

}  // namespace cks

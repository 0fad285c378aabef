/*
 * Builds the input panel of a report window and turns its inputs into a CInter2AtReport. The
 * constructor creates the widgets and connects them; the two date handlers keep the start from
 * passing the end, each by moving the other date. The buttons lead to startBuild() and
 * startExport() of the base class, and configuredReport() copies the inputs as they stand when it
 * is called.
 */
#include "reports/traffic/Inter2at.h"

#include "framework/Periods.h"
#include "reports/traffic/logic/Inter2AtReport.h"
#include "widgets/ReportPanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace cks {

// Going to day 1 before stepping back means addMonths() never has to shorten the day: 31 May 2024
// becomes 1 May, then 1 February 2024.
QDate TInter2AtStat::defaultStart(const QDate& today) { return QDate(today.year(), today.month(), 1).addMonths(-3); }

TInter2AtStat::TInter2AtStat(const CWindowContext& context)
    : CReportWindow(context, QStringLiteral("Статистика МЖД телеграмм на сеть АТ")) {
    panel()->addLabel(QStringLiteral("Разбивка"));
    // configuredReport() casts the item index to CInter2AtReport::Grouping, so the items must keep
    // the order of that enum.
    GroupComboBox = panel()->addComboBox(
        {QStringLiteral("по месяцам"), QStringLiteral("по дням"), QStringLiteral("всего")}, false);
    panel()->addLabel(QStringLiteral("C"));
    FromDate = panel()->addDate(defaultStart(QDate::currentDate()));
    panel()->addLabel(QStringLiteral("по"));
    ToDate = panel()->addDate(lastDayOfPreviousMonth());
    ExecButton = panel()->addButton(QStringLiteral("Сформировать"));
    PrintButton = panel()->addButton(QStringLiteral("Печатать"));
    // The report shown stays exportable, with the caption of its run, while the inputs change.
    setButtons(ExecButton, PrintButton, false);

    connect(FromDate, &QDateEdit::dateChanged, this, &TInter2AtStat::FromDateChange);
    connect(ToDate, &QDateEdit::dateChanged, this, &TInter2AtStat::ToDateChange);
    connect(ExecButton, &QPushButton::clicked, this, &TInter2AtStat::ExecButtonClick);
    connect(PrintButton, &QPushButton::clicked, this, &TInter2AtStat::PrintButtonClick);
}

TInter2AtStat::~TInter2AtStat() { Inter2AtStat = nullptr; }

void TInter2AtStat::FromDateChange() {
    if (FromDate->date() > ToDate->date()) {
        // The blocker keeps ToDateChange() from running in turn.
        const QSignalBlocker blocker(ToDate);
        ToDate->setDate(FromDate->date());
    }
}

void TInter2AtStat::ToDateChange() {
    if (FromDate->date() > ToDate->date()) {
        const QSignalBlocker blocker(FromDate);
        FromDate->setDate(ToDate->date());
    }
}

std::shared_ptr<CReport> TInter2AtStat::configuredReport() const {
    auto report = std::make_shared<CInter2AtReport>();
    // currentIndex() is -1 with nothing selected; qMax turns that into 0, the first item.
    report->grouping = static_cast<CInter2AtReport::Grouping>(qMax(0, GroupComboBox->currentIndex()));
    report->first = FromDate->date();
    report->last = ToDate->date();
    return report;
}

}  // namespace cks

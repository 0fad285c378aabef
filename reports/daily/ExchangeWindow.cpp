/*
 * Builds the controls shared by both exchange windows and turns their state into a report. The
 * handlers keep the first day from passing the last and call invalidate() after each change, since
 * a built table belongs to the settings it was built with.
 */
#include "reports/daily/ExchangeWindow.h"

#include "framework/Periods.h"
#include "widgets/ReportPanel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

namespace cks {

CExchangeWindow::CExchangeWindow(const CWindowContext& context, CExchangeReport::Key key, const QString& caption)
    : CReportWindow(context, caption), m_key(key) {
    panel()->addLabel(QStringLiteral("Обмен телеграмм за"));
    TlgDate = panel()->addDate(yesterday());
    RangeCheckBox = panel()->addRangeCheckBox();
    ToDate = panel()->addDate(TlgDate->date());
    ToDate->setEnabled(false);
    ExecDayStat = panel()->addButton(QStringLiteral("Сформировать"));
    Button_Excel = panel()->addButton(QStringLiteral("Печатать"));
    setButtons(ExecDayStat, Button_Excel, true);

    connect(TlgDate, &QDateEdit::dateChanged, this, &CExchangeWindow::TlgDateChange);
    connect(ToDate, &QDateEdit::dateChanged, this, &CExchangeWindow::ToDateChange);
    connect(RangeCheckBox, &QCheckBox::clicked, this, &CExchangeWindow::RangeCheckBoxClick);
    connect(ExecDayStat, &QPushButton::clicked, this, &CExchangeWindow::ExecDayStatClick);
    connect(Button_Excel, &QPushButton::clicked, this, &CExchangeWindow::Button_ExcelClick);
}

std::shared_ptr<CReport> CExchangeWindow::configuredReport() const {
    auto report = std::make_shared<CExchangeReport>(m_key);
    const bool range = RangeCheckBox->isChecked();
    // Without a range ToDate is ignored, whatever day it still shows, and the first day is used
    // twice.
    report->period = {TlgDate->date(), range ? ToDate->date() : TlgDate->date(), range};
    report->sumDirections = sumDirections();
    return report;
}

void CExchangeWindow::TlgDateChange() {
    // Setting ToDate runs ToDateChange(), which finds the days equal and moves nothing, so the two
    // handlers do not chase each other.
    if (RangeCheckBox->isChecked() && TlgDate->date() > ToDate->date()) ToDate->setDate(TlgDate->date());
    invalidate();
}

void CExchangeWindow::ToDateChange() {
    // Here the last day wins: choosing the 3rd while the first day is the 5th moves the first day
    // to the 3rd.
    if (TlgDate->date() > ToDate->date()) TlgDate->setDate(ToDate->date());
    invalidate();
}

void CExchangeWindow::RangeCheckBoxClick() {
    applyRangeSwitch(RangeCheckBox->isChecked(), TlgDate, ToDate);
    invalidate();
}

}  // namespace cks

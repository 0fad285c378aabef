/*
 * Builds the input panel of a report window whose table grows by repeated runs, and configures a
 * COtherStatReport for each. The first accepted run sets m_started and locks the period, the
 * directions and the ДНС box, so that the rows stay comparable; only the object typed in
 * ChannelEdit changes between runs. While m_started is set, configuredReport() hands the rows so
 * far to the new report. ClearButtonClick() ends the series and unlocks the inputs.
 */
#include "reports/traffic/Otherst.h"

#include "framework/Periods.h"
#include "reports/traffic/logic/OtherStatReport.h"
#include "widgets/Messages.h"
#include "widgets/ReportPanel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace cks {

TOtherStat::TOtherStat(const CWindowContext& context) : CReportWindow(context, QStringLiteral("Статистика обмена")) {
    panel()->addLabel(QStringLiteral("Обмен телеграмм по зоне/направлению/каналу"));
    ChannelEdit = panel()->addLineEdit(110);
    ChannelEdit->setObjectName(QStringLiteral("ChannelEdit"));
    InpCheckBox = panel()->addCheckBox(QStringLiteral("Входящий"), true);
    OutCheckBox = panel()->addCheckBox(QStringLiteral("Исходящий"), true);
    // Kept for its place on the panel; it has never had an effect.
    InterCheckBox = panel()->addCheckBox(QStringLiteral("МЖД"), false);
    InterCheckBox->setEnabled(false);
    DNSCheckBox = panel()->addCheckBox(QStringLiteral("+ДНС"), false);
    panel()->addLabel(QStringLiteral("С"));
    FromDate = panel()->addDate(firstDayOfPreviousMonth());
    panel()->addLabel(QStringLiteral("по"));
    ToDate = panel()->addDate(lastDayOfPreviousMonth());
    EveryDayCheckBox = panel()->addCheckBox(QStringLiteral("По дням"), false);
    EveryDayCheckBox->setEnabled(false);
    EveryDayCheckBox->hide();
    ExecButton = panel()->addButton(QStringLiteral("Сформировать"));
    ExecButton->setDefault(true);
    ClearButton = panel()->addButton(QStringLiteral("Очистить"));
    // There is nothing to clear before the first run; lockInputs() enables this button when a
    // series starts.
    ClearButton->setEnabled(false);
    Button_Excel = panel()->addButton(QStringLiteral("Печатать"));
    // Rows are added run after run: the build button stays enabled.
    setButtons(ExecButton, Button_Excel, false);

    connect(FromDate, &QDateEdit::dateChanged, this, &TOtherStat::FromDateChange);
    connect(ToDate, &QDateEdit::dateChanged, this, &TOtherStat::ToDateChange);
    connect(InpCheckBox, &QCheckBox::clicked, this, &TOtherStat::InpCheckBoxClick);
    connect(OutCheckBox, &QCheckBox::clicked, this, &TOtherStat::OutCheckBoxClick);
    connect(ExecButton, &QPushButton::clicked, this, &TOtherStat::ExecButtonClick);
    connect(ChannelEdit, &QLineEdit::returnPressed, this, &TOtherStat::ExecButtonClick);
    connect(ClearButton, &QPushButton::clicked, this, &TOtherStat::ClearButtonClick);
    connect(Button_Excel, &QPushButton::clicked, this, &TOtherStat::Button_ExcelClick);
}

TOtherStat::~TOtherStat() { OtherStat = nullptr; }

// Signals are not blocked here, so setDate() runs ToDateChange() at once. The dates are equal by
// then, so it moves nothing back and the exchange ends: with an end of 30 April, a start of 10 May
// makes both 10 May.
void TOtherStat::FromDateChange() {
    if (FromDate->date() > ToDate->date()) ToDate->setDate(FromDate->date());
    // Once a series has started, its rows must survive, so the report is invalidated only before
    // that.
    if (!m_started) invalidate();
}

void TOtherStat::ToDateChange() {
    if (FromDate->date() > ToDate->date()) FromDate->setDate(ToDate->date());
    if (!m_started) invalidate();
}

// At least one of the two directions is always counted.
void TOtherStat::InpCheckBoxClick() {
    // setChecked() does not emit clicked, so ticking the other box does not call its handler.
    if (!InpCheckBox->isChecked()) OutCheckBox->setChecked(true);
    invalidate();
}

void TOtherStat::OutCheckBoxClick() {
    if (!OutCheckBox->isChecked()) InpCheckBox->setChecked(true);
    invalidate();
}

// ChannelEdit is left out on purpose of the list below: it must stay open for the next object of
// the series. ClearButton goes the opposite way, enabled just while the inputs are locked.
void TOtherStat::lockInputs(bool locked) {
    for (QWidget* input : std::initializer_list<QWidget*>{InpCheckBox, OutCheckBox, DNSCheckBox, FromDate, ToDate})
        input->setEnabled(!locked);
    ClearButton->setEnabled(locked);
}

// The button and the Return key in ChannelEdit both arrive here, so a call during a build is
// turned away first. The text is parsed before anything is locked: a rejected object leaves the
// window, and a series already started, as they were.
void TOtherStat::ExecButtonClick() {
    if (isBuilding()) return;
    if (!parseOtherObject(ChannelEdit->text())) {
        CMessages::show(this, QMessageBox::Critical, QStringLiteral("Ошибка"), otherObjectMessage());
        return;
    }
    // One period, one choice of columns and of category 'Д' for every row.
    if (!m_started) {
        m_started = true;
        lockInputs(true);
    }
    startBuild();
}

// A running build is cancelled before the inputs open again. m_started is reset before
// invalidate(), so a report configured from then on no longer takes over the old rows.
void TOtherStat::ClearButtonClick() {
    if (isBuilding()) cancelBuild();
    m_started = false;
    lockInputs(false);
    invalidate();
}

std::shared_ptr<CReport> TOtherStat::configuredReport() const {
    auto report = std::make_shared<COtherStatReport>();
    report->first = FromDate->date();
    report->last = ToDate->date();
    report->incoming = InpCheckBox->isChecked();
    report->outgoing = OutCheckBox->isChecked();
    report->withDns = DNSCheckBox->isChecked();
    // The rows so far, also when the last build failed (the view then shows them).
    if (m_started) report->keptRows = table().rows;
    // Text that does not parse leaves the object list empty; ExecButtonClick() has already refused
    // such text before it starts a build.
    if (const std::optional<COtherObject> object = parseOtherObject(ChannelEdit->text()))
        report->objects << *object;
    return report;
}

}  // namespace cks

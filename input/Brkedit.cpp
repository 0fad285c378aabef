/*
 * Collects a day or a period and a type of equipment for the list of stops. The button starts the
 * build of the base window, and configuredReport() copies the fields into a new CBreaksReport, so
 * later changes to them do not touch a report already made.
 */
#include "input/Brkedit.h"

#include "framework/Periods.h"
#include "input/logic/BreaksReport.h"
#include "widgets/ReportPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace cks {

TBreaksEdit::TBreaksEdit(const CWindowContext& context) : CReportWindow(context, QStringLiteral("Остановы")) {
    panel()->addLabel(QStringLiteral("Остановы за"));
    FromDate = panel()->addDate(yesterday());
    RangeCheckBox = panel()->addRangeCheckBox();
    ToDate = panel()->addDate(yesterday());
    ToDate->setEnabled(false);
    TypeComboBox = panel()->addComboBox(CBreaksReport::typeItems(), true);  // a typed text chooses, it adds nothing
    SelectButton = panel()->addButton(QStringLiteral("Отобрать"));
    // The list stays as selected until the next "Отобрать": inputs do not invalidate it.
    setButtons(SelectButton, nullptr, false);

    connect(RangeCheckBox, &QCheckBox::clicked, this, &TBreaksEdit::RangeCheckBoxClick);
    connect(SelectButton, &QPushButton::clicked, this, &TBreaksEdit::SelectButtonClick);
}

TBreaksEdit::~TBreaksEdit() { BreaksEdit = nullptr; }

// Looks up the shown text, as the box's current index can still be that of an earlier item while
// another text is typed. The match is exact, case included.
int TBreaksEdit::typeIndex() const { return TypeComboBox->findText(TypeComboBox->currentText()); }

std::shared_ptr<CReport> TBreaksEdit::configuredReport() const {
    auto report = std::make_shared<CBreaksReport>();
    report->range = RangeCheckBox->isChecked();
    report->first = FromDate->date();
    // Without a period both ends are the same day, whatever ToDate still shows.
    report->last = report->range ? ToDate->date() : FromDate->date();
    report->typeIndex = typeIndex();
    return report;
}

void TBreaksEdit::RangeCheckBoxClick() { applyRangeSwitch(RangeCheckBox->isChecked(), FromDate, ToDate); }

}  // namespace cks

/*
 * Shows form No. 4 for a chosen period and type. The constructor builds the controls on the base
 * window's panel; a change of period or type drops the values shown, and the update button starts
 * a build once the period is valid. The inputs reach the report through configuredReport(), which
 * reads them afresh on each call.
 */
#include "reports/areas/Unit_form_n4.h"

#include "reports/areas/logic/Form4Report.h"
#include "widgets/AreaSelectors.h"
#include "widgets/Messages.h"
#include "widgets/ReportPanel.h"

#include <QComboBox>
#include <QPushButton>

namespace cks {

TForm_N4::TForm_N4(const CWindowContext& context) : CReportWindow(context, QStringLiteral("Форма №4")) {
    setMinimumSize(400, 300);
    // With true the period box accepts typed text, so period() can be empty; both
    // Button_UpdateClick() and configuredReport() have to allow for that.
    Period = new CPeriodSelector(panel(), CAreaPeriod::Kind::Month, true);
    ComboBox_Period = Period->ComboBox_Period;
    DateTimePicker1 = Period->DateTimePicker1;
    DateTimePicker2 = Period->DateTimePicker2;
    ComboBox_Type = addAreaTypeBox(panel());
    Button_Update = panel()->addButton(QStringLiteral("Пересчитать"));
    Button_ToExcel = panel()->addButton(QStringLiteral("Excel"));
    setButtons(Button_Update, Button_ToExcel, true);

    // Connected last, so setting up the selectors triggers no reset.
    connect(Period, &CPeriodSelector::changed, this, &TForm_N4::DateTimePicker1Change);
    connect(ComboBox_Type, &QComboBox::currentIndexChanged, this, &TForm_N4::DateTimePicker1Change);
    connect(Button_Update, &QPushButton::clicked, this, &TForm_N4::Button_UpdateClick);
    connect(Button_ToExcel, &QPushButton::clicked, this, &TForm_N4::Button_ToExcelClick);
}

void TForm_N4::Button_UpdateClick() {
    if (!Period->period()) {
        CMessages::show(this, QMessageBox::Warning, windowTitle(), CPeriodSelector::noPeriodMessage());
        return;
    }
    startBuild();
}

std::shared_ptr<CReport> TForm_N4::configuredReport() const {
    auto report = std::make_shared<CForm4Report>();
    // Without a period the report serves for its layout only: no build starts.
    report->period = Period->period().value_or(CAreaPeriod{});
    report->type = areaTypeOf(ComboBox_Type);
    return report;
}

}  // namespace cks

/*
 * Shows the transit exchange between statistical areas for a chosen period and type. The
 * constructor reads the areas once into m_areas, and configuredReport() gives that same list to
 * each report it makes, so the table keeps its shape while the window is open. Changing an input
 * drops the counts, and a new build needs a valid period.
 */
#include "reports/areas/Unit_transit_exchange.h"

#include "widgets/AreaSelectors.h"
#include "widgets/Messages.h"
#include "widgets/ReportPanel.h"
#include "widgets/TableEditor.h"

#include <QComboBox>
#include <QPushButton>

namespace cks {

TForm_TransitExchange::TForm_TransitExchange(const CWindowContext& context)
    : CReportWindow(context, QStringLiteral("Транзитный обмен")) {
    // The shape of the table is fixed now: areas added later need a new window.
    CDbConnection connection;
    // The connection is local and serves this one read. If connecting or reading fails, m_areas
    // stays empty and the window still opens, because the database error is caught here.
    if (connectForEditing(connection, context, this)) {
        try {
            m_areas = CTransitExchangeReport::readAreas(connection);
        } catch (const CDbError& error) {
            CMessages::error(this, error.text());
        }
    }

    Period = new CPeriodSelector(panel(), CAreaPeriod::Kind::Month, true);
    ComboBox_Period = Period->ComboBox_Period;
    DateTimePicker1 = Period->DateTimePicker1;
    DateTimePicker2 = Period->DateTimePicker2;
    ComboBox_Type = addAreaTypeBox(panel());
    Button_Update = panel()->addButton(QStringLiteral("Сформировать"));
    Button_Excel = panel()->addButton(QStringLiteral("Excel"));
    setButtons(Button_Update, Button_Excel, true);

    connect(Period, &CPeriodSelector::changed, this, &TForm_TransitExchange::DateTimePicker1Change);
    connect(ComboBox_Type, &QComboBox::currentIndexChanged, this, &TForm_TransitExchange::DateTimePicker1Change);
    connect(Button_Update, &QPushButton::clicked, this, &TForm_TransitExchange::Button_UpdateClick);
    connect(Button_Excel, &QPushButton::clicked, this, &TForm_TransitExchange::Button_ExcelClick);
}

void TForm_TransitExchange::Button_UpdateClick() {
    // The period box takes typed text, so period() may have no value; stopping here keeps the
    // substitute period of configuredReport() out of a build.
    if (!Period->period()) {
        CMessages::show(this, QMessageBox::Warning, windowTitle(), CPeriodSelector::noPeriodMessage());
        return;
    }
    startBuild();
}

std::shared_ptr<CReport> TForm_TransitExchange::configuredReport() const {
    auto report = std::make_shared<CTransitExchangeReport>();
    // Without a period the report serves for its layout only: no build starts.
    report->period = Period->period().value_or(CAreaPeriod{});
    report->type = areaTypeOf(ComboBox_Type);
    // Needed for the heads as well as the counts, so the areas are passed even when the report
    // serves for its layout only.
    report->areas = m_areas;
    return report;
}

}  // namespace cks

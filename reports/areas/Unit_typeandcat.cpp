/*
 * Shows one report as two tables on two tabs: the base window's grid holds the incoming table and
 * a second grid the outgoing one. The base class looks after the first grid only, so this class
 * empties and fills the second through showOutgoing(). configuredReport() remembers each report it
 * makes in m_report, and when the build ends the outgoing table is taken from there.
 */
#include "reports/areas/Unit_typeandcat.h"

#include "widgets/AreaSelectors.h"
#include "widgets/DataGrid.h"
#include "widgets/ReportPanel.h"
#include "widgets/TableModel.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

namespace cks {

TForm_TypeAndCat::TForm_TypeAndCat(const CWindowContext& context)
    : CReportWindow(context, QStringLiteral("Статистика телеграм по направлениям видам и категориям")) {
    // With false the period box offers its items only, which is why Button_UpdateClick() has no
    // period check.
    Period = new CPeriodSelector(panel(), CAreaPeriod::Kind::Month, false);
    ComboBox_Period = Period->ComboBox_Period;
    DateTimePicker1 = Period->DateTimePicker1;
    DateTimePicker2 = Period->DateTimePicker2;
    ComboBox_Type = addAreaTypeBox(panel());
    Button_Update = panel()->addButton(QStringLiteral("Сформировать"));
    Button_Excel = panel()->addButton(QStringLiteral("Excel"));

    // The base grid becomes the first tab; the outgoing table has a grid of its own.
    sg_in = Grid;
    sg_out = new CDataGrid;
    m_outModel = new CTableModel(this);
    sg_out->setModel(m_outModel);
    PageControl1 = new QTabWidget;
    PageControl1->addTab(sg_in, QStringLiteral("Входящие"));
    PageControl1->addTab(sg_out, QStringLiteral("Исходящие"));
    // The old container must be fetched before setWidget() replaces it and deleted only after the
    // grid and the panel have moved to the new layout. Deleting a QWidget also deletes the
    // children still inside it.
    QWidget* const gridOnly = widget();
    setWidget(reportLayout(panel(), PageControl1));
    delete gridOnly;

    setButtons(Button_Update, Button_Excel, true);
    setBuildingCaption(QStringLiteral("Выборка телеграмм"));
    showOutgoing(CTypeAndCatReport::emptyTable(CTypeAndCatReport::Tab::Out));

    connect(Period, &CPeriodSelector::changed, this, &TForm_TypeAndCat::DateTimePicker1Change);
    connect(ComboBox_Type, &QComboBox::currentIndexChanged, this, &TForm_TypeAndCat::DateTimePicker1Change);
    connect(Button_Update, &QPushButton::clicked, this, &TForm_TypeAndCat::Button_UpdateClick);
    connect(Button_Excel, &QPushButton::clicked, this, &TForm_TypeAndCat::Button_ExcelClick);
    // Relies on configuredReport() having run before the build ends, since m_report is null until
    // then.
    connect(this, &CReportWindow::buildEnded, this,
            [this] { showOutgoing(m_report->builtTable(CTypeAndCatReport::Tab::Out)); });
}

void TForm_TypeAndCat::Button_UpdateClick() {
    // The build must not end inside this call, or the emptying below would wipe its outgoing
    // table.
    startBuild();
    // The outgoing values come with the end of the build.
    showOutgoing(CTypeAndCatReport::emptyTable(CTypeAndCatReport::Tab::Out));
}

void TForm_TypeAndCat::DateTimePicker1Change() {
    invalidate();
    showOutgoing(CTypeAndCatReport::emptyTable(CTypeAndCatReport::Tab::Out));
}

std::shared_ptr<CReport> TForm_TypeAndCat::configuredReport() const {
    // Writes a mutable member from a const method: every call replaces the remembered report.
    m_report = std::make_shared<CTypeAndCatReport>();
    // The period box is a pure list: it always holds one of its items.
    m_report->period = Period->period().value_or(CAreaPeriod{});
    m_report->type = areaTypeOf(ComboBox_Type);
    return m_report;
}

// The table goes in before the widths, as it brings the columns they apply to.
void TForm_TypeAndCat::showOutgoing(const CReportTable& table) {
    m_outModel->setReportTable(table);
    sg_out->setColumnWidths(table.widths);
    sg_out->fitColumnsToContents();
}

}  // namespace cks

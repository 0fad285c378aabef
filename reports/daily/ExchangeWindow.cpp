#include "ExchangeWindow.h"

#include "2excel.h"
#include "CommandLine.h"
#include "DataGrid.h"
#include "Globals.h"
#include "Periods.h"
#include "ReportPanel.h"
#include "Scursor.h"
#include "TableModel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

namespace cks {

CExchangeWindow::CExchangeWindow(CExchangeReport::Key key, const QString& caption)
    : m_report(key), m_panel(new CReportPanel), m_model(new CTableModel(this)) {
    setWindowTitle(caption);
    m_panel->addLabel(QStringLiteral("Обмен телеграмм за"));
    TlgDate = m_panel->addDate(yesterday());
    RangeCheckBox = m_panel->addCheckBox(QString(), false);
    ToDate = m_panel->addDate(TlgDate->date());
    ToDate->setEnabled(false);
    ExecDayStat = m_panel->addButton(QStringLiteral("Сформировать"));
    Button_Excel = m_panel->addButton(QStringLiteral("Печатать"));
    Button_Excel->setEnabled(false);

    Grid = new CDataGrid;
    Grid->setModel(m_model);
    showTable({});
    setOpensMaximized(true);
    setWidget(reportLayout(m_panel, Grid));

    connect(TlgDate, &QDateEdit::dateChanged, this, &CExchangeWindow::TlgDateChange);
    connect(ToDate, &QDateEdit::dateChanged, this, &CExchangeWindow::ToDateChange);
    connect(RangeCheckBox, &QCheckBox::clicked, this, &CExchangeWindow::RangeCheckBoxClick);
    connect(ExecDayStat, &QPushButton::clicked, this, &CExchangeWindow::ExecDayStatClick);
    connect(Button_Excel, &QPushButton::clicked, this, &CExchangeWindow::Button_ExcelClick);
}

void CExchangeWindow::showTable(const CReportTable& table) {
    m_model->setTable(table.titles, table.rows);
    for (int c = 1; c < table.columnCount(); ++c) m_model->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    Grid->setColumnWidths(table.widths);
}

void CExchangeWindow::invalidate() {
    ExecDayStat->setEnabled(true);
    Button_Excel->setEnabled(false);
    m_table = {};
    showTable(m_table);
}

void CExchangeWindow::TlgDateChange() {
    if (RangeCheckBox->isChecked() && TlgDate->date() > ToDate->date()) ToDate->setDate(TlgDate->date());
    invalidate();
}

void CExchangeWindow::ToDateChange() {
    if (TlgDate->date() > ToDate->date()) TlgDate->setDate(ToDate->date());
    invalidate();
}

void CExchangeWindow::RangeCheckBoxClick() {
    const bool range = RangeCheckBox->isChecked();
    ToDate->setEnabled(range);
    if (range) {
        TlgDate->setDate(firstDayOfPreviousMonth());
        ToDate->setDate(lastDayOfPreviousMonth());
    } else {
        TlgDate->setDate(yesterday());
    }
    invalidate();
}

void CExchangeWindow::ExecDayStatClick() {
    const CSqlCursor busy;
    const bool range = RangeCheckBox->isChecked();
    m_period = {TlgDate->date(), range ? ToDate->date() : TlgDate->date(), range};
    setWindowTitle(m_period.caption());
    m_table = {};
    showTable(m_table);
    m_table = m_report.build(MainForm->ZConnection, m_period, sumDirections(), OwnZoneList);
    showTable(m_table);
    ExecDayStat->setEnabled(false);
    Button_Excel->setEnabled(MainForm->TemplateExists(QString::fromLatin1(CExchangeReport::kTemplate)));
}

void CExchangeWindow::Button_ExcelClick() {
    if (m_table.rows.size() < 3) return;  // fewer than four grid rows: nothing to print
    C2Excel excel;
    if (!MainForm->OpenTemplate(excel, QString::fromLatin1(CExchangeReport::kTemplate))) return;
    m_report.exportTo(excel, m_table, m_period, !parseCommandLine(CommandLine).noShading);
}

}  // namespace cks

#include "Planstat.h"

#include "2excel.h"
#include "DataGrid.h"
#include "Globals.h"
#include "Periods.h"
#include "PlanStatReport.h"
#include "ReportPanel.h"
#include "Scursor.h"
#include "TableModel.h"

#include <QDateEdit>
#include <QPushButton>

namespace cks {

TPlanStat::TPlanStat() : m_model(new CTableModel(this)) {
    setWindowTitle(QStringLiteral("Общая статистика"));
    auto* panel = new CReportPanel(this);
    panel->addLabel(QStringLiteral("Статистика ЦКС-Ж с"));
    FromDate = panel->addDate(firstDayOfPreviousMonth());
    panel->addLabel(QStringLiteral("по"));
    ToDate = panel->addDate(lastDayOfPreviousMonth());
    ExecPlanStat = panel->addButton(QStringLiteral("Сформировать"));
    DoExcelButton = panel->addButton(QStringLiteral("Печатать"));
    DoExcelButton->setEnabled(false);

    Grid = new CDataGrid;
    Grid->setModel(m_model);
    m_table = CPlanStatReport::layout();
    m_model->setTable(m_table.titles, {});
    for (int c = 1; c < m_table.columnCount(); ++c) {
        m_model->setAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        Grid->setFooterAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    Grid->setColumnWidths(m_table.widths);
    setOpensMaximized(true);
    setWidget(reportLayout(panel, Grid));

    connect(FromDate, &QDateEdit::dateChanged, this, &TPlanStat::FromDateChange);
    connect(ToDate, &QDateEdit::dateChanged, this, &TPlanStat::ToDateChange);
    connect(ExecPlanStat, &QPushButton::clicked, this, &TPlanStat::ExecPlanStatClick);
    connect(DoExcelButton, &QPushButton::clicked, this, &TPlanStat::DoExcelButtonClick);
}

TPlanStat::~TPlanStat() { PlanStat = nullptr; }

void TPlanStat::FromDateChange() {
    if (FromDate->date() > ToDate->date()) ToDate->setDate(FromDate->date());
}

void TPlanStat::ToDateChange() {
    if (FromDate->date() > ToDate->date()) FromDate->setDate(ToDate->date());
}

void TPlanStat::ExecPlanStatClick() {
    const QDate first = FromDate->date();
    const QDate last = ToDate->date();
    setWindowTitle(CPlanStatReport::caption(first, last));
    {
        const CSqlCursor busy;
        m_table = CPlanStatReport::build(MainForm->ZConnection, first, last, LocalZone);
    }
    m_model->setTable(m_table.titles, m_table.rows);
    Grid->setFooterTexts(m_table.footer);
    m_first = first;
    m_last = last;
    DoExcelButton->setEnabled(MainForm->TemplateExists(QString::fromLatin1(CPlanStatReport::kTemplate)));
}

void TPlanStat::DoExcelButtonClick() {
    C2Excel excel;
    if (!MainForm->OpenTemplate(excel, QString::fromLatin1(CPlanStatReport::kTemplate))) return;
    CPlanStatReport::exportTo(excel, m_table, m_first, m_last);
}

}  // namespace cks

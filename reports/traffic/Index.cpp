#include "reports/traffic/Index.h"

#include "framework/Periods.h"
#include "widgets/DataGrid.h"
#include "widgets/NullableDateEdit.h"
#include "widgets/ReportPanel.h"
#include "widgets/ReportWindow.h"
#include "widgets/TableModel.h"

#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace cks {
namespace {

// The caption while no report is built or being built.
const QString kCaption = QStringLiteral("Индексация");

// A part of the window: its title over its grid.
QWidget* titled(QLabel* title, CDataGrid* grid) {
    auto* part = new QWidget;
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-weight: bold; padding: 3px"));
    layout->addWidget(title);
    layout->addWidget(grid, 1);
    return part;
}

}  // namespace

TfrmIndex::TfrmIndex(const CWindowContext& context) {
    setWindowTitle(kCaption);
    setOpensMaximized(true);

    // The panel's own inputs are plain date edits: these may be empty, so all
    // controls go in order, the build status after them.
    Panel = new CReportPanel;
    // A day, or the range when the end is set.
    Panel->describePeriod([this] {
        const auto report = configuredReport();
        return shownSpan(report->first == report->last ? CPeriodSpan::Day : CPeriodSpan::Range, report->first,
                         report->last);
    });
    Panel->addTrailing(new QLabel(QStringLiteral("Период с")));
    DBDateTimeEditEh_Start = new CNullableDateEdit;
    DBDateTimeEditEh_Start->setNullableDate(QDate::currentDate());
    Panel->addTrailing(DBDateTimeEditEh_Start);
    Panel->addTrailing(new QLabel(QStringLiteral("по")));
    DBDateTimeEditEh_End = new CNullableDateEdit;
    Panel->addTrailing(DBDateTimeEditEh_End);
    Button_MakeReport = new QPushButton(QStringLiteral("Сформировать"));
    Panel->addTrailing(Button_MakeReport);
    Button_ToExcel = new QPushButton(QStringLiteral("Excel"));
    Panel->addTrailing(Button_ToExcel);
    m_status = new CBuildStatus(Panel, this);
    m_status->setBuildButton(Button_MakeReport);

    Panel3 = new QLabel(QStringLiteral("Автоиндексация входящих телеграмм"));
    DBGridEh_ACIT = new CDataGrid;
    Panel5 = new QLabel(QStringLiteral("Места ручной индексации ЦКС-Ж"));
    DBGridEh_RMIT = new CDataGrid;
    m_manualModel = new CTableModel(this);
    DBGridEh_RMIT->setModel(m_manualModel);
    for (CDataGrid* grid : {DBGridEh_ACIT, DBGridEh_RMIT}) grid->setExportButton(Button_ToExcel);
    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->addWidget(titled(Panel3, DBGridEh_ACIT));
    Splitter1->addWidget(titled(Panel5, DBGridEh_RMIT));
    setWidget(reportLayout(Panel, Splitter1));

    // The build of the upper grid's report reads the lower grid too.
    m_view = new CReportView(context, DBGridEh_ACIT, this);
    m_status->follow(m_view);
    m_view->showLayout(*configuredReport());
    showManual(CIndexReport::gridLayout(CIndexReport::Grid::Manual));
    updateButtons();

    connect(m_view, &CReportView::stateChanged, this, &TfrmIndex::updateButtons);
    connect(m_view, &CReportView::buildEnded, this, [this] {
        if (m_view->isBuilt())
            showManual(m_report->otherGrid());
        else
            setWindowTitle(kCaption);  // a cancelled or failed build names no period
        emit buildEnded();
    });
    connect(m_view, &CReportView::exportEnded, this, &TfrmIndex::exportEnded);
    connect(DBDateTimeEditEh_Start, &QDateEdit::dateChanged, this, &TfrmIndex::DBDateTimeEditEh_EndChange);
    connect(DBDateTimeEditEh_End, &QDateEdit::dateChanged, this, &TfrmIndex::DBDateTimeEditEh_EndChange);
    connect(Button_MakeReport, &QPushButton::clicked, this, &TfrmIndex::Button_MakeReportClick);
    connect(Button_ToExcel, &QPushButton::clicked, this, &TfrmIndex::Button_ToExcelClick);
}

QString TfrmIndex::statusText() const { return m_status->text(); }

std::shared_ptr<CIndexReport> TfrmIndex::configuredReport() const {
    auto report = std::make_shared<CIndexReport>();
    report->first = DBDateTimeEditEh_Start->nullableDate();
    const QDate end = DBDateTimeEditEh_End->nullableDate();
    report->last = end.isValid() ? end : report->first;
    return report;
}

void TfrmIndex::Button_MakeReportClick() {
    if (!DBDateTimeEditEh_Start->nullableDate().isValid()) {
        DBDateTimeEditEh_Start->setNullableDate(QDate::currentDate());
        return;
    }
    if (m_view->isBuilding()) return;
    showManual(CIndexReport::gridLayout(CIndexReport::Grid::Manual));
    m_report = configuredReport();
    setWindowTitle(titleWithPeriod(m_report->title(), Panel->periodText()));
    m_view->build(m_report);
}

// Either date changed: an emptied start is set to today, otherwise the report shown is gone.
void TfrmIndex::DBDateTimeEditEh_EndChange() {
    if (!DBDateTimeEditEh_Start->nullableDate().isValid()) {
        DBDateTimeEditEh_Start->setNullableDate(QDate::currentDate());
        return;
    }
    m_view->showLayout(*configuredReport());
    showManual(CIndexReport::gridLayout(CIndexReport::Grid::Manual));
    setWindowTitle(kCaption);
}

void TfrmIndex::showManual(const CReportTable& table) {
    m_manual = table;
    m_manualModel->setReportTable(table);
    for (int c = 0; c < table.columnCount(); ++c) DBGridEh_RMIT->setFooterAlignment(c, alignmentOf(table.format(c)));
    DBGridEh_RMIT->setFooterTexts(table.footer);
    DBGridEh_RMIT->setColumnWidths(table.widths);
    DBGridEh_RMIT->fitColumnsToContents();
    updateButtons();
}

// A built report is not built again until a date changes; the export needs
// something found, manual places to write and the template.
void TfrmIndex::updateButtons() {
    Button_MakeReport->setEnabled(!m_view->isBuilding() && !m_view->isBuilt());
    Button_ToExcel->setEnabled(m_view->canExport() && !m_report->otherGrid().rows.isEmpty());
}

}  // namespace cks

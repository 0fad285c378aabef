#include "reports/zones/Zonestat.h"

#include "core/Session.h"
#include "export/2excel.h"
#include "export/Templates.h"
#include "reports/BackgroundJob.h"
#include "reports/Periods.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/ReportPanel.h"
#include "widgets/TableModel.h"

#include <QDateEdit>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cks {
namespace {

const QString kFetchError = QStringLiteral("Ошибка выборки данных");

QString seconds(qint64 milliseconds) {
    return QString::number(double(milliseconds) / 1000.0, 'f', milliseconds < 1000 ? 2 : 1) + QStringLiteral(" с");
}

}  // namespace

// The status text of the step a run is at: written by the build's thread, read by the ticker.
struct TfrmZoneStat::CRunStatus {
    mutable QMutex mutex;
    QString text;

    void set(const QString& status) {
        const QMutexLocker lock(&mutex);
        text = status;
    }
    QString get() const {
        const QMutexLocker lock(&mutex);
        return text;
    }
};

TfrmZoneStat::TfrmZoneStat(const CWindowContext& context)
    : m_context(context), m_status(new QLabel), m_cancel(new QPushButton(QStringLiteral("Отмена"))) {
    setWindowTitle(QStringLiteral("Обмен Тарвинской зоны"));
    setOpensMaximized(true);
    TabCaption[ZonesTab] = QStringLiteral("Обмен обслуживаемой зоны");
    TabCaption[DirectionsTab] = QStringLiteral("Обмен направлений обслуживаемой зоны");

    Panel = new CReportPanel;
    Panel->addLabel(QStringLiteral("Статистика обслуживаемой зоны с"));
    FromDate = Panel->addDate(firstDayOfPreviousMonth());
    Panel->addLabel(QStringLiteral("по"));
    ToDate = Panel->addDate(lastDayOfPreviousMonth());
    btnExec = Panel->addButton(QStringLiteral("Сформировать"));
    btnExcel = Panel->addButton(QStringLiteral("Печатать"));
    btnExcel->setEnabled(false);
    m_status->setObjectName(QStringLiteral("BuildStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_cancel->setObjectName(QStringLiteral("CancelBuild"));
    m_cancel->hide();
    Panel->addTrailing(m_status);
    Panel->addTrailing(m_cancel);

    Pages = new QTabWidget;
    const CReportContext session = m_context.session();
    for (int index : {ZonesTab, DirectionsTab}) {
        CTab& tab = m_tabs[index];
        tab.kind = index == ZonesTab ? CZoneStatReport::Tab::Zones : CZoneStatReport::Tab::Directions;
        tab.grid = new CDataGrid;
        tab.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tab.model = new CTableModel(this);
        tab.grid->setModel(tab.model);
        tab.build = new CBackgroundJob(this);
        tab.exporter = new CBackgroundJob(this);
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tab.grid);
        Pages->addTab(page, index == ZonesTab ? QStringLiteral("По зонам") : QStringLiteral("По направлениям"));
        // The titles are there before the first run.
        showTable(index, configuredReport(index)->layout(session));

        connect(tab.build, &CBackgroundJob::succeeded, this, [this, index] { runSucceeded(index); });
        connect(tab.build, &CBackgroundJob::failed, this,
                [this, index](const QString& text, bool lost) { runFailed(index, text, lost); });
        connect(tab.build, &CBackgroundJob::cancelled, this, [this, index] { runCancelled(index); });
        connect(tab.exporter, &CBackgroundJob::succeeded, this, [this, index] { exportFinished(index, QString()); });
        connect(tab.exporter, &CBackgroundJob::failed, this,
                [this, index](const QString& text) { exportFinished(index, text); });
    }
    tabZones = Pages->widget(ZonesTab);
    tabDirects = Pages->widget(DirectionsTab);
    gridZones = m_tabs[ZonesTab].grid;
    gridDirects = m_tabs[DirectionsTab].grid;
    Pages->setCurrentIndex(DirectionsTab);
    setWidget(reportLayout(Panel, Pages));

    m_ticker.setInterval(100);
    connect(&m_ticker, &QTimer::timeout, this, &TfrmZoneStat::tick);
    connect(FromDate, &QDateEdit::dateChanged, this, &TfrmZoneStat::FromDateChange);
    connect(ToDate, &QDateEdit::dateChanged, this, &TfrmZoneStat::ToDateChange);
    connect(btnExec, &QPushButton::clicked, this, &TfrmZoneStat::btnExecClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmZoneStat::btnExcelClick);
    connect(Pages, &QTabWidget::currentChanged, this, &TfrmZoneStat::PagesChange);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmZoneStat::cancelBuild);
}

TfrmZoneStat::~TfrmZoneStat() { frmZoneStat = nullptr; }

int TfrmZoneStat::activeTab() const {
    const int index = Pages->currentIndex();
    return index == DirectionsTab ? DirectionsTab : ZonesTab;
}

bool TfrmZoneStat::isBuilding(int tab) const { return m_tabs[tab].build->running(); }

QString TfrmZoneStat::statusText() const { return m_status->text(); }

std::shared_ptr<CZoneStatReport> TfrmZoneStat::configuredReport(int tab) const {
    auto report = std::make_shared<CZoneStatReport>(m_tabs[tab].kind);
    report->first = FromDate->date();
    report->last = ToDate->date();
    return report;
}

void TfrmZoneStat::FromDateChange() {
    if (FromDate->date() > ToDate->date()) ToDate->setDate(FromDate->date());
}

void TfrmZoneStat::ToDateChange() {
    if (FromDate->date() > ToDate->date()) FromDate->setDate(ToDate->date());
}

void TfrmZoneStat::btnExecClick() {
    if (activeTab() == ZonesTab)
        MakeZoneReport();
    else
        MakeDirectionReport();
}

void TfrmZoneStat::btnExcelClick() {
    if (activeTab() == ZonesTab)
        PrintZones();
    else
        PrintDirections();
}

void TfrmZoneStat::PagesChange() {
    const int index = activeTab();
    const CTab& tab = m_tabs[index];
    setWindowTitle(TabCaption[index]);
    btnExcel->setEnabled(TabReady[index] && !tab.exporter->running());
    btnExec->setEnabled(!isBuilding(index));
    m_cancel->setVisible(isBuilding(index));
    m_status->setText(tab.status);
    m_status->setStyleSheet(tab.problem ? QStringLiteral("color: #b00000") : QString());
}

void TfrmZoneStat::setStatus(int tab, const QString& text, bool problem) {
    m_tabs[tab].status = text;
    m_tabs[tab].problem = problem;
    if (tab == activeTab()) PagesChange();
}

void TfrmZoneStat::showTable(int index, const CReportTable& table) {
    CTab& tab = m_tabs[index];
    tab.model->setReportTable(table);
    tab.grid->setColumnWidths(table.widths);
    tab.grid->fitColumnsToContents();
}

void TfrmZoneStat::makeReport(int index) {
    CTab& tab = m_tabs[index];
    if (tab.build->running()) return;
    tab.pending = configuredReport(index);
    tab.session = m_context.session();
    TabCaption[index] = tab.pending->title();
    TabReady[index] = false;
    // The old result goes at once: a grid never shows a report of another period than its caption.
    tab.built.reset();
    tab.table = tab.pending->layout(tab.session);
    showTable(index, tab.table);

    tab.result = std::make_shared<CReportTable>();
    tab.step = std::make_shared<CRunStatus>();
    const QString logPath = logFolder() + tab.pending->logName();
    tab.build->startWithConnection(
        m_context.connection, m_context.trace,
        [report = tab.pending, result = tab.result, step = tab.step, session = tab.session, logPath,
         trace = m_context.trace](CDbConnection& connection, const std::atomic<bool>& cancel) {
            *result = buildWithLog(*report, connection, session, logPath, &cancel, trace,
                                   [step](const QString& status) { step->set(status); });
        });
    tab.elapsed.start();
    tab.grid->viewport()->setCursor(Qt::BusyCursor);  // the window itself stays usable
    m_ticker.start();
    tick();
    PagesChange();
}

void TfrmZoneStat::tick() {
    for (int index : {ZonesTab, DirectionsTab}) {
        const CTab& tab = m_tabs[index];
        if (!tab.build->running()) continue;
        QString step = tab.step ? tab.step->get() : QString();
        if (step.isEmpty()) step = QStringLiteral("Формирование отчёта");
        setStatus(index, step + QStringLiteral("… ") + seconds(tab.elapsed.elapsed()));
    }
}

void TfrmZoneStat::endRun(int index) {
    m_tabs[index].grid->viewport()->unsetCursor();
    if (!isBuilding(ZonesTab) && !isBuilding(DirectionsTab)) m_ticker.stop();
}

void TfrmZoneStat::cancelBuild() { m_tabs[activeTab()].build->cancel(); }

void TfrmZoneStat::runSucceeded(int index) {
    CTab& tab = m_tabs[index];
    endRun(index);
    tab.table = *tab.result;
    tab.built = tab.pending;
    TabReady[index] = true;
    showTable(index, tab.table);
    if (m_context.connectionState) m_context.connectionState(true, QString());
    if (tab.table.failedSteps.isEmpty()) {
        setStatus(index, QStringLiteral("Сформирован за ") + seconds(tab.elapsed.elapsed()));
    } else {
        // Shown as built, but the counts of a step are missing.
        setStatus(index,
                  QStringLiteral("Не выполнен шаг отчёта (") + QString::number(tab.table.failedSteps.size()) +
                      QStringLiteral("): ") + tab.table.failedSteps.first().error,
                  true);
    }
    PagesChange();
    emit buildEnded();
}

void TfrmZoneStat::runFailed(int index, const QString& text, bool connectionLost) {
    endRun(index);
    setStatus(index, kFetchError, true);
    PagesChange();
    if (m_context.connectionState) m_context.connectionState(!connectionLost, text);
    CMessages::show(this, QMessageBox::Critical, kFetchError, text);
    emit buildEnded();
}

void TfrmZoneStat::runCancelled(int index) {
    endRun(index);
    setStatus(index, QStringLiteral("Отменено"));
    PagesChange();
    emit buildEnded();
}

void TfrmZoneStat::print(int index) {
    CTab& tab = m_tabs[index];
    if (!TabReady[index] || !tab.built || tab.exporter->running()) return;
    setStatus(index, QStringLiteral("Вывод в LibreOffice Calc…"));
    tab.exporter->start([report = tab.built, table = tab.table, session = tab.session] {
        C2Excel excel;
        QString path, cause;
        const CTemplateResult opened =
            openTemplate(excel, session.templateFolder, session.localZone, report->templateName(), &path, &cause);
        if (opened != CTemplateResult::Opened)
            throw CExportError(templateProblem(opened, report->templateName(), path, cause));
        report->exportTo(excel, table, session);
    });
    PagesChange();
}

void TfrmZoneStat::exportFinished(int index, const QString& problem) {
    setStatus(index, problem.isEmpty() ? QStringLiteral("Выведен в LibreOffice Calc") : problem, !problem.isEmpty());
    PagesChange();
    if (!problem.isEmpty()) CMessages::error(this, problem);
    emit exportEnded();
}

}  // namespace cks

#include "widgets/ReportWindow.h"

#include "export/2excel.h"
#include "export/Templates.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/ReportPanel.h"
#include "widgets/TableModel.h"

#include <QLabel>
#include <QPushButton>

#include <atomic>

namespace cks {
namespace {

QString seconds(qint64 milliseconds) {
    // Hundredths for quick builds, so that none reads "0.0 s".
    return QString::number(double(milliseconds) / 1000.0, 'f', milliseconds < 1000 ? 2 : 1) + QStringLiteral(" с");
}

bool templateExists(const CReportContext& session, const QString& name) {
    return !name.isEmpty() && !findTemplate(session.templateFolder, session.localZone, name).isEmpty();
}

// The office takes seconds to start: the first window that may export starts it
// in the background, so that the first export is as quick as the next.
void startOfficeEarly() {
    static std::atomic<bool> started{false};
    if (!officeOptions().startEarly || started.exchange(true)) return;
    CBackgroundJob::runUnattended([] {
        try {
            C2Excel excel;
            excel.Connect();
        } catch (const CExportError&) {
            // The export itself will say what is wrong.
        }
    });
}

}  // namespace

CReportWindow::CReportWindow(const CWindowContext& context, const QString& caption)
    : m_context(context), m_panel(new CReportPanel), m_model(new CTableModel(this)), m_status(new QLabel),
      m_cancel(new QPushButton(QStringLiteral("Отмена"))) {
    setWindowTitle(caption);
    setOpensMaximized(true);
    m_status->setObjectName(QStringLiteral("BuildStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_cancel->setObjectName(QStringLiteral("CancelBuild"));
    m_cancel->hide();
    m_panel->addTrailing(m_status);
    m_panel->addTrailing(m_cancel);
    Grid = new CDataGrid;
    Grid->setModel(m_model);
    setWidget(reportLayout(m_panel, Grid));

    m_ticker.setInterval(100);
    connect(&m_ticker, &QTimer::timeout, this, &CReportWindow::tick);
    connect(m_cancel, &QPushButton::clicked, this, &CReportWindow::cancelBuild);
    connect(&m_build, &CBackgroundJob::succeeded, this, &CReportWindow::buildSucceeded);
    connect(&m_build, &CBackgroundJob::failed, this, &CReportWindow::buildFailed);
    connect(&m_build, &CBackgroundJob::cancelled, this, &CReportWindow::buildCancelled);
    connect(&m_export, &CBackgroundJob::succeeded, this, [this] { exportFinished(QString()); });
    connect(&m_export, &CBackgroundJob::failed, this, [this](const QString& text) { exportFinished(text); });
}

void CReportWindow::setButtons(QPushButton* build, QPushButton* exportButton, bool buildOnce) {
    m_buildButton = build;
    m_exportButton = exportButton;
    m_buildOnce = buildOnce;
    enableExport(false);
    // The titles are there before the first build.
    const std::shared_ptr<CReport> report = configuredReport();
    const CReportContext session = m_context.session();
    showTable(report->layout(session));
    if (templateExists(session, report->templateName())) startOfficeEarly();
}

void CReportWindow::enableExport(bool enabled) {
    if (m_exportButton) m_exportButton->setEnabled(enabled);
}

QString CReportWindow::statusText() const { return m_status->text(); }

void CReportWindow::showStatus(const QString& text, bool problem) {
    m_status->setText(text);
    m_status->setStyleSheet(problem ? QStringLiteral("color: #b00000") : QString());
}

void CReportWindow::showTable(const CReportTable& table) {
    m_model->setReportTable(table);
    for (int c = 0; c < table.columnCount(); ++c) Grid->setFooterAlignment(c, alignmentOf(table.format(c)));
    Grid->setFooterTexts(table.footer);
    Grid->setColumnWidths(table.widths);
    Grid->fitColumnsToContents();
}

void CReportWindow::invalidate() {
    if (m_buildOnce) m_buildButton->setEnabled(true);
    enableExport(false);
    m_built.reset();
    m_table = configuredReport()->layout(m_context.session());
    showTable(m_table);
}

void CReportWindow::startBuild() {
    m_pending = configuredReport();
    m_session = m_context.session();
    setWindowTitle(m_pending->title());
    // The old table goes at once: what the grid shows is never a stale report.
    m_built.reset();
    m_table = m_pending->layout(m_session);
    showTable(m_table);
    enableExport(false);
    m_buildButton->setEnabled(false);

    m_result = std::make_shared<CReportTable>();
    m_build.startWithConnection(
        m_context.connection, m_context.trace,
        [report = m_pending, result = m_result, session = m_session](CDbConnection& connection,
                                                                    const std::atomic<bool>& cancel) {
            *result = report->build(connection, session, &cancel);
        });
    m_elapsed.start();
    tick();
    m_ticker.start();
    m_cancel->show();
    Grid->viewport()->setCursor(Qt::BusyCursor);  // the window itself stays usable
}

void CReportWindow::endBuild(bool rebuildable) {
    m_ticker.stop();
    m_cancel->hide();
    Grid->viewport()->unsetCursor();
    m_buildButton->setEnabled(rebuildable);
}

void CReportWindow::tick() { showStatus(QStringLiteral("Формирование отчёта… ") + seconds(m_elapsed.elapsed())); }

void CReportWindow::cancelBuild() { m_build.cancel(); }

void CReportWindow::buildSucceeded() {
    endBuild(!m_buildOnce);
    m_table = *m_result;
    m_built = m_pending;
    showTable(m_table);
    enableExport(templateExists(m_session, m_built->templateName()));
    if (m_context.connectionState) m_context.connectionState(true, QString());
    if (m_table.failedSteps.isEmpty()) {
        showStatus(QStringLiteral("Сформирован за ") + seconds(m_elapsed.elapsed()));
    } else {
        // The report is shown as built, but some of its counts are missing.
        showStatus(QStringLiteral("Не выполнен шаг отчёта (") + QString::number(m_table.failedSteps.size()) +
                       QStringLiteral("): ") + m_table.failedSteps.first().error,
                   true);
    }
    emit buildEnded();
}

void CReportWindow::buildFailed(const QString& text, bool connectionLost) {
    endBuild(true);
    showStatus(QStringLiteral("Ошибка: ") + text, true);
    if (m_context.connectionState) m_context.connectionState(!connectionLost, text);
    CMessages::error(this, text);
    emit buildEnded();
}

void CReportWindow::buildCancelled() {
    endBuild(true);
    showStatus(QStringLiteral("Отменено"));
    emit buildEnded();
}

void CReportWindow::startExport() {
    if (!m_built || m_export.running()) return;
    enableExport(false);
    showStatus(QStringLiteral("Вывод в LibreOffice Calc…"));
    m_export.start([report = m_built, table = m_table, session = m_session] {
        C2Excel excel;
        QString path, cause;
        const CTemplateResult opened =
            openTemplate(excel, session.templateFolder, session.localZone, report->templateName(), &path, &cause);
        if (opened != CTemplateResult::Opened)
            throw CExportError(templateProblem(opened, report->templateName(), path, cause));
        report->exportTo(excel, table, session);
    });
}

void CReportWindow::exportFinished(const QString& problem) {
    enableExport(m_built != nullptr);
    showStatus(problem.isEmpty() ? QStringLiteral("Выведен в LibreOffice Calc") : problem, !problem.isEmpty());
    if (!problem.isEmpty()) CMessages::error(this, problem);
    emit exportEnded();
}

}  // namespace cks

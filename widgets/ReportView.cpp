/*
 * Builds a report on one background job, shows its table in the grid and exports it on a second
 * job. build() puts up the bare titles and calls launch(), the ticker shows the step and the time,
 * and the job's signals lead to succeeded, failed or cancelled. The job and the view share the
 * result and the step text through shared pointers, the step under a mutex. m_pending becomes
 * m_built on success alone, and the export works on copies of m_built, m_table and m_session. When
 * the reports server is lost, the same pending report may be launched a second time on the
 * primary.
 */
#include "widgets/ReportView.h"

#include "core/ReportServer.h"
#include "export/2excel.h"
#include "export/Templates.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/TableModel.h"

#include <QMutex>

#include <atomic>

namespace cks {
namespace {

// 450 ms reads "0.45 с", 12340 ms reads "12.3 с".
QString seconds(qint64 milliseconds) {
    // Hundredths for quick builds, so that none reads "0.0 s".
    return QString::number(double(milliseconds) / 1000.0, 'f', milliseconds < 1000 ? 2 : 1) + QStringLiteral(" с");
}

// An empty cell or a count of 0 (also written "0.000", in thousands).
bool isNoCount(const QString& cell) {
    bool isNumber = false;
    const double count = cell.trimmed().toDouble(&isNumber);
    return cell.trimmed().isEmpty() || (isNumber && count == 0);
}

bool templateExists(const CReportContext& session, const QString& name) {
    return !name.isEmpty() && !findTemplate(session.templateFolder, session.localZone, name).isEmpty();
}

}  // namespace

// The step a build is at: written by the build's thread, read by the ticker.
struct CReportView::CStep {
    // Guards text, which one thread may replace while the other copies it.
    QMutex mutex;
    QString text;
};

CReportView::CReportView(const CWindowContext& context, CDataGrid* grid, QObject* parent)
    : QObject(parent), m_context(context), m_grid(grid), m_model(new CTableModel(this)) {
    m_grid->setModel(m_model);
    // The default work, until setBuildWork replaces it; launch() copies it, so a replacement
    // counts from the next launch.
    m_work = [](const CReport& report, CDbConnection& connection, const CReportContext& session,
                const std::atomic<bool>* cancel, const std::function<void(const QString&)>& step) {
        return report.build(connection, session, cancel, step);
    };
    m_ticker.setInterval(100);
    connect(&m_ticker, &QTimer::timeout, this, &CReportView::tick);
    connect(&m_build, &CBackgroundJob::succeeded, this, &CReportView::succeeded);
    connect(&m_build, &CBackgroundJob::failed, this, &CReportView::failed);
    connect(&m_build, &CBackgroundJob::cancelled, this, &CReportView::cancelled);
    // Both ends of an export meet in exportFinished, where an empty text stands for success.
    connect(&m_export, &CBackgroundJob::succeeded, this, [this] { exportFinished(QString()); });
    connect(&m_export, &CBackgroundJob::failed, this, [this](const QString& text) { exportFinished(text); });
}

// A build still running is cancelled with its job.
CReportView::~CReportView() = default;

// Looks where the session of the build points, which is also the session the export will use.
bool CReportView::templateFound() const { return m_built && templateExists(m_session, m_built->templateName()); }

bool CReportView::foundNothing() const {
    if (!m_built) return false;
    // Columns of Integer format are taken as the counts. Data rows with "0" and an empty cell
    // there still give true; a single "3" gives false.
    QList<int> counts;
    for (int column = 0; column < m_table.columnCount(); ++column)
        if (m_table.format(column) == CColumnFormat::Integer) counts << column;
    for (qsizetype row = 0; row < m_table.rows.size(); ++row) {
        if (m_table.rowKind(static_cast<int>(row)) != CRowKind::Data) continue;
        if (counts.isEmpty()) return false;
        for (int column : counts)
            if (!isNoCount(m_table.rows[row].value(column))) return false;
    }
    return true;
}

bool CReportView::canExport() const {
    // foundNothing() is false without a built report, so it is templateFound() that rules this
    // case out.
    return !isBuilding() && !isExporting() && templateFound() && !foundNothing();
}

void CReportView::setStatus(const QString& text, bool problem) {
    // Text and problem flag change before the signal, so a slot reads a matching pair; a status
    // set without the flag also clears an earlier problem.
    m_status = statusLine(text);
    m_problem = problem;
    emit stateChanged();
}

void CReportView::showTable(const CReportTable& table) {
    m_model->setReportTable(table);
    for (int c = 0; c < table.columnCount(); ++c) m_grid->setFooterAlignment(c, alignmentOf(table.format(c)));
    m_grid->setFooterTexts(table.footer);
    m_grid->setColumnWidths(table.widths);
    m_grid->fitColumnsToContents();
}

void CReportView::showLayout(const CReport& report) {
    // New inputs: a build of the old ones is of no use any more.
    if (isBuilding()) cancel();
    // A session for the titles alone: m_session stays that of the last build() call, which a
    // second launch may still need.
    const CReportContext session = m_context.session();
    m_built.reset();
    m_status.clear();
    m_problem = false;
    m_table = report.layout(session);
    showTable(m_table);
    emit stateChanged();
}

void CReportView::build(std::shared_ptr<CReport> report) {
    // Report and session are kept in members because reportsServerFailed may launch them again
    // without a new build() call.
    m_pending = std::move(report);
    m_session = m_context.session();
    // With m_built gone, isBuilt() and canExport() are false during the build and stay so if it
    // fails or is cancelled.
    m_built.reset();
    m_table = m_pending->layout(m_session);
    showTable(m_table);
    // The reports server is used when there is one and the primary has not been chosen;
    // launch(true) relies on this check when it dereferences the pointer.
    launch(m_context.reportsServer && !primaryChosen());
}

// Without the callback the answer is no, and the user gets asked.
bool CReportView::primaryChosen() const { return m_context.reportsOnPrimary && m_context.reportsOnPrimary(); }

void CReportView::launch(bool onReportsServer) {
    m_onReportsServer = onReportsServer;
    // A fresh result and step for each run, so that an earlier run still holding its own cannot
    // write into this one's.
    m_result = std::make_shared<CReportTable>();
    m_step = std::make_shared<CStep>();
    // The work captures copies and shared pointers but not the view itself, so on its thread it
    // reads no member of the view, and its report and result live as long as it needs them.
    m_build.startWithConnection(
        onReportsServer ? *m_context.reportsServer : m_context.connection, m_context.trace,
        [work = m_work, report = m_pending, result = m_result, step = m_step, session = m_session](
            CDbConnection& connection, const std::atomic<bool>& cancel) {
            *result = work(*report, connection, session, &cancel, [step](const QString& text) {
                const QMutexLocker lock(&step->mutex);
                step->text = text;
            });
        });
    m_elapsed.start();
    m_grid->viewport()->setCursor(Qt::BusyCursor);  // the window itself stays usable
    m_ticker.start();
    // Shows the build at once instead of after the ticker's first 100 ms.
    tick();
}

void CReportView::tick() {
    QString step;
    if (m_step) {
        // The lock ends with this block, before setStatus: the slots behind stateChanged would
        // otherwise hold up the build's thread at its next step.
        const QMutexLocker lock(&m_step->mutex);
        step = m_step->text;
    }
    if (step.isEmpty()) step = m_buildingCaption.isEmpty() ? QStringLiteral("Формирование отчёта") : m_buildingCaption;
    setStatus(step + QStringLiteral("… ") + seconds(m_elapsed.elapsed()));
}

// The status and buildEnded are left to cancelled(), which runs when the job reports its end.
void CReportView::cancel() { m_build.cancel(); }

// Has to come first in each of the three outcomes: a ticker still running would write the elapsed
// time over the final status, even behind an open message.
void CReportView::endBuild() {
    m_ticker.stop();
    m_grid->viewport()->unsetCursor();
}

QString CReportView::serverNote() const {
    if (!m_context.reportsServer) return {};
    // m_onReportsServer tells of the last launch, so a report that went over to the primary after
    // an outage is marked as such.
    if (!m_onReportsServer) return QStringLiteral("построен по основному серверу");
    return m_context.reportsNote ? m_context.reportsNote() : QString();
}

void CReportView::succeeded() {
    endBuild();
    m_table = *m_result;
    // Set before setStatus, because the slots of stateChanged ask isBuilt(), canExport() and
    // foundNothing().
    m_built = m_pending;
    showTable(m_table);
    // A build on the reports server proves nothing about the primary's connection, so it is not
    // reported.
    if (m_context.connectionState && !m_onReportsServer) m_context.connectionState(true, QString());
    if (m_table.failedSteps.isEmpty()) {
        const QString note = serverNote();
        setStatus(QStringLiteral("Сформирован за ") + seconds(m_elapsed.elapsed()) +
                  (note.isEmpty() ? QString() : QStringLiteral("; ") + note));
    } else {
        // The report is shown as built, but some of its counts are missing.
        setStatus(QStringLiteral("Не выполнен шаг отчёта (") + QString::number(m_table.failedSteps.size()) +
                      QStringLiteral("): ") + m_table.failedSteps.first().error,
                  true);
    }
    emit buildEnded();
}

void CReportView::reportsServerFailed(const QString& serverText) {
    const QString problem = withServerText(
        reportsServerDown(*m_context.reportsServer) + QStringLiteral(", отчёт не построен."), serverText);
    // Nothing runs behind the question: the busy bar and the time stop first.
    setStatus(problem, true);
    // Another window may have been answered for the whole outage meanwhile.
    if (!primaryChosen()) {
        // The values follow the order of the buttons passed to ask() and have to be changed along
        // with it.
        enum { kThisOnce, kWhileDown, kNo };
        const int answer = CMessages::ask(
            qobject_cast<QWidget*>(parent()), QStringLiteral("Сервер отчётов недоступен"),
            problem + QStringLiteral("\n\nПостроить по основному серверу?"),
            {QStringLiteral("&Да"), QStringLiteral("&Строить по основному серверу, пока сервер отчётов недоступен"),
             QStringLiteral("&Нет")});
        if (answer == kNo) {
            // No run follows a refusal, so the end is told here; otherwise the second run tells
            // its own.
            emit buildEnded();
            return;
        }
        if (answer == kWhileDown && m_context.chooseReportsOnPrimary) m_context.chooseReportsOnPrimary();
    }
    // Same report and session, with the time starting anew. m_onReportsServer is now false, so a
    // failure of this run cannot lead back to the question.
    launch(false);
}

void CReportView::failed(const QString& text, bool connectionLost, const QString& serverText) {
    endBuild();
    // Just a lost connection leads to the question; another error on the reports server is shown
    // like one on the primary.
    if (connectionLost && m_onReportsServer) {
        reportsServerFailed(serverText);
        return;
    }
    // With a caption set, the status shows the caption and the error text is left to the message
    // box.
    setStatus(m_failureCaption.isEmpty() ? QStringLiteral("Ошибка: ") + text : m_failureCaption, true);
    // The primary's state: a reports server's failure says nothing about it.
    if (m_context.connectionState && !m_onReportsServer) m_context.connectionState(!connectionLost, text);
    auto* window = qobject_cast<QWidget*>(parent());
    if (m_failureCaption.isEmpty())
        CMessages::error(window, text);
    else
        CMessages::show(window, QMessageBox::Critical, m_failureCaption, text);
    emit buildEnded();
}

void CReportView::cancelled() {
    endBuild();
    setStatus(QStringLiteral("Отменено"));
    emit buildEnded();
}

void CReportView::exportBuilt() {
    if (!m_built || m_export.running()) return;
    setStatus(QStringLiteral("Вывод в LibreOffice Calc…"));
    // The job gets its own table and session and a share in the report, so a new build or new
    // titles meanwhile do not change what is exported.
    m_export.start([report = m_built, table = m_table, session = m_session] {
        C2Excel excel;
        QString path, cause;
        const CTemplateResult opened =
            openTemplate(excel, session.templateFolder, session.localZone, report->templateName(), &path, &cause);
        // The exception ends the work before exportTo, which therefore runs with an opened
        // template.
        if (opened != CTemplateResult::Opened)
            throw CExportError(templateProblem(opened, report->templateName(), path, cause));
        report->exportTo(excel, table, session);
    });
}

void CReportView::exportFinished(const QString& problem) {
    setStatus(problem.isEmpty() ? QStringLiteral("Выведен в LibreOffice Calc") : problem, !problem.isEmpty());
    if (!problem.isEmpty()) CMessages::error(qobject_cast<QWidget*>(parent()), problem);
    emit exportEnded();
}

}  // namespace cks

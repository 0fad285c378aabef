#include "export/Office.h"

#include "core/BackgroundJob.h"
#include "export/OfficeProfiles.h"

#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUrl>

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <QMutex>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSet>

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <mutex>

#include <sys/types.h>
#include <unistd.h>

namespace cks {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

const QString kProgramDir = QStringLiteral("/usr/lib/libreoffice/program");
constexpr int kStartTimeoutMs = 60000;
constexpr int kRetryMs = 100;
// An office that exits at once may have handed the pipe to one already running.
constexpr int kHandOverMs = 3000;
// Connections an office we started may drop while it restarts itself.
constexpr int kAttachAttempts = 3;

// One start at a time per process: a second start while the first office is
// still coming up would only hand its request over and exit.
std::mutex g_startMutex;

// Pipes of offices this process started: only those may be ended when they hang.
QMutex g_startedMutex;
QSet<QString> g_startedPipes;

// Raised at the program's end: a session still waiting for the office gives up.
std::atomic<bool> g_releasing{false};
// Waits before giving up on an office at the program's end.
constexpr int kReleaseTimeoutMs = 5000;

// The office made ready ahead of the first export, on a thread of its own.
struct CPreparation {
    std::mutex mutex;
    std::condition_variable ended;
    bool started = false;
    bool running = false;
    COfficeSession* session = nullptr;  // while attached, so that the end can cut it
};
CPreparation g_preparation;

COfficeOptions& options() {
    static COfficeOptions current;
    return current;
}

// The client's own UNO runtime, made once per process from the installed office.
Reference<css::uno::XComponentContext> localContext() {
    static const Reference<css::uno::XComponentContext> context = [] {
        const QString program = QUrl::fromLocalFile(kProgramDir).toString();
        rtl::Bootstrap::set(rtl::OUString::createFromAscii("URE_INTERNAL_LIB_DIR"), toOUString(program));
        rtl::Bootstrap::set(rtl::OUString::createFromAscii("UNO_TYPES"),
                            toOUString(program + QStringLiteral("/types.rdb ") + program +
                                       QStringLiteral("/types/offapi.rdb")));
        rtl::Bootstrap::set(rtl::OUString::createFromAscii("UNO_SERVICES"), toOUString(program + QStringLiteral("/services.rdb")));
        // The UNO bridge writes to the office's pipe without guarding against a dead reader.
        std::signal(SIGPIPE, SIG_IGN);
        return cppu::defaultBootstrap_InitialComponentContext();
    }();
    return context;
}

QString acceptArgument(const QString& pipeName) {
    return QStringLiteral("--accept=pipe,name=") + pipeName + QStringLiteral(";urp;StarOffice.ComponentContext");
}

// Starts an office listening on the pipe; its process id, 0 when it could not start.
qint64 startOffice(const QString& pipeName) {
    const COfficeOptions& o = options();
    QString soffice = o.soffice;
    if (soffice.isEmpty()) soffice = kProgramDir + QStringLiteral("/soffice");
    if (!QFile::exists(soffice)) return 0;
    QStringList arguments{acceptArgument(pipeName), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                          QStringLiteral("--nolockcheck"), QStringLiteral("--nodefault")};
    if (o.headless) arguments << QStringLiteral("--headless") << QStringLiteral("--invisible");
    arguments << profileArgument(o.profileUrl.isEmpty() ? takePooledProfile(pipeName) : o.profileUrl);
    // The office outlives us: it must not hold our standard streams open, nor our passwords.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* secret : {"CKSSTAT_PASSWORD", "CKSSTAT_EDITOR_PASSWORD"})
        environment.remove(QString::fromLatin1(secret));
    QProcess office;
    office.setProgram(soffice);
    office.setArguments(arguments);
    office.setProcessEnvironment(environment);
    office.setStandardInputFile(QProcess::nullDevice());
    office.setStandardOutputFile(QProcess::nullDevice());
    office.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    return office.startDetached(&pid) ? pid : 0;
}

bool processAlive(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0; }

// Processes started to listen on the pipe (the launcher and the office itself).
QList<pid_t> officeProcesses(const QString& pipeName) {
    return processesWithArgument(acceptArgument(pipeName).toUtf8());
}

void endOffice(const QString& pipeName) {
    for (const pid_t pid : officeProcesses(pipeName)) ::kill(pid, SIGKILL);
}

// Gives the office on the pipe time to quit, then ends it.
void awaitEnd(const QString& pipeName, int timeoutMs) {
    for (int waited = 0; !officeProcesses(pipeName).isEmpty(); waited += kRetryMs) {
        if (waited >= timeoutMs) {
            endOffice(pipeName);
            return;
        }
        QThread::msleep(kRetryMs);
    }
}

// Whether the office shows a workbook the user has not saved (a new one never
// stored, or one changed since): that is the user's work.
bool showsUnsavedWork(const Reference<css::frame::XDesktop2>& desktop) {
    const Reference<css::frame::XFrames> frames = desktop->getFrames();
    for (sal_Int32 i = 0; i < frames->getCount(); ++i) {
        const Reference<css::frame::XFrame> frame(frames->getByIndex(i), UNO_QUERY);
        if (!frame.is()) continue;
        const Reference<css::awt::XWindow2> window(frame->getContainerWindow(), UNO_QUERY);
        const Reference<css::frame::XController> controller = frame->getController();
        if (!window.is() || !window->isVisible() || !controller.is()) continue;
        const Reference<css::frame::XModel> book = controller->getModel();
        const Reference<css::util::XModifiable> changes(book, UNO_QUERY);
        if (book.is() && (book->getURL().isEmpty() || (changes.is() && changes->isModified()))) return true;
    }
    return false;
}

bool startedHere(const QString& pipeName) {
    const QMutexLocker lock(&g_startedMutex);
    return g_startedPipes.contains(pipeName);
}

}  // namespace

rtl::OUString toOUString(const QString& text) {
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()),
                         static_cast<sal_Int32>(text.size()));
}

QString toQString(const rtl::OUString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

rtl::OUString fileUrl(const QString& path) {
    return toOUString(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

css::uno::Sequence<css::beans::PropertyValue> properties(
    std::initializer_list<std::pair<const char*, css::uno::Any>> values) {
    css::uno::Sequence<css::beans::PropertyValue> result(static_cast<sal_Int32>(values.size()));
    css::beans::PropertyValue* p = result.getArray();
    for (const auto& [name, value] : values) {
        p->Name = rtl::OUString::createFromAscii(name);
        p->Value = value;
        ++p;
    }
    return result;
}

CExportError::CExportError(const QString& text)
    : std::runtime_error(text.toStdString()), m_text(text) {}

QString newOfficePipeName() {
    return QStringLiteral("cksstat-%1-%2-%3")
        .arg(::getuid())
        .arg(::getpid())
        .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

void setOfficeOptions(const COfficeOptions& o) { options() = o; }
const COfficeOptions& officeOptions() { return options(); }

CWatchdog::CWatchdog() : m_thread([this] { run(); }) {}

CWatchdog::~CWatchdog() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CWatchdog::arm(int timeoutMs, std::function<void()> onExpiry) {
    {
        const std::lock_guard lock(m_mutex);
        m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        m_onExpiry = std::move(onExpiry);
        m_armed = true;
    }
    m_wake.notify_all();
}

void CWatchdog::disarm() {
    const std::lock_guard lock(m_mutex);
    m_armed = false;
}

bool CWatchdog::expired() const {
    const std::lock_guard lock(m_mutex);
    return m_expired;
}

void CWatchdog::run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (!m_armed) {
            m_wake.wait(lock);
        } else if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed &&
                   std::chrono::steady_clock::now() >= m_deadline) {
            m_armed = false;
            m_expired = true;
            const auto action = m_onExpiry;
            lock.unlock();
            action();
            lock.lock();
        }
    }
}

COfficeSession::COfficeSession(COfficeStart start, int callTimeoutMs)
    : m_pipeName(options().pipeName), m_callTimeoutMs(callTimeoutMs > 0 ? callTimeoutMs : options().callTimeoutMs) {
    try {
        const Reference<css::uno::XComponentContext> local = localContext();
        const Reference<css::connection::XConnector> connector = css::connection::Connector::create(local);
        const rtl::OUString where = toOUString(QStringLiteral("pipe,name=") + m_pipeName);
        const std::lock_guard starting(g_startMutex);
        qint64 office = 0;
        int exitedAt = -1;
        int waited = 0;
        // An office just started may restart itself once (to set up its profile, or
        // after the one before it was killed): a connection made in that moment is
        // dropped, and the set-up goes on with the office that follows.
        for (int attempt = 1;; ++attempt) {
            Reference<css::connection::XConnection> connection;
            for (; !connection.is(); waited += kRetryMs) {
                try {
                    connection = connector->connect(where);
                } catch (const css::connection::NoConnectException&) {
                    if (g_releasing) fail(QStringLiteral("Программа завершается"));
                    if (start == COfficeStart::Never) fail(QStringLiteral("LibreOffice не запущен"));
                    if (!office) {
                        office = startOffice(m_pipeName);
                        if (!office) fail(QStringLiteral("LibreOffice не найден или не запускается"));
                        const QMutexLocker lock(&g_startedMutex);
                        g_startedPipes.insert(m_pipeName);
                    }
                    // The launcher may hand over to an office process of its own: only when
                    // neither is left has the office really gone.
                    if (exitedAt < 0 && !processAlive(office) && officeProcesses(m_pipeName).isEmpty())
                        exitedAt = waited;
                    if (exitedAt >= 0 && waited - exitedAt >= kHandOverMs)
                        fail(QStringLiteral("LibreOffice завершился сразу после запуска"));
                    if (waited >= kStartTimeoutMs) fail(QStringLiteral("LibreOffice не отвечает"));
                    QThread::msleep(kRetryMs);
                }
            }
            m_bridge = css::bridge::BridgeFactory::create(local)->createBridge(
                rtl::OUString(), rtl::OUString::createFromAscii("urp"), connection, nullptr);
            try {
                desktop = call([&] {
                    context.set(m_bridge->getInstance(rtl::OUString::createFromAscii("StarOffice.ComponentContext")),
                                UNO_QUERY_THROW);
                    return css::frame::Desktop::create(context);
                });
                return;
            } catch (const CExportError&) {
                if (!office || attempt >= kAttachAttempts || m_watchdog.expired()) throw;
                m_bridge.clear();
                QThread::msleep(kRetryMs);
                waited += kRetryMs;
            }
        }
    } catch (const css::uno::Exception& e) {
        fail(toQString(e.Message));
    }
}

COfficeSession::~COfficeSession() { disconnect(); }

Reference<css::sheet::XSpreadsheetDocument> COfficeSession::spreadsheetDocument() const {
    return Reference<css::sheet::XSpreadsheetDocument>(document, UNO_QUERY);
}

void COfficeSession::openTemplate(const QString& path) {
    call([&] {
        const auto args = properties({{"AsTemplate", css::uno::Any(true)}, {"Hidden", css::uno::Any(true)}});
        document = desktop->loadComponentFromURL(fileUrl(path), rtl::OUString::createFromAscii("_blank"), 0, args);
    });
}

void COfficeSession::selectSheet(int n) {
    call([&] {
        const Reference<css::container::XIndexAccess> sheets(spreadsheetDocument()->getSheets(),
                                                             UNO_QUERY_THROW);
        sheet.set(sheets->getByIndex(n - 1), UNO_QUERY_THROW);
    });
}

void COfficeSession::closeDocument() {
    if (document.is()) call([&] { Reference<css::util::XCloseable>(document, UNO_QUERY_THROW)->close(true); });
    sheet.clear();
    document.clear();
}

void COfficeSession::disconnect() {
    try {
        sheet.clear();
        document.clear();
        desktop.clear();
        context.clear();
        const Reference<css::lang::XComponent> bridge(m_bridge, UNO_QUERY);
        if (bridge.is()) bridge->dispose();
    } catch (...) {
        // already gone with the office
    }
    m_bridge.clear();
}

void COfficeSession::fail(const QString& text) { throw CExportError(text); }

void COfficeSession::abandon() {
    const css::uno::Reference<css::lang::XComponent> bridge(m_bridge, css::uno::UNO_QUERY);
    if (bridge.is()) bridge->dispose();
}

void COfficeSession::giveUp() {
    abandon();
    // An office of ours that hangs would make every later export wait: end it,
    // and the next export starts a fresh one.
    if (startedHere(m_pipeName)) endOffice(m_pipeName);
}

namespace {

// Starts the office if none answers and has Calc load the template and close it,
// which takes the seconds the first export would otherwise wait.
void prepareOffice(const QString& templatePath) {
    COfficeSession session;
    {
        const std::lock_guard lock(g_preparation.mutex);
        if (g_releasing) return;
        g_preparation.session = &session;
    }
    struct Detach {
        ~Detach() {
            const std::lock_guard lock(g_preparation.mutex);
            g_preparation.session = nullptr;
        }
    } detach;
    session.openTemplate(templatePath);
    session.closeDocument();
}

}  // namespace

void prepareOfficeInBackground(const QString& templatePath) {
    {
        const std::lock_guard lock(g_preparation.mutex);
        if (!options().startEarly || g_preparation.started) return;
        g_preparation.started = g_preparation.running = true;
    }
    CBackgroundJob::runUnattended([templatePath] {
        try {
            prepareOffice(templatePath);
        } catch (const CExportError&) {
            // The export itself will say what is wrong.
        }
        {
            const std::lock_guard lock(g_preparation.mutex);
            g_preparation.running = false;
        }
        g_preparation.ended.notify_all();
    });
}

namespace {

// Ends the office on the pipe unless it shows the user's unsaved work; whether it ended.
bool endUnlessInUse(const QString& pipeName) {
    std::unique_ptr<COfficeSession> session;
    try {
        session = std::make_unique<COfficeSession>(COfficeStart::Never, kReleaseTimeoutMs);
    } catch (const CExportError&) {
        // Gone, still starting or not answering: nothing of the user's can be open in it.
        endOffice(pipeName);
        return true;
    }
    bool inUse = true, quitting = false;
    try {
        session->call([&] {
            inUse = showsUnsavedWork(session->desktop);
            // A book the preparation was still loading may keep it from quitting.
            if (!inUse) quitting = session->desktop->terminate();
        });
    } catch (const CExportError&) {
        quitting = !inUse;  // it went while answering
    }
    session.reset();
    if (inUse) return false;
    if (quitting)
        awaitEnd(pipeName, kReleaseTimeoutMs);
    else
        endOffice(pipeName);
    return true;
}

}  // namespace

void releaseOffice() {
    const QString pipeName = options().pipeName;
    g_releasing = true;
    {
        std::unique_lock lock(g_preparation.mutex);
        if (g_preparation.session) g_preparation.session->abandon();
        const auto ended = [] { return !g_preparation.running; };
        // Still attaching to an office of ours that does not answer: ending it ends the wait.
        if (!g_preparation.ended.wait_for(lock, std::chrono::milliseconds(kReleaseTimeoutMs), ended) &&
            startedHere(pipeName))
            endOffice(pipeName);
        g_preparation.ended.wait(lock, ended);
        g_preparation.started = false;
    }
    g_releasing = false;
    if (!startedHere(pipeName)) return;  // none was started
    // The folder of an office left to the user stays taken while the office runs.
    if (endUnlessInUse(pipeName)) returnPooledProfile(pipeName);
}

void endOfficeNow() {
    const QString pipeName = options().pipeName;
    if (!startedHere(pipeName)) return;
    for (const pid_t pid : officeProcesses(pipeName)) ::kill(pid, SIGTERM);
    awaitEnd(pipeName, kReleaseTimeoutMs);
}

}  // namespace cks

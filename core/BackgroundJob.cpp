/*
 * Runs work on separate threads and reports a job's outcome by signals. launch() shares one State
 * between the job and the thread body: the body writes the outcome there, and finish() reads it
 * once the thread has finished. cancel() detaches that State from m_state, so a result arriving
 * later no longer matches and is dropped. Threads that have not ended are listed in g_threads,
 * which waitForAll() drains.
 */
#include "core/BackgroundJob.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSignalBlocker>
#include <QThread>

#include <stdexcept>

namespace cks {
namespace {

// Threads of jobs that have not ended yet.
QMutex g_threadsMutex;
QList<QThread*> g_threads;

void track(QThread* thread) {
    const QMutexLocker lock(&g_threadsMutex);
    g_threads << thread;
}

void untrack(QThread* thread) {
    const QMutexLocker lock(&g_threadsMutex);
    g_threads.removeOne(thread);
}

// A thread that is deleted once it has ended.
QThread* trackedThread(std::function<void()> body) {
    QThread* thread = QThread::create(std::move(body));
    // The thread object is the receiver, so this runs in the thread that created it and needs that
    // thread's event loop, as deleteLater() does.
    QObject::connect(thread, &QThread::finished, thread, [thread] {
        untrack(thread);
        thread->deleteLater();
    });
    track(thread);
    return thread;
}

// Ends the statement that session `threadId` is running, from a connection of its own.
void killQuery(const CConnectionParams& params, qulonglong threadId) {
    trackedThread([params, threadId] {
        try {
            CDbConnection connection;
            connection.params() = params;
            connection.open();
            connection.execute(QStringLiteral("kill query ") + QString::number(threadId));
        } catch (const CDbError&) {
            // The statement ended by itself, or the server is gone: nothing left to stop.
        }
    })->start();
}

}  // namespace

// Shared by the job and its thread, so it lives until both have let go. The two atomics are used
// from both sides while work runs; the outcome fields are read only after the thread has finished.
struct CBackgroundJob::State {
    CConnectionParams params;
    std::atomic<bool> cancel{false};
    std::atomic<qulonglong> threadId{0};
    enum class Outcome { Done, Failed, Cancelled } outcome = Outcome::Done;
    QString error;
    QString serverText;
    bool connectionLost = false;
};

CBackgroundJob::CBackgroundJob(QObject* parent) : QObject(parent) {}

CBackgroundJob::~CBackgroundJob() {
    if (running()) {
        // Keeps cancelled() from reaching receivers while the job is being destroyed.
        const QSignalBlocker quiet(this);
        cancel();
    }
}

void CBackgroundJob::startWithConnection(const CConnectionParams& params, const TraceSink& trace, DbWork work) {
    launch(params, [params, trace, work = std::move(work)](State& state) {
        CDbConnection connection;
        connection.params() = params;
        connection.setTraceSink(trace);
        connection.open();
        state.threadId = connection.serverThreadId();
        // The id is stored before the flag is tested, while cancel() raises the flag before it
        // reads the id. A cancel that still sees id 0 sends no KILL QUERY, but the work is then
        // skipped here.
        if (!state.cancel) work(connection, state.cancel);
    });
}

void CBackgroundJob::start(Work work) {
    launch({}, [work = std::move(work)](State&) { work(); });
}

void CBackgroundJob::launch(const CConnectionParams& params, std::function<void(State&)> body) {
    if (running()) cancel();
    auto state = std::make_shared<State>();
    state->params = params;
    m_state = state;
    QThread* thread = trackedThread([state, body = std::move(body)] {
        try {
            body(*state);
            if (state->cancel) state->outcome = State::Outcome::Cancelled;
        } catch (const CJobCancelled&) {
            // CJobCancelled derives from std::exception, so it must be caught before the general
            // handler or it would count as a failure.
            state->outcome = State::Outcome::Cancelled;
        } catch (const CDbError& error) {
            state->outcome = state->cancel ? State::Outcome::Cancelled : State::Outcome::Failed;
            state->error = error.text();
            state->serverText = error.serverText();
            state->connectionLost = isServerUnreachable(error);
        } catch (const std::exception& error) {  // an export's error among them: its text is its what()
            state->outcome = State::Outcome::Failed;
            state->error = QString::fromStdString(error.what());
        }
    });
    // The job may be gone when the thread ends: then nobody hears of it.
    connect(thread, &QThread::finished, this, [this, state] { finish(state); });
    thread->start();
}

void CBackgroundJob::finish(const std::shared_ptr<State>& state) {
    if (state != m_state) return;  // cancelled or replaced: a stale result is never shown
    m_state.reset();
    switch (state->outcome) {
    case State::Outcome::Done: emit succeeded(); break;
    case State::Outcome::Failed: emit failed(state->error, state->connectionLost, state->serverText); break;
    // cancel() detaches the State first, so only work that throws CJobCancelled without it gets
    // here.
    case State::Outcome::Cancelled: emit cancelled(); break;
    }
}

void CBackgroundJob::cancel() {
    if (!m_state) return;
    const std::shared_ptr<State> state = std::move(m_state);
    state->cancel = true;
    if (const qulonglong id = state->threadId) killQuery(state->params, id);
    emit cancelled();
}

void CBackgroundJob::runUnattended(const Work& work) { trackedThread(work)->start(); }

bool CBackgroundJob::waitForAll(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    for (;;) {
        QThread* thread = nullptr;
        {
            const QMutexLocker lock(&g_threadsMutex);
            if (g_threads.isEmpty()) return true;
            thread = g_threads.first();
        }
        if (!thread->wait(deadline)) return false;
        // If this thread created the waited one, the finished handler could not run during wait(),
        // so the entry is removed here; a second removal does nothing.
        untrack(thread);
    }
}

}  // namespace cks

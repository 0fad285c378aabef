#pragma once
#include "core/DbConnection.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace cks {

// Thrown by work whose cancel flag was raised: the job ends as cancelled.
class CJobCancelled : public std::runtime_error {
public:
    CJobCancelled() : std::runtime_error("cancelled") {}
};

// Long work (a build, an export) on a thread of its own, so the program never
// freezes. A build gets a connection of its own, opened with the given
// parameters; cancel() stops the server's work with KILL QUERY from another
// connection and reports at once, and whatever the thread still delivers after
// a cancel or after the job is gone is dropped.
class CBackgroundJob : public QObject {
    Q_OBJECT
public:
    using TraceSink = std::function<void(const CTraceEvent&)>;  // called on the job's thread
    using DbWork = std::function<void(CDbConnection& connection, const std::atomic<bool>& cancel)>;
    using Work = std::function<void()>;

    explicit CBackgroundJob(QObject* parent = nullptr);
    ~CBackgroundJob() override;  // cancels a running job

    void startWithConnection(const CConnectionParams& params, const TraceSink& trace, DbWork work);
    void start(Work work);
    void cancel();
    bool running() const { return static_cast<bool>(m_state); }

    // Runs work nobody waits for on a thread of its own (waitForAll still waits for it).
    static void runUnattended(const Work& work);
    // Waits for the threads of all jobs still running (at the end of the program).
    static bool waitForAll(int milliseconds);

signals:
    void succeeded();
    // `connectionLost`: the server could not be reached or went away; `serverText`:
    // the server's own words within `text`.
    void failed(const QString& text, bool connectionLost, const QString& serverText);
    void cancelled();

private:
    struct State;
    void launch(const CConnectionParams& params, std::function<void(State&)> body);
    void finish(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_state;
};

}  // namespace cks

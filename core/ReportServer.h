#pragma once
#include "core/DbConnection.h"
#include "core/Settings.h"

#include <QDateTime>

#include <deque>
#include <map>
#include <optional>

namespace cks {

// Whether report builds read on the reports server: one is set and the primary is
// not chosen for this run (it is when the run names a primary of its own).
bool readsOnReportsServer(const CServerAddress& reports, bool usePrimary);

// The one rule for where reports read. With a reports server they read there as
// the reporting account (`reporting`: the primary's parameters for that account,
// whose password the replica knows); nullopt: on the primary, like everything else.
// Editors, input and everything that writes always keep to the primary.
std::optional<CConnectionParams> reportsServerParams(const CConnectionParams& reporting,
                                                     const CServerAddress& reports, bool usePrimary);

// The server as the status bar names it: its host, or its socket.
QString serverName(const CConnectionParams& params);
// The reports server as messages name it: its host with the port when that is not
// the standard one (a replica often runs beside its primary on another port), or its socket.
QString reportsServerName(const CConnectionParams& params);
// The sentence that begins a message about a reports server that cannot be reached
// or went away, so that nobody takes it for the primary: "Сервер отчётов replica.site не отвечает".
QString reportsServerDown(const CConnectionParams& reports);

// A GTID position of MariaDB ("0-1-100,1-2-7"): the last transaction of each domain.
class CGtidPosition {
public:
    static CGtidPosition parse(const QString& text);
    bool isEmpty() const { return m_sequence.empty(); }
    // Every transaction of `other` is within this position.
    bool covers(const CGtidPosition& other) const;
    bool operator==(const CGtidPosition& other) const { return m_sequence == other.m_sequence; }

private:
    std::map<quint32, quint64> m_sequence;  // domain -> sequence number
};

// One look at the reports server and the primary.
struct CReplicaReading {
    QDateTime time;
    QString replicaError;         // empty: the reports server answered
    bool primaryAnswered = false;
    QString primaryPosition;      // @@gtid_binlog_pos: what the primary has
    QString replicaPosition;      // @@gtid_slave_pos: what the replica has applied
    bool statusReadable = false;  // the account may read SHOW REPLICA STATUS
    bool replicating = false;     // both replication threads run
    std::optional<qint64> secondsBehind;  // Seconds_Behind_Master, when the server knows it
};

// Reads the replica's state with short time-outs; never throws: a reports server
// that does not answer is told in replicaError, a primary that does not answer
// leaves its position empty.
CReplicaReading readReplica(const CConnectionParams& primary, const CConnectionParams& replica);

// What is known of the reports server from the readings so far. How far it lags
// is the larger of the server's own figure (where the account may read it) and
// the time since the primary was first seen with a transaction the replica does
// not have yet; the latter needs no right and holds when replication stopped.
class CReplicaState {
public:
    void take(const CReplicaReading& reading);
    // A change was just saved on the primary: it is pending until the replica has
    // everything the primary has at the next reading.
    void expectChange() { m_expectingChange = true; }

    bool known() const { return m_last.time.isValid(); }
    bool reachable() const { return known() && m_last.replicaError.isEmpty(); }
    QString problem() const { return m_last.replicaError; }
    std::optional<qint64> lagSeconds() const { return m_lag; }
    bool replicationStopped() const { return reachable() && m_last.statusReadable && !m_last.replicating; }
    bool changePending() const { return m_expectingChange || m_pendingChange.has_value(); }
    // The time of the data the replica holds, when it lags a minute or more; invalid otherwise.
    QDateTime dataTime() const;

private:
    struct CSeen {
        QDateTime time;
        CGtidPosition position;
    };

    CReplicaReading m_last;
    std::optional<qint64> m_lag;
    std::deque<CSeen> m_primaryAhead;  // positions of the primary the replica has not reached, oldest first
    bool m_expectingChange = false;
    std::optional<CGtidPosition> m_pendingChange;  // the primary's position after a change saved there
};

// "42 с", "5 мин 3 с", "2 ч 5 мин".
QString durationText(qint64 seconds);
// The state in a few words for the status bar, empty when there is nothing to say:
// "нет связи", "репликация остановлена", "реплика отстаёт на 42 с", or that a change
// saved on the primary has not reached the replica yet.
QString replicaSummary(const CReplicaState& state);
// What a report built on the replica says about its data: their time when the
// replica lags a minute or more, or that a change saved on the primary is not in
// them yet; empty otherwise.
QString replicaDataNote(const CReplicaState& state);

}  // namespace cks

/*
 * Chooses whether reports read from the reports server or the primary, and measures how far that
 * server is behind. readReplica makes one reading over two short connections; CReplicaState::take
 * folds successive readings into a lag and a pending change; replicaSummary and replicaDataNote
 * put that state into words. Readings must reach take in the order they were made, because the lag
 * is counted from the time a primary position was first seen.
 */
#include "core/ReportServer.h"

#include <algorithm>

namespace cks {
namespace {

// A lag under this is the ordinary delay of a busy centre, not worth a word.
constexpr qint64 kLagShownFrom = 5;
// From this on a report says how old the data it read are.
constexpr qint64 kLagDatedFrom = 60;

const QString kChangePending = QStringLiteral("последние изменения ещё не дошли до реплики");

constexpr int kAccessDenied = 1227;  // ER_SPECIFIC_ACCESS_DENIED_ERROR: no SLAVE MONITOR

// A reading answers at once or not at all: nothing may wait on it.
CConnectionParams readingParams(CConnectionParams params) {
    params.connectTimeoutSeconds = 3;
    params.readTimeoutSeconds = 5;
    return params;
}

// First column of the first row, or a null string when there is no row. Errors are left to the
// catch blocks of readReplica.
QString firstValue(CDbConnection& connection, const QString& sql) {
    CQuery query(connection);
    query.setSql(sql);
    query.open();
    return query.next() ? query.text(0) : QString();
}

// SHOW REPLICA STATUS, where the account may read it.
void readReplicationStatus(CDbConnection& connection, CReplicaReading& reading) {
    CQuery status(connection);
    status.setSql(QStringLiteral("show replica status"));
    try {
        status.open();
    } catch (const CDbError& error) {
        // A missing right is no failure: statusReadable stays false, so replicationStopped()
        // claims nothing and the lag rests on the GTID positions. Any other error ends up in
        // replicaError and the server counts as unreachable.
        if (error.code().toInt() == kAccessDenied) return;
        throw;
    }
    // Set before looking for a row: without one, replicating stays false and replicationStopped()
    // turns true.
    reading.statusReadable = true;
    if (!status.next()) return;  // replication is not set up: it does not run
    // A column that is not found gives a null QVariant, which reads below as "not running" and as
    // an unknown lag.
    const auto field = [&status](const QString& name) {
        for (int column = 0; column < status.columnCount(); ++column)
            if (status.columnName(column) == name) return status.value(column);
        return QVariant();
    };
    reading.replicating = field(QStringLiteral("Slave_IO_Running")).toString() == QLatin1String("Yes") &&
                          field(QStringLiteral("Slave_SQL_Running")).toString() == QLatin1String("Yes");
    const QVariant behind = field(QStringLiteral("Seconds_Behind_Master"));
    // A null is left as "unknown"; turning it into 0 would claim that the replica is up to date.
    if (!behind.isNull()) reading.secondsBehind = behind.toLongLong();
}

}  // namespace

bool readsOnReportsServer(const CServerAddress& reports, bool usePrimary) { return reports.isSet() && !usePrimary; }

std::optional<CConnectionParams> reportsServerParams(const CConnectionParams& reporting,
                                                     const CServerAddress& reports, bool usePrimary) {
    if (!readsOnReportsServer(reports, usePrimary)) return std::nullopt;
    // Only the address and TLS fields are replaced; the rest of `reporting`, such as the
    // time-outs, is kept.
    CConnectionParams params = reporting;
    reports.applyTo(params);
    return params;
}

QString serverName(const CConnectionParams& params) { return params.socket.isEmpty() ? params.host : params.socket; }

QString reportsServerName(const CConnectionParams& params) {
    constexpr int kStandardPort = 3306;
    // A socket wins over host and port. With host replica.site, port 3307 gives
    // "replica.site:3307" and port 3306 just "replica.site".
    if (!params.socket.isEmpty() || params.port == kStandardPort) return serverName(params);
    return params.host + QLatin1Char(':') + QString::number(params.port);
}

QString reportsServerDown(const CConnectionParams& reports) {
    return QStringLiteral("Сервер отчётов ") + reportsServerName(reports) + QStringLiteral(" не отвечает");
}

CGtidPosition CGtidPosition::parse(const QString& text) {
    CGtidPosition position;
    // "0-1-100,1-2-7" becomes {0: 100, 1: 7}; the middle number is not kept. Pieces without
    // exactly three fields are skipped, so an empty text gives an empty position.
    for (const QString& gtid : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = gtid.trimmed().split(QLatin1Char('-'));
        if (parts.size() != 3) continue;
        quint64& sequence = position.m_sequence[parts[0].toUInt()];
        // A domain named twice keeps its larger number: "0-1-100,0-2-105" gives {0: 105}.
        sequence = std::max(sequence, parts[2].toULongLong());
    }
    return position;
}

bool CGtidPosition::covers(const CGtidPosition& other) const {
    // {0: 100, 1: 7} covers {0: 90} but not {2: 1}, as it lacks domain 2. An empty `other` is
    // covered by every position, so callers must test isEmpty() where that matters.
    return std::all_of(other.m_sequence.begin(), other.m_sequence.end(), [this](const auto& domain) {
        const auto own = m_sequence.find(domain.first);
        return own != m_sequence.end() && own->second >= domain.second;
    });
}

CReplicaReading readReplica(const CConnectionParams& primary, const CConnectionParams& replica) {
    CReplicaReading reading;
    // Taken before connecting, so that waiting for a time-out below does not shift it.
    reading.time = QDateTime::currentDateTime();
    // The primary first: a replica that has its position afterwards has truly caught up.
    try {
        CDbConnection connection;
        connection.params() = readingParams(primary);
        connection.open();
        reading.primaryPosition = firstValue(connection, QStringLiteral("select @@gtid_binlog_pos"));
        reading.primaryAnswered = true;
    } catch (const CDbError&) {
        // Without the primary's position the lag is the server's own figure, if any.
    }
    try {
        CDbConnection connection;
        connection.params() = readingParams(replica);
        connection.open();
        reading.replicaPosition = firstValue(connection, QStringLiteral("select @@gtid_slave_pos"));
        readReplicationStatus(connection, reading);
    } catch (const CDbError& error) {
        reading.replicaError = error.text();
    }
    return reading;
}

void CReplicaState::take(const CReplicaReading& reading) {
    m_last = reading;
    // The primary's positions count while the replica is away too: it misses them all the same.
    const CGtidPosition primary = CGtidPosition::parse(reading.primaryPosition);
    // A position equal to the last one queued is not added again, so the entry keeps the time it
    // was first seen, from which the lag is counted.
    if (!primary.isEmpty() && (m_primaryAhead.empty() || !(m_primaryAhead.back().position == primary)))
        m_primaryAhead.push_back({reading.time, primary});
    if (!reading.replicaError.isEmpty()) {
        // The lag is unknown while the replica is away, but the queue and the pending change stay,
        // so the next good reading still counts from the old times.
        m_lag.reset();
        return;
    }
    // Positions the replica has reached leave the queue from the front; what then stands first is
    // the oldest one it still lacks.
    const CGtidPosition replica = CGtidPosition::parse(reading.replicaPosition);
    while (!m_primaryAhead.empty() && replica.covers(m_primaryAhead.front().position)) m_primaryAhead.pop_front();

    // Start from the server's own figure. If the front entry was first seen at 12:00:00, this
    // reading is from 12:01:30 and the server says 20, the lag is max(20, 90) = 90. With an empty
    // queue and a known primary position an unknown lag becomes 0; with neither source it stays
    // unknown.
    m_lag = reading.secondsBehind;
    if (!m_primaryAhead.empty())
        m_lag = std::max(m_lag.value_or(0), m_primaryAhead.front().time.secsTo(reading.time));
    else if (!primary.isEmpty())
        m_lag = m_lag.value_or(0);

    // The expectation becomes a fixed position at the first reading that both servers answered;
    // until then changePending() stays true. Later writes on the primary do not prolong the wait.
    if (m_expectingChange && reading.primaryAnswered) {
        m_expectingChange = false;
        // A primary without a binary log has no position to wait for.
        if (!primary.isEmpty()) m_pendingChange = primary;
    }
    if (m_pendingChange && replica.covers(*m_pendingChange)) m_pendingChange.reset();
}

QDateTime CReplicaState::dataTime() const {
    if (!reachable() || !m_lag || *m_lag < kLagDatedFrom) return {};
    // A reading at 12:10:00 with a lag of 90 gives 12:08:30.
    return m_last.time.addSecs(-*m_lag);
}

QString durationText(qint64 seconds) {
    const auto number = [](qint64 value) { return QString::number(value); };
    if (seconds < 60) return number(seconds) + QStringLiteral(" с");
    // 303 gives "5 мин 3 с" and 300 just "5 мин". From an hour on seconds are dropped: 7500 gives
    // "2 ч 5 мин".
    if (seconds < 3600)
        return number(seconds / 60) + QStringLiteral(" мин") +
               (seconds % 60 ? QStringLiteral(" ") + number(seconds % 60) + QStringLiteral(" с") : QString());
    return number(seconds / 3600) + QStringLiteral(" ч ") + number(seconds % 3600 / 60) + QStringLiteral(" мин");
}

QString replicaSummary(const CReplicaState& state) {
    if (!state.known()) return {};
    if (!state.reachable()) return QStringLiteral("нет связи");
    QStringList parts;
    if (state.replicationStopped()) parts << QStringLiteral("репликация остановлена");
    if (state.lagSeconds() && *state.lagSeconds() >= kLagShownFrom)
        parts << QStringLiteral("реплика отстаёт на ") + durationText(*state.lagSeconds());
    if (state.changePending()) parts << kChangePending;
    return parts.join(QStringLiteral(", "));
}

QString replicaDataNote(const CReplicaState& state) {
    QStringList parts;
    // A valid time implies that lagSeconds() holds a value, which the dereference below relies on.
    if (const QDateTime time = state.dataTime(); time.isValid())
        parts << QStringLiteral("данные реплики на ") + time.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) +
                     QStringLiteral(" (отстаёт на ") + durationText(*state.lagSeconds()) + QLatin1Char(')');
    if (state.reachable() && state.changePending()) parts << kChangePending;
    return parts.join(QStringLiteral("; "));
}

}  // namespace cks

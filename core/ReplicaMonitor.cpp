#include "core/ReplicaMonitor.h"

namespace cks {

CReplicaMonitor::CReplicaMonitor(const CConnectionParams& primary, const CConnectionParams& replica, QObject* parent)
    : QObject(parent), m_primary(primary), m_replica(replica) {
    m_timer.setInterval(5000);
    connect(&m_timer, &QTimer::timeout, this, &CReplicaMonitor::checkNow);
    connect(&m_reading, &CBackgroundJob::succeeded, this, &CReplicaMonitor::readingEnded);
    m_timer.start();
    checkNow();
}

void CReplicaMonitor::checkNow() {
    if (m_reading.running()) {
        m_again = true;
        return;
    }
    // A reading that began before the change was saved may not see it on the primary.
    if (m_changeSaved) {
        m_changeSaved = false;
        m_state.expectChange();
        emit changed();
    }
    ++m_readingsStarted;
    m_result = std::make_shared<CReplicaReading>();
    m_reading.start([result = m_result, primary = m_primary, replica = m_replica] {
        *result = readReplica(primary, replica);
    });
}

void CReplicaMonitor::expectChange() {
    m_changeSaved = true;
    checkNow();
}

void CReplicaMonitor::useThePrimaryUntilBack() {
    // A reading already running may have reached the server before it went.
    m_primaryFromReading = m_readingsStarted + 1;
    emit changed();
}

void CReplicaMonitor::readingEnded() {
    m_state.take(*m_result);
    if (usesThePrimary() && m_readingsStarted >= m_primaryFromReading && m_state.reachable()) m_primaryFromReading = 0;
    emit changed();
    if (m_again) {
        m_again = false;
        checkNow();
    }
}

}  // namespace cks

#pragma once
#include "core/BackgroundJob.h"
#include "core/ReportServer.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace cks {

// Watches the reports server off the GUI thread: a reading every few seconds with
// short time-outs, so that a server that is down never holds the program up.
class CReplicaMonitor : public QObject {
    Q_OBJECT
public:
    CReplicaMonitor(const CConnectionParams& primary, const CConnectionParams& replica, QObject* parent = nullptr);

    const CConnectionParams& replica() const { return m_replica; }
    const CReplicaState& state() const { return m_state; }
    void setInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    void checkNow();
    // A change was just saved on the primary: it is pending until the replica has it.
    void expectChange();
    // The user chose to build reports on the primary while the reports server is
    // down: that holds until a reading begun afterwards finds the server answering.
    void useThePrimaryUntilBack();
    bool usesThePrimary() const { return m_primaryFromReading > 0; }

signals:
    void changed();

private:
    void readingEnded();

    CConnectionParams m_primary;
    CConnectionParams m_replica;
    CReplicaState m_state;
    CBackgroundJob m_reading;
    QTimer m_timer;
    std::shared_ptr<CReplicaReading> m_result;
    bool m_again = false;           // asked for while a reading ran
    bool m_changeSaved = false;     // to be expected from the next reading on
    quint64 m_readingsStarted = 0;
    quint64 m_primaryFromReading = 0;  // the first reading that may end the primary's turn; 0: none
};

}  // namespace cks

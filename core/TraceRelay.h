#pragma once
#include "core/DbConnection.h"

#include <QMutex>
#include <QObject>

#include <functional>

namespace cks {

// Hands trace events from the threads of background builds to a receiver on its
// own thread. The receiver detaches before it goes; later events are dropped.
class CTraceRelay {
public:
    CTraceRelay(QObject* receiver, std::function<void(const CTraceEvent&)> sink);
    void post(const CTraceEvent& event);  // any thread
    void detach();

private:
    QMutex m_mutex;
    QObject* m_receiver;
    std::function<void(const CTraceEvent&)> m_sink;
};

}  // namespace cks

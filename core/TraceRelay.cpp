/*
 * Queues each event with its own copy of the sink, so delivery does not touch the relay.
 */
#include "core/TraceRelay.h"

namespace cks {

CTraceRelay::CTraceRelay(QObject* receiver, std::function<void(const CTraceEvent&)> sink)
    : m_receiver(receiver), m_sink(std::move(sink)) {}

void CTraceRelay::post(const CTraceEvent& event) {
    // Held while queueing, so detach() cannot return midway through a post.
    const QMutexLocker lock(&m_mutex);
    if (!m_receiver) return;
    QMetaObject::invokeMethod(m_receiver, [sink = m_sink, event] { sink(event); }, Qt::QueuedConnection);
}

void CTraceRelay::detach() {
    const QMutexLocker lock(&m_mutex);
    m_receiver = nullptr;
}

}  // namespace cks

/*
 * Passes traffic between each program connection and a server connection of its own, and breaks a
 * session at an armed statement. The public object belongs to the test, while the worker and its
 * sockets run on a separate thread. What the program sends is gathered into whole packets in
 * pass(), checked by isArmedStatement() and written on; answers go back unparsed. A match either
 * cuts at once or marks the session, whose next answer then triggers the cut. One cutAt() gives at
 * most one cut.
 */
#include "tests/support/CuttingRelay.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>

// Lives on the relay's thread: the program's statements block the test's own.
class CCuttingRelay::CWorker : public QObject {
public:
    explicit CWorker(int serverPort) : m_serverPort(serverPort) {}

    void listen() {
        if (!m_listener) {
            // Created here and not in the constructor, which runs on the test's thread: the
            // listener must belong to the thread that serves it.
            m_listener = new QTcpServer(this);
            connect(m_listener, &QTcpServer::newConnection, this, &CWorker::accept);
        }
        // The port is 0 the first time, so the system picks a free one; later calls listen on that
        // same port again.
        if (!m_listener->listen(QHostAddress::LocalHost, m_port)) qFatal("the relay cannot listen");
        m_port = m_listener->serverPort();
    }
    int port() const { return m_port; }
    void arm(const QString& statement, Cut cut, bool shutAfter) {
        const QMutexLocker lock(&m_mutex);
        m_statement = statement.toUtf8();
        m_cut = cut;
        m_shutAfter = shutAfter;
        // Arms the relay anew, even after an earlier statement has matched.
        m_hasCut = false;
    }
    bool hasCut() const { return m_hasCut; }

private:
    struct CSession {
        QTcpSocket* program;
        QTcpSocket* server;
        QByteArray fromProgram;
        bool cutOnAnswer = false;
    };

    void accept() {
        while (QTcpSocket* program = m_listener->nextPendingConnection()) {
            // The server socket is a child of the program's socket, so deleting the latter frees
            // both.
            auto session = std::make_shared<CSession>(CSession{program, new QTcpSocket(program)});
            connect(program, &QTcpSocket::readyRead, this, [this, session] {
                session->fromProgram += session->program->readAll();
                pass(*session);
            });
            // Sends on what the program wrote before the server connection was up; until then
            // pass() leaves it in the buffer.
            connect(session->server, &QTcpSocket::connected, this, [this, session] { pass(*session); });
            connect(session->server, &QTcpSocket::readyRead, this, [this, session] {
                const QByteArray answer = session->server->readAll();
                // The answer is dropped, so the server has dealt with the statement while the
                // program sees just a lost connection.
                if (session->cutOnAnswer)
                    cut(*session);
                else
                    session->program->write(answer);
            });
            connect(session->server, &QTcpSocket::disconnected, program, &QTcpSocket::disconnectFromHost);
            connect(program, &QTcpSocket::disconnected, this, [session] {
                session->server->disconnectFromHost();
                session->program->deleteLater();
            });
            session->server->connectToHost(QHostAddress::LocalHost, m_serverPort);
        }
    }

    // Whole packets of the client protocol go on: a 3-byte length, a sequence number,
    // then for a plain query its command byte (3) and the statement.
    void pass(CSession& session) {
        if (session.server->state() != QAbstractSocket::ConnectedState) return;
        while (session.fromProgram.size() >= 4) {
            const auto* header = reinterpret_cast<const uchar*>(session.fromProgram.constData());
            // The length is little-endian and leaves out the 4 header bytes: 05 01 00 means 261,
            // so the packet takes 265 bytes.
            const qsizetype size = 4 + (header[0] | header[1] << 8 | header[2] << 16);
            if (session.fromProgram.size() < size) return;
            const QByteArray packet = session.fromProgram.left(size);
            session.fromProgram.remove(0, size);
            if (isArmedStatement(packet)) {
                if (m_cut == Cut::BeforeTheServer) {
                    cut(session);
                    return;
                }
                session.cutOnAnswer = true;
            }
            session.server->write(packet);
        }
    }

    bool isArmedStatement(const QByteArray& packet) {
        constexpr char kQuery = 3;
        const QMutexLocker lock(&m_mutex);
        if (m_hasCut || m_statement.isEmpty() || packet.size() < 5 || packet[4] != kQuery ||
            packet.mid(5).compare(m_statement, Qt::CaseInsensitive) != 0)
            return false;
        // Set at the match, so with AfterTheServerAnswered it is true before the cut itself.
        m_hasCut = true;
        return true;
    }

    void cut(CSession& session) {
        session.server->abort();
        session.program->abort();
        session.program->deleteLater();
        if (m_shutAfter) m_listener->close();
    }

    const int m_serverPort;
    int m_port = 0;
    QTcpServer* m_listener = nullptr;
    QMutex m_mutex;
    QByteArray m_statement;
    Cut m_cut = Cut::BeforeTheServer;
    bool m_shutAfter = false;
    std::atomic<bool> m_hasCut = false;
};

CCuttingRelay::CCuttingRelay(int serverPort)
    : m_thread(std::make_unique<QThread>()), m_worker(new CWorker(serverPort)) {
    m_worker->moveToThread(m_thread.get());
    // The worker has no parent, as moveToThread() requires, so it is deleted when its thread
    // finishes.
    QObject::connect(m_thread.get(), &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
    open();
}

CCuttingRelay::~CCuttingRelay() {
    m_thread->quit();
    m_thread->wait();
}

int CCuttingRelay::port() const { return m_worker->port(); }

void CCuttingRelay::cutAt(const QString& statement, Cut cut, bool shutAfter) {
    m_worker->arm(statement, cut, shutAfter);
}

bool CCuttingRelay::hasCut() const { return m_worker->hasCut(); }

void CCuttingRelay::open() {
    // Blocks until the relay listens, so port() is valid once the constructor returns. Calling
    // this from the relay's own thread would deadlock.
    QMetaObject::invokeMethod(m_worker, [this] { m_worker->listen(); }, Qt::BlockingQueuedConnection);
}

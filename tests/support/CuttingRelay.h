#pragma once
#include <QString>

#include <memory>

class QThread;

// A TCP relay between the program and a server that cuts a session at a chosen
// statement, as a failing network does: before the statement reaches the server, or
// once the server has answered it and before the answer reaches the program. After a
// cut it may stay shut (new connections refused, the server seemingly away) until opened.
class CCuttingRelay {
public:
    enum class Cut { BeforeTheServer, AfterTheServerAnswered };

    explicit CCuttingRelay(int serverPort);
    ~CCuttingRelay();
    CCuttingRelay(const CCuttingRelay&) = delete;
    CCuttingRelay& operator=(const CCuttingRelay&) = delete;

    int port() const;
    // The next session to send exactly `statement` (a plain query) is cut there.
    void cutAt(const QString& statement, Cut cut, bool shutAfter);
    bool hasCut() const;
    // Takes connections again after a cut that shut it.
    void open();

private:
    class CWorker;
    std::unique_ptr<QThread> m_thread;
    CWorker* m_worker;
};

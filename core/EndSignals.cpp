#include "core/EndSignals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace cks {
namespace {

// The handler only writes the signal's number here: the rest is not safe in a handler.
int g_wakeUp[2] = {-1, -1};
std::atomic<bool> g_signalled{false};

void onSignal(int signal) {
    if (g_signalled.exchange(true)) return;
    const int savedErrno = errno;
    const auto number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_wakeUp[1], &number, 1);
    errno = savedErrno;
}

}  // namespace

void catchEndSignals(std::function<void(int signal)> action) {
    if (::pipe2(g_wakeUp, O_CLOEXEC) != 0) return;  // no pipe left: the signals keep their usual effect
    std::thread([action = std::move(action)] {
        unsigned char number = 0;
        while (::read(g_wakeUp[0], &number, 1) < 0 && errno == EINTR) {
        }
        action(number);
    }).detach();
    struct sigaction handler {};
    handler.sa_handler = onSignal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &handler, nullptr);
    }
}

bool endingOnSignal() { return g_signalled; }

}  // namespace cks

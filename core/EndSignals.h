#pragma once
#include <functional>

namespace cks {

// A logout or `kill` (SIGTERM), Ctrl+C (SIGINT) and a closed terminal (SIGHUP) no
// longer end the process on the spot: the first of them runs `action` on a thread
// of its own, so that the program can end what it started; later ones are ignored.
// A signal ignored at the start (nohup) stays ignored.
void catchEndSignals(std::function<void(int signal)> action);
// Whether such a signal came: nobody may be there to answer a question.
bool endingOnSignal();

}  // namespace cks

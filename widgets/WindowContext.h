#pragma once
#include "core/DbConnection.h"
#include "framework/Report.h"

#include <functional>

namespace cks {

// What a window gets from the program instead of reaching into the main window:
// where to connect, the session's values of the moment, and where to report.
struct CWindowContext {
    CConnectionParams connection;  // each build opens a connection of its own with these
    bool editorMode = false;       // "-E": the connection is the editor account's
    std::function<CReportContext()> session;
    std::function<void(const CTraceEvent&)> trace;  // may be called on any thread
    // The state of the server as the last build found it (GUI thread).
    std::function<void(bool connected, const QString& text)> connectionState;
    // The own-zone directory was changed: the session reads it again (GUI thread).
    std::function<void()> ownZonesChanged;
};

}  // namespace cks

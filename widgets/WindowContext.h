#pragma once
#include "core/DbConnection.h"
#include "framework/Report.h"

#include <functional>
#include <optional>

namespace cks {

// What a window gets from the program instead of reaching into the main window:
// where to connect, the session's values of the moment, and where to report.
struct CWindowContext {
    CConnectionParams connection;  // the primary: editors, input and lists connect with these
    bool editorMode = false;       // "-E": the connection is the editor account's
    // Each build opens a connection of its own: on the reports server when one is
    // set (core/ReportServer.h decides), else with `connection`.
    std::optional<CConnectionParams> reportsServer;
    // What a build on the reports server says about its data (their time when the
    // replica lags, changes not there yet); empty: nothing (GUI thread).
    std::function<QString()> reportsNote;
    // Whether builds read on the primary for now, as the user chose while the
    // reports server is down, and that choice (GUI thread).
    std::function<bool()> reportsOnPrimary;
    std::function<void()> chooseReportsOnPrimary;
    // A change was committed on the primary (GUI thread).
    std::function<void()> primaryChanged;
    std::function<CReportContext()> session;
    std::function<void(const CTraceEvent&)> trace;  // may be called on any thread
    // The state of the server as the last build found it (GUI thread).
    std::function<void(bool connected, const QString& text)> connectionState;
    // The own-zone directory was changed: the session reads it again (GUI thread).
    std::function<void()> ownZonesChanged;
};

}  // namespace cks

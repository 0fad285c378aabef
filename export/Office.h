#pragma once
// The UNO side of the spreadsheet export; only the export's own sources include this.
#include "export/2excel.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <utility>

namespace cks {

namespace css = com::sun::star;

rtl::OUString toOUString(const QString& text);
QString toQString(const rtl::OUString& text);
rtl::OUString fileUrl(const QString& path);
css::uno::Sequence<css::beans::PropertyValue> properties(
    std::initializer_list<std::pair<const char*, css::uno::Any>> values);

// Gives up on a call that does not return in time by running the expiry action
// (which cuts the connection, so the blocked call throws).
class CWatchdog {
public:
    CWatchdog();
    ~CWatchdog();
    void arm(int timeoutMs, std::function<void()> onExpiry);
    void disarm();
    bool expired() const;

private:
    void run();
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_deadline;
    std::function<void()> m_onExpiry;
    bool m_armed = false;
    bool m_expired = false;
    bool m_stop = false;
    std::thread m_thread;
};

// Whether a session starts the office when none answers on the pipe.
enum class COfficeStart { IfNone, Never };

// One connection to the office and the workbook opened through it.
class COfficeSession {
public:
    // Connects, starting the office when none answers (unless told never to); throws.
    // Each call may take `callTimeoutMs` (0: the options' timeout).
    explicit COfficeSession(COfficeStart start = COfficeStart::IfNone, int callTimeoutMs = 0);
    ~COfficeSession();

    // Runs UNO calls under the watchdog, turning every UNO failure into CExportError.
    template <class F>
    auto call(F&& f) -> decltype(f());

    css::uno::Reference<css::uno::XComponentContext> context;  // the office's own
    css::uno::Reference<css::frame::XDesktop2> desktop;
    css::uno::Reference<css::lang::XComponent> document;
    css::uno::Reference<css::sheet::XSpreadsheet> sheet;

    css::uno::Reference<css::sheet::XSpreadsheetDocument> spreadsheetDocument() const;
    // Opens the template as a new untitled document, hidden until shown.
    void openTemplate(const QString& path);
    void selectSheet(int n);  // counted from 1
    void closeDocument();
    void disconnect();
    // From another thread: cuts the connection, so that a call under way throws.
    void abandon();

private:
    [[noreturn]] void fail(const QString& text);
    void giveUp();  // on the watchdog's thread, when a call takes too long
    css::uno::Reference<css::bridge::XBridge> m_bridge;
    QString m_pipeName;
    int m_callTimeoutMs;
    CWatchdog m_watchdog;
};

}  // namespace cks

#include "export/Office.inl"

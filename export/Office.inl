#pragma once
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/uno/Exception.hpp>

namespace cks {

template <class F>
auto COfficeSession::call(F&& f) -> decltype(f()) {
    struct Disarm {
        CWatchdog& dog;
        ~Disarm() { dog.disarm(); }
    };
    m_watchdog.arm(m_callTimeoutMs, [this] { giveUp(); });
    Disarm disarm{m_watchdog};
    try {
        return f();
    } catch (const css::lang::DisposedException&) {
        fail(m_watchdog.expired() ? QStringLiteral("LibreOffice Calc не отвечает")
                                  : QStringLiteral("Связь с LibreOffice Calc потеряна"));
    } catch (const css::uno::Exception& e) {
        fail(m_watchdog.expired() ? QStringLiteral("LibreOffice Calc не отвечает") : toQString(e.Message));
    }
}

}  // namespace cks

#pragma once
// Installs a fake in a process-wide slot for as long as the installer lives and undoes the
// installation on every exit, so that nothing a test installs outlives it.
//
// @code
//   ScopedInstance<dtpPageFactory> factory(&fakeFactory);   // the slot's previous occupant returns
//   ScopedInstance<dtpVersionInterface> versions(dtpVersionClient::install);   // a service's own
//   ScopedSetting sleeper(SoapRetryCounter::setSleeper, recordPause);  // the setter's empty value
//                                                                       // (the default) returns
// @endcode

#include <cstddef>
#include <type_traits>
#include <utility>

// A slot with getInstance() and setInstance(): the fake now, the previous occupant afterwards.
template <class Interface>
class [[nodiscard]] ScopedInstance {
public:
    explicit ScopedInstance(Interface* installed) : fPrevious(Interface::getInstance()) {
        Interface::setInstance(installed);
    }
    // Empties the slot.
    explicit ScopedInstance(std::nullptr_t) : ScopedInstance(static_cast<Interface*>(nullptr)) {}
    // A service's own install function fills the slot.
    explicit ScopedInstance(void (*install)()) : fPrevious(Interface::getInstance()) { install(); }
    ~ScopedInstance() { Interface::setInstance(fPrevious); }
    ScopedInstance(const ScopedInstance&) = delete;
    ScopedInstance& operator=(const ScopedInstance&) = delete;

private:
    Interface* fPrevious;
};

// A slot with only a setter, whose empty value installs the default: the value now, the default
// afterwards.
template <class Value>
class [[nodiscard]] ScopedSetting {
public:
    using Setter = void (*)(Value);
    template <class Installed>
    ScopedSetting(Setter set, Installed&& installed) : fSet(set) {
        fSet(std::decay_t<Value>(std::forward<Installed>(installed)));
    }
    ~ScopedSetting() { fSet(std::decay_t<Value>()); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    Setter fSet;
};

template <class Value, class Installed>
ScopedSetting(void (*)(Value), Installed&&) -> ScopedSetting<Value>;

#pragma once
// The process-wide implementation of an abstract interface that a later layer provides: the
// host side or a service layer installs it at start-up, tests install fakes. Until one is
// installed getInstance() is null, and callers give up with a logged assertion.
//
//     class dtpPageFactory : public dtpInstalledInstance<dtpPageFactory> { ... };

template <class Interface>
class dtpInstalledInstance {
public:
    static Interface* getInstance() { return sInstance; }
    // Not owned; null uninstalls.
    static void setInstance(Interface* instance) { sInstance = instance; }

private:
    static inline Interface* sInstance = nullptr;
};

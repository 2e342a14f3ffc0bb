#pragma once
// A subject of the observer pattern: it knows the observers attached to it and tells each of
// them when something changed. Observers attach and detach themselves (Observer::attach).

#include <set>

class Observer;

class Subject {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    // Detaches the observers still attached, so that none keeps a pointer to a dead subject.
    virtual ~Subject();

    // Calls update on every attached observer, in address order. An observer detached (or
    // destroyed) by an earlier one's update is skipped; one attached meanwhile waits for the
    // next notification.
    void notify();

    const std::set<Observer*>& getObservers() const { return observers; }

private:
    friend class Observer;
    std::set<Observer*> observers;
};

#pragma once
// An observer of the observer pattern: it knows the subjects it is attached to and leaves them
// all when it is destroyed. Concrete observers attach in their constructors and tell their
// subjects apart in update by address.

#include <set>

class Subject;

class Observer {
public:
    Observer() = default;
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
    virtual ~Observer();

    virtual void update(Subject* subject) = 0;

    // Both are idempotent and keep the two sides in step; a null subject is ignored.
    void attach(Subject* subject);
    void detach(Subject* subject);

    const std::set<Subject*>& getSubjects() const { return subjects; }

private:
    std::set<Subject*> subjects;
};

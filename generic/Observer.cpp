// Observers attach to subjects and leave all of them when destroyed.
#include "Observer.h"

#include "Subject.h"

Observer::~Observer() {
    for (Subject* subject : subjects) subject->observers.erase(this);
}

void Observer::attach(Subject* subject) {
    if (!subject || !subjects.insert(subject).second) return;
    subject->observers.insert(this);
}

void Observer::detach(Subject* subject) {
    if (!subjects.erase(subject)) return;
    subject->observers.erase(this);
}

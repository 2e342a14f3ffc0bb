// Subjects tell their attached observers of a change, safe against detaching while notifying.
#include "Subject.h"

#include "Observer.h"

#include <vector>

Subject::~Subject() {
    while (!observers.empty()) (*observers.begin())->detach(this);
}

void Subject::notify() {
    const std::vector<Observer*> snapshot(observers.begin(), observers.end());
    for (Observer* observer : snapshot) {
        if (observers.count(observer)) observer->update(this);
    }
}

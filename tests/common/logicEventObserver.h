#pragma once
// An observer of the logic events for tests: attached while it lives, it hands every event to a
// function, which reads and sets the event's values.

#include "Observer.h"
#include "dtpVORNLogicEvent.h"

#include <functional>
#include <string>
#include <vector>

class LogicEventObserver : public Observer {
public:
    using Reaction = std::function<void(dtpVORNLogicEvent&)>;

    explicit LogicEventObserver(Reaction reaction = {}) : fReaction(std::move(reaction)) {
        attach(&dtpVORNLogicEvent::getInstance());
    }

    void update(Subject*) override {
        dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
        names.push_back(events.getValue(u"event"));
        if (fReaction) fReaction(events);
    }

    // The names of the events seen, in order.
    std::vector<std::u16string> names;

private:
    Reaction fReaction;
};

#pragma once
// The logic events that placement raises (beforeMount, afterMount, completedMountItems, ...):
// one record per event with the payload the observers may read and change, handed to the
// installed event sink for the duration of the event. Without a sink nothing is raised.

#include "dtpInstalledInstance.h"

#include <string>
#include <vector>

class dtpDocument;
class dtpPageItem;
class dtpPlaceData;
class dtpPlaceHandler;
class dtpTemplateItem;

struct dtpPlaceEvent {
    std::u16string name;
    dtpDocument* document = nullptr;
    dtpPlaceData* request = nullptr;
    dtpPlaceHandler* handler = nullptr;
    // The template items the event is about (completed, relocated, adjusted), in flow order.
    const std::vector<dtpTemplateItem*>* items = nullptr;
    // The candidate of a layout pickup, with the handler's answer that an observer may change.
    dtpPageItem* item = nullptr;
    bool add = false;
    // Set by an observer of an adjust event to have the adjust run again.
    bool retrigger = false;
};

class dtpPlaceEventSink : public dtpInstalledInstance<dtpPlaceEventSink> {
public:
    virtual ~dtpPlaceEventSink() = default;
    virtual void raise(dtpPlaceEvent& event) = 0;
};

// Raises the event through the installed sink; the event keeps what the observers changed.
inline void dtpRaisePlaceEvent(dtpPlaceEvent& event) {
    if (dtpPlaceEventSink* sink = dtpPlaceEventSink::getInstance())
        sink->raise(event);
}

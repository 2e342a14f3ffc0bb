#pragma once
// The host side of a group (also of a button's or a multi-state object's group part): its own
// lock and the follow-up an update of it may need. Each implementation is bound to one host
// item; deleting it leaves the item alone.

#include "dtpBaseClass.h"

#include <memory>

class dtpPageItem;
class dtpPageItemIDData;

class dtpPageItemGroupHelper : public dtpBaseClass {
public:
    // Binds the helper to the item the identity names.
    virtual void setPageItemIDData(const dtpPageItemIDData& id) = 0;
    // What the document's update walk runs after the group; null when nothing.
    virtual std::unique_ptr<dtpPageItem> createUpdateFollowUp() = 0;
    // Locks or unlocks the group itself on the host.
    virtual void setLocked(bool locked) = 0;
    virtual bool isLocked() = 0;
};

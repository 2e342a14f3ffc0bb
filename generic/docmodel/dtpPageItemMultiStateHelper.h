#pragma once
// The host side of a multi-state object: its detail state (the state whose items are detail
// views) and copying another object's detail state into it. Each implementation is bound to one
// host item; deleting it leaves the item alone.

#include "dtpBaseClass.h"

class dtpPageItemIDData;

class dtpPageItemMultiStateHelper : public dtpBaseClass {
public:
    virtual void setPageItemIDData(const dtpPageItemIDData& id) = 0;
    // The object has a state whose items are detail views; what the object shows stays.
    virtual bool hasDetailState() = 0;
    // Adds a copy of the other object's detail state as a new state and makes it the active one.
    virtual void addDetailViewFrom(dtpPageItemMultiStateHelper& other) = 0;
};

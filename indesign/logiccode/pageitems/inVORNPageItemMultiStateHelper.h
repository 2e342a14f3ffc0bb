#pragma once
// The multi-state helper on the host: finds the state that holds a multi-state object's detail
// views (or the state a show or hide behaviour targets), and copies another object's detail state
// into this one as its new active state. Bound to one object by its reference.

#include "UIDRef.h"
#include "dtpPageItemMultiStateHelper.h"

class dtpVORNPlaceDataHolder;

class inVORNPageItemMultiStateHelper : public dtpPageItemMultiStateHelper {
public:
    explicit inVORNPageItemMultiStateHelper(const UIDRef& object) : fObject(object) {}

    void setPageItemIDData(const dtpPageItemIDData& id) override;
    bool hasDetailState() override { return getDetailState() != -1; }
    void addDetailViewFrom(dtpPageItemMultiStateHelper& other) override;

    // The first state with an item of frame type "detail view"; -1 when none. The search makes
    // each state active in turn; the state active before it is restored afterwards.
    int32_t getDetailState();
    // The state a behaviour shows: for show, the first whose detail view stands for the place
    // record's object; otherwise the first with an item that is no detail view. -1 when none. The
    // active state is restored as in getDetailState.
    int32_t getState(bool show, const dtpVORNPlaceDataHolder& placeRecord);

    const UIDRef& getObject() const { return fObject; }

private:
    UIDRef fObject;
};

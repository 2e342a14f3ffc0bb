#pragma once
// The button helper on the host: the URL of the button's behaviours, a behaviour that shows a state
// of a multi-state object, re-marking the button as placed, and making a button from an item. Bound
// to one button by its reference; it holds no host interface between calls.

#include "UIDRef.h"
#include "dtpPageItemButtonHelper.h"

#include <vector>

class inVORNPageItemButtonHelper : public dtpPageItemButtonHelper {
public:
    explicit inVORNPageItemButtonHelper(const UIDRef& button) : fButton(button) {}

    void setPageItemIDData(const dtpPageItemIDData& id) override;
    // The URL of the first behaviour that has one; empty when none has.
    std::u16string getButtonURLText() override;
    // Every behaviour with a URL that differs gets the text, in one command; false when none
    // differed (or there is none) and nothing changed.
    bool setButtonURLText(const std::u16string& url) override;
    // Adds a behaviour, run on release, that shows the object's state for this button's object
    // (show) or its state without detail views; nothing when the object has no such state.
    void setShowState(bool show, dtpPageItem& multiState) override;
    void applyToTemplate(const dtpVORNPlaceDataHolder& placeRecord) override;
    // A new button made around the area item; empty when none was made.
    dtpPageItemIDData create(dtpPageItem& area) override;

    // The behaviours of the button and of its descendants that carry a behaviour list, in order.
    static std::vector<UID> getBehaviorUIDs(const UIDRef& button);

private:
    UIDRef fButton;
};

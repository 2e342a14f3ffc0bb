#pragma once
// The host side of a button: the URL its behaviours open, showing or hiding a state of a
// multi-state object, marking it as placed, and making a button from an item. Each
// implementation is bound to one host item; deleting it leaves the item alone.

#include "dtpBaseClass.h"
#include "dtpPageItemIDData.h"

#include <string>

class dtpPageItem;
class dtpVORNPlaceDataHolder;

class dtpPageItemButtonHelper : public dtpBaseClass {
public:
    virtual void setPageItemIDData(const dtpPageItemIDData& id) = 0;
    // The URL the button opens; empty when it opens none.
    virtual std::u16string getButtonURLText() = 0;
    // Afterwards the button opens the URL; true when a URL was changed.
    virtual bool setButtonURLText(const std::u16string& url) = 0;
    // Makes the button show (true) or hide (false) a state of the multi-state object.
    virtual void setShowState(bool show, dtpPageItem& multiState) = 0;
    // Marks the button as placed from the record.
    virtual void applyToTemplate(const dtpVORNPlaceDataHolder& placeRecord) = 0;
    // The identity of a new button made from the area item; none when none was made.
    virtual dtpPageItemIDData create(dtpPageItem& area) = 0;
};

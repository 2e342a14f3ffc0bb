#pragma once
// The swatch utilities: the commands that change the fill of page items, made ready for the caller
// to process.

#include "IPMUnknown.h"
#include "PageItemIDs.h"
#include "UIDRef.h"

class ICommand;

class ISwatchUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISWATCHUTILS.value };
    // A new fill-tint command (counted) over the items with the tint in percent; null when the
    // command cannot be made. A tint outside 0..100 makes the command fail when processed.
    virtual ICommand* CreateFillTintCommand(const UIDList& items, double tintPercent) const = 0;
};

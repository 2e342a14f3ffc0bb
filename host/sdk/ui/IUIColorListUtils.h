#pragma once
// The host's named colours, as layers, notes and guides offer them, in the host's order. These are
// the application's; the swatches of a document are its ISwatchList.

#include "IPMUnknown.h"
#include "UIDrawingIDs.h"

#include <string>
#include <vector>

class IUIColorListUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IUICOLORLISTUTILS.value };
    virtual const std::vector<std::u16string>& GetColorNames() const = 0;
};

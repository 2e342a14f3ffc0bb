#pragma once
// The interface font a static text is drawn in (IInterfaceFonts: 263 the palette font, 264 its bold
// face, 265 the dialog font); a text given none is drawn in the dialog font.

#include "IPMUnknown.h"
#include "UIIDs.h"

#include <optional>

class IUIFontSpec : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IUIFONTSPEC.value };
    virtual void SetFontID(int32_t fontID) = 0;
    // None until set.
    virtual std::optional<int32_t> GetFontID() const = 0;
};

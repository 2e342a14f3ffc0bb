#pragma once
// A node of the style groups' tree: the root, a group or a style. Groups come from the styles' full
// names (the parts joined by U+E00B); a style's node also answers IStyleInfo.

#include "IPMUnknown.h"
#include "TextIDs.h"

#include <string>

class IStyleGroupHierarchy : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISTYLEGROUPHIERARCHY.value };
    // The last part of the node's full name; empty for the root.
    virtual std::u16string GetName() const = 0;
    virtual int32_t GetChildCount() const = 0;
    // Counted; null past the end. Children keep the order their first style was added in.
    virtual IStyleGroupHierarchy* QueryChild(int32_t index) const = 0;
};

#pragma once
// The named swatches of a document (on its workspace), in the order they were added.

#include "IPMUnknown.h"
#include "PageItemIDs.h"

#include <string>
#include <vector>

class ISwatchList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISWATCHLIST.value };
    // The swatches every new document starts with.
    static constexpr const char16_t* kDefaultSwatches[] = {u"None", u"Paper", u"Black", u"Registration"};
    virtual const std::vector<std::u16string>& GetNames() const = 0;
    // False when the name is empty or already taken.
    virtual bool AddSwatch(const std::u16string& name) = 0;
    bool HasSwatch(const std::u16string& name) const {
        for (const std::u16string& n : GetNames())
            if (n == name) return true;
        return false;
    }
};

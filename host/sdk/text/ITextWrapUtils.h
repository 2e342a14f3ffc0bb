#pragma once
// Text-wrap utilities: make text frames ignore text wrap, as one undoable command.

#include "IPMUnknown.h"
#include "PageItemIDs.h"
#include "UIDRef.h"

class ITextWrapUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTWRAPUTILS.value };
    // The text frames of the list; the global error code tells whether the command succeeded.
    virtual ErrorCode SetIgnoreWrap(const UIDList& frames, bool ignore) const = 0;
};

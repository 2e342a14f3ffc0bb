#pragma once
// The story a table is anchored in: its anchor character there, then one text per anchor cell.

#include "IPMUnknown.h"
#include "TableIDs.h"

#include <utility>

class ITableTextContainer : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITABLETEXTCONTAINER.value };
    virtual UID GetStoryUID() const = 0;
    virtual void SetStoryUID(UID story) = 0;
    // The story index of the anchor; -1 when the story holds none of this table.
    virtual int32_t GetAnchorPosition() const = 0;
    // The anchor and the cell texts; 0 without an anchor.
    virtual int32_t GetSpan() const = 0;
};

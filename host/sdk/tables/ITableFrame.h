#pragma once
// A table as an item of the layout: a table anchored in text. Its anchor in the story is the owned
// item's index; the anchor character and the cell texts are its length.

#include "IPMUnknown.h"
#include "PageItemIDs.h"
#include "TableIDs.h"
#include "UIDRef.h"

class ITableFrame : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITABLEFRAME.value };
    virtual UIDRef GetModelRef() const = 0;
};

class IOwnedItem : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IOWNEDITEM.value };
    // The story that anchors the item; kInvalidUID when none does.
    virtual UID GetStoryUID() const = 0;
    // -1 and 0 when the story holds no anchor of it.
    virtual int32_t GetTextIndex() const = 0;
    virtual int32_t GetLength() const = 0;
};

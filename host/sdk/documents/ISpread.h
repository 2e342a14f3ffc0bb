#pragma once
// The pages of a spread or master spread, left to right. Page items hang below it (IHierarchy).

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

class ISpread : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISPREAD.value };
    virtual int32_t GetNumPages() const = 0;
    virtual UID GetNthPageUID(int32_t index) const = 0;
    // index -1 appends.
    virtual void InsertPage(UID page, int32_t index) = 0;
    virtual void RemovePage(UID page) = 0;
    // The index of the spread's first right-hand page when the document has facing pages; -1 for
    // the default (0 for the document's first spread, else 1).
    virtual int32_t GetBinding() const = 0;
    virtual void SetBinding(int32_t binding) = 0;
    // The top-level items that belong to the page at the index, back to front: those whose left
    // edge lies on it, the first page reaching left and the last right over the pasteboard.
    virtual UIDList GetItemsOnPage(int32_t index) const = 0;
};

#pragma once
// The pages of a document in order, across its spreads, with their number strings and sections.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class IPageList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPAGELIST.value };
    virtual int32_t GetPageCount() const = 0;
    virtual UID GetNthPageUID(int32_t index) const = 0;
    // -1 when the UID is no page of the document.
    virtual int32_t GetPageIndex(UID page) const = 0;
    // The page's number as its section formats it, with the section prefix when asked; empty for
    // no page of the document.
    virtual PMString GetPageString(UID page, bool withSectionPrefix) const = 0;
    // The index in the section list of the section that holds the page; -1 when none does.
    virtual int32_t GetSectionIndex(UID page) const = 0;
};

#pragma once
// A document's page setup on its workspace: page size of new pages, facing pages, and the bleed
// that the pasteboard keeps beyond the pages' edges.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMRect.h"

class IPageSetupPrefs : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPAGESETUPPREFS.value };
    virtual PMPoint GetPageSize() const = 0;
    virtual void SetPageSize(const PMPoint& size) = 0;
    virtual bool IsFacingPages() const = 0;
    virtual void SetFacingPages(bool facing) = 0;
    // Bleed per edge (left, top, right, bottom), in points.
    virtual PMRect GetBleed() const = 0;
    virtual void SetBleed(const PMRect& bleed) = 0;
};

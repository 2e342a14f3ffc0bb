#pragma once
// A section of a document: the pages from its start page up to the next section's start page,
// numbered from its start number (or on from the previous section) in its style.

#include "HostIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"

class ISection : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISECTION.value };
    enum NumberingStyle : int32_t { kArabic = 0, kRomanUpper = 1, kRomanLower = 2, kAlphaUpper = 3, kAlphaLower = 4 };

    virtual PMString GetName() const = 0;
    virtual void SetName(const PMString& name) = 0;
    virtual PMString GetPrefix() const = 0;
    virtual PMString GetMarker() const = 0;
    virtual UID GetStartPageUID() const = 0;
    // The number of the start page; 0 while the section continues the previous one's numbering.
    virtual int32_t GetStartNumber() const = 0;
    virtual NumberingStyle GetStyle() const = 0;
    // Whether the prefix is part of the numbers shown in running text.
    virtual bool GetIncludePrefix() const = 0;
    // startNumber 0 continues the previous section's numbering.
    virtual void Set(UID startPage, int32_t startNumber, const PMString& prefix, const PMString& marker,
                     NumberingStyle style, bool includePrefix) = 0;
};

#pragma once
// The paragraph and character styles of a document, on its workspace, with the default style of
// each kind (the first of each list).

#include "IStyleInfo.h"

class IStyleList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISTYLELIST.value };
    virtual int32_t GetStyleCount(IStyleInfo::Kind kind) const = 0;
    virtual UID GetNthStyleUID(IStyleInfo::Kind kind, int32_t index) const = 0;
    virtual UID GetDefaultStyleUID(IStyleInfo::Kind kind) const = 0;
    // By full name (its groups joined by U+E00B); kInvalidUID when none has it.
    virtual UID FindByName(IStyleInfo::Kind kind, const std::u16string& name) const = 0;
    virtual void AddStyle(IStyleInfo::Kind kind, UID style) = 0;
};

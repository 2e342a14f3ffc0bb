#pragma once
// The stroke types behind the entries of a stroke-type drop-down, entry by entry.

#include "IPMUnknown.h"
#include "StrokeTypeIDs.h"

#include <cstdint>
#include <vector>

class IStrokeTypeList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISTROKETYPELIST.value };
    virtual int32_t Length() const = 0;
    // kInvalidClass outside the list.
    virtual ClassID GetStrokeType(int32_t index) const = 0;
    // -1 when the list has no such type.
    virtual int32_t GetIndex(ClassID strokeType) const = 0;
    virtual void Set(const std::vector<ClassID>& strokeTypes) = 0;
};

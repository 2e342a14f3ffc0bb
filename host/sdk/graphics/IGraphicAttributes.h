#pragma once
// The fill of a page item: a swatch of its document by name (empty: none) and a tint in percent.

#include "IPMUnknown.h"
#include "PageItemIDs.h"

#include <string>

class IGraphicAttributes : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IGRAPHICATTRIBUTES.value };
    static constexpr double kFullTint = 100.0;
    virtual std::u16string GetFillSwatch() const = 0;
    virtual void SetFillSwatch(const std::u16string& name) = 0;
    virtual double GetFillTint() const = 0;
    virtual void SetFillTint(double tint) = 0;
};

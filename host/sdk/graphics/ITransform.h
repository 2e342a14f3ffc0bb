#pragma once
// The scale of an imported graphic: the size it shows divided by its pixel size (one point per
// pixel). Its bounds (IGeometry) always hold the scaled size; the factors say how it got there.

#include "GraphicIDs.h"
#include "IPMUnknown.h"

class ITransform : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITRANSFORM.value };
    virtual double GetScaleX() const = 0;
    virtual double GetScaleY() const = 0;
    virtual void SetScale(double x, double y) = 0;
    // The file's size in pixels, read from its header at import or relink.
    virtual double GetPixelWidth() const = 0;
    virtual double GetPixelHeight() const = 0;
    virtual void SetPixelSize(double width, double height) = 0;
};

#pragma once
// Adornments: shapes drawn with a page item, above it, by classes attached to the item. The host
// draws each attached adornment after the item; an adornment draws nothing for the draw flag
// kSnapshotDrawFlag (previews and exports).

#include "DocumentIDs.h"
#include "GraphicsPort.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

#include <vector>

// A translation and scale from an item's inner coordinates: x' = a x + tx, y' = d y + ty.
struct PMMatrix {
    double a = 1, d = 1, tx = 0, ty = 0;
    PMRect Transform(const PMRect& r) const { return {a * r.left + tx, d * r.top + ty, a * r.right + tx, d * r.bottom + ty}; }
    PMMatrix Inverse() const { return {1 / a, 1 / d, -tx / a, -ty / d}; }
};

class IAdornmentShape : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IADORNMENTSHAPE.value };
    static constexpr int32_t kSnapshotDrawFlag = 0x200;
    virtual int32_t GetDrawOrder() const = 0;
    virtual void DrawAdornment(const UIDRef& item, GraphicsData* graphics, int32_t drawFlags) = 0;
    // The bounds the adornment paints, given the item's bounds and the matrix from its inner coordinates.
    virtual PMRect GetPaintedAdornmentBounds(const UIDRef& item, const PMRect& itemBounds, const PMMatrix& matrix) = 0;
};

// The adornment classes attached to a page item, in the order they draw (persistent).
class IPageItemAdornmentList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IPAGEITEMADORNMENTLIST.value };
    // Once per class.
    virtual void AddAdornment(ClassID adornment) = 0;
    virtual void RemoveAdornment(ClassID adornment) = 0;
    virtual std::vector<ClassID> GetAdornments() const = 0;
};

// The session's fonts: a default font whose metrics follow the stand-in's text model.
class IFontMgr : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IFONTMGR.value };
    virtual std::u16string GetDefaultFontName() const = 0;
    // The font's unit at the size: its ascent.
    virtual double GetFontUnit(double pointSize) const = 0;
    // Width and height of the text at the size.
    virtual PMPoint MeasureString(const std::u16string& text, double pointSize) const = 0;
};

// What a frame holds: unassigned, graphic or text (the host's frame-type codes); 0 for other items.
class IFrameType : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IFRAMETYPE.value };
    enum Type : int32_t { kNotAFrame = 0, kUnassigned = 1, kGraphicFrame = 2, kTextFrame = 3 };
    virtual Type GetFrameType() const = 0;
};

// The adornment class a command adds to or removes from its items.
class IClassIDData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ICLASSIDDATA.value };
    virtual ClassID GetClassID() const = 0;
    virtual void Set(ClassID value) = 0;
};

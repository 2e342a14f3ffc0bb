#pragma once
// Data of the page-item commands: new bounds, a move, a copy's target, a real number.

#include "IPMUnknown.h"
#include "PMRect.h"
#include "PageItemIDs.h"
#include "UIDRef.h"

#include <vector>

// The set-bounding-box command: one new box per item of the command's list, in pasteboard
// coordinates.
class IBoundsCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IBOUNDSCMDDATA.value };
    virtual const std::vector<PMRect>& GetBounds() const = 0;
    virtual void SetBounds(const std::vector<PMRect>& bounds) = 0;
};

// The move-relative command: the offset every item of the list moves by.
class IMoveRelativeCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IMOVERELATIVECMDDATA.value };
    virtual PMPoint GetDelta() const = 0;
    virtual void SetDelta(const PMPoint& delta) = 0;
    // A scale of both axes about a reference point in the items' parent coordinates, after the
    // move; 1 and 1 (the default) scale nothing.
    virtual void SetScale(double x, double y, const PMPoint& reference) = 0;
    virtual double GetScaleX() const = 0;
    virtual double GetScaleY() const = 0;
    virtual PMPoint GetReference() const = 0;
};

// The copy command: the items (of any document), the parent (spread or group) that receives the
// copies, or the null UID of the receiving document for unplaced copies to be anchored inline, the
// layer they go on (kInvalidUID: each item's own, for copies in the same document), the offset they
// move by, and after processing the copies made, one per item in the list's order.
class ICopyCmdData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ICOPYCMDDATA.value };
    virtual void Set(const UIDList& items, const UIDRef& targetParent, UID targetLayer = kInvalidUID) = 0;
    virtual const UIDList& GetItems() const = 0;
    virtual UIDRef GetTargetParent() const = 0;
    virtual UID GetTargetLayer() const = 0;
    virtual void SetOffset(const PMPoint& offset) = 0;
    virtual PMPoint GetOffset() const = 0;
    virtual const UIDList& GetCreatedItems() const = 0;
    virtual void SetCreatedItems(const UIDList& created) = 0;
};

// A real number on a command (the fill-tint command's percentage).
class IRealNumberData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IREALNUMBERDATA.value };
    virtual double GetRealNumber() const = 0;
    virtual void Set(double value) = 0;
};

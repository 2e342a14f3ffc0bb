// Inner, spread and pasteboard coordinates of pages and page items.
#include "TransformUtils.h"

#include "IGeometry.h"
#include "IHierarchy.h"
#include "IMasterSpreadList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"

namespace {

bool isSpread(IDataBase* db, UID uid) {
    ClassID cls = db->GetClass(uid);
    return cls == kSpreadBoss || cls == kMasterPagesBoss;
}

// The height of a spread: that of its tallest page.
double spreadHeight(IDataBase* db, UID spread) {
    InterfacePtr<IGeometry> geometry(db, spread, IID_IGEOMETRY);
    // The bottom edge stands for the height, which is exact when the bounds start at y 0.
    return geometry ? geometry->GetBounds().bottom : 0;
}

// Translation from the item's inner coordinates to its spread's, and the spread (kInvalidUID when
// the item hangs below none).
PMPoint toSpread(IDataBase* db, UID uid, UID& spread) {
    PMPoint offset;
    spread = kInvalidUID;
    // Climbs from the item through its parents and adds up their translations. An item moved by
    // (10, 20) in a group moved by (5, 5) ends at (15, 25). The spread test comes first, so a
    // spread's own translation is not added.
    for (; db && uid != kInvalidUID;) {
        if (isSpread(db, uid)) {
            spread = uid;
            break;
        }
        InterfacePtr<IGeometry> geometry(db, uid, IID_IGEOMETRY);
        // A parent without geometry adds nothing, but the climb goes on through it.
        if (geometry) {
            offset.x += geometry->GetInnerToParent().x;
            offset.y += geometry->GetInnerToParent().y;
        }
        InterfacePtr<IHierarchy> hierarchy(db, uid, IID_IHIERARCHY);
        uid = hierarchy ? hierarchy->GetParentUID() : kInvalidUID;
    }
    return offset;
}

}  // namespace

// Spreads are stacked downwards from y 0 and master spreads upwards from it, kSpreadGap apart. A
// spread in neither list gets a zero offset.
PMPoint SpreadPasteboardOffset(IDataBase* db, UID spread) {
    if (!db) return {};
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    double y = 0;
    for (int32_t i = 0; spreads && i < spreads->GetSpreadCount(); ++i) {
        UID uid = spreads->GetNthSpreadUID(i);
        // Compared before its height is added, because the offset is the spread's top edge: with
        // heights of 800 the second spread lies at 800 plus the gap.
        if (uid == spread) return {0, y};
        y += spreadHeight(db, uid) + kSpreadGap;
    }
    InterfacePtr<IMasterSpreadList> masters(db, db->GetRootUID(), IID_IMASTERSPREADLIST);
    y = 0;
    for (int32_t i = 0; masters && i < masters->GetMasterSpreadCount(); ++i) {
        UID uid = masters->GetNthMasterSpreadUID(i);
        // Going upwards the order is reversed: a master's own height and gap come off first, so
        // that y is its top edge. The first one, 800 high, lies at -(800 + gap).
        y -= spreadHeight(db, uid) + kSpreadGap;
        if (uid == spread) return {0, y};
    }
    return {};
}

// Adds the item's place in its spread to the spread's place on the pasteboard. These are pure
// translations, so the functions below reverse them by subtracting.
PMPoint InnerToPasteboardOffset(const IGeometry* geometry) {
    UIDRef ref = GetUIDRef(geometry);
    IDataBase* db = ref.GetDataBase();
    if (!db) return {};
    if (isSpread(db, ref.GetUID())) return SpreadPasteboardOffset(db, ref.GetUID());
    UID spread = kInvalidUID;
    PMPoint offset = toSpread(db, ref.GetUID(), spread);
    PMPoint spreadOffset = SpreadPasteboardOffset(db, spread);
    return {offset.x + spreadOffset.x, offset.y + spreadOffset.y};
}

void TransformInnerRectToPasteboard(const IGeometry* geometry, PMRect* rect) {
    PMPoint offset = InnerToPasteboardOffset(geometry);
    *rect = rect->Moved(offset.x, offset.y);
}

// Goes up one level only; without geometry the rectangle stays as it is.
void TransformInnerRectToParent(const IGeometry* geometry, PMRect* rect) {
    if (!geometry) return;
    const PMPoint offset = geometry->GetInnerToParent();
    *rect = rect->Moved(offset.x, offset.y);
}

void TransformPasteboardRectToParent(const IGeometry* geometry, PMRect* rect) {
    if (!geometry) return;
    // The parent's coordinates are the inner ones moved by the inner-to-parent translation.
    const PMPoint inner = InnerToPasteboardOffset(geometry), toParent = geometry->GetInnerToParent();
    *rect = rect->Moved(toParent.x - inner.x, toParent.y - inner.y);
}

void TransformInnerPointToPasteboard(const IGeometry* geometry, PMPoint* point) {
    PMPoint offset = InnerToPasteboardOffset(geometry);
    *point = {point->x + offset.x, point->y + offset.y};
}

void TransformPasteboardRectToInner(const IGeometry* geometry, PMRect* rect) {
    PMPoint offset = InnerToPasteboardOffset(geometry);
    *rect = rect->Moved(-offset.x, -offset.y);
}

void TransformPasteboardPointToInner(const IGeometry* geometry, PMPoint* point) {
    PMPoint offset = InnerToPasteboardOffset(geometry);
    *point = {point->x - offset.x, point->y - offset.y};
}

PMRect PasteboardBounds(const IGeometry* geometry) {
    if (!geometry) return {};
    PMRect bounds = geometry->GetBounds();
    TransformInnerRectToPasteboard(geometry, &bounds);
    return bounds;
}

// Stops at the spread's coordinates, leaving out where the spread lies on the pasteboard. For an
// item below no spread the result is relative to its topmost ancestor.
PMRect SpreadBounds(IDataBase* db, UID uid) {
    InterfacePtr<IGeometry> geometry(db, uid, IID_IGEOMETRY);
    if (!geometry) return {};
    UID spread = kInvalidUID;
    PMPoint offset = toSpread(db, uid, spread);
    return geometry->GetBounds().Moved(offset.x, offset.y);
}

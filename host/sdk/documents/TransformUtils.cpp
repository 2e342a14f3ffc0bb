// Inner, spread and pasteboard coordinates of pages and page items.
#include "TransformUtils.h"

#include "IGeometry.h"
#include "IHierarchy.h"
#include "IMasterSpreadList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"

#include <unordered_map>

namespace {

bool isSpreadClass(ClassID cls) { return cls == kSpreadBoss || cls == kMasterPagesBoss; }

// The height of a spread: that of its tallest page.
double spreadHeight(IDataBase* db, UID spread) {
    InterfacePtr<IGeometry> geometry(db, spread, IID_IGEOMETRY);
    return geometry ? geometry->GetBounds().bottom : 0;
}

// Translation from the item's inner coordinates to its spread's, and the spread (kInvalidUID when
// the item hangs below none).
PMPoint toSpread(IDataBase* db, UID uid, UID& spread) {
    PMPoint offset;
    spread = kInvalidUID;
    // Each step asks the object itself: this walk runs for every bounds in spread coordinates.
    for (const Boss* boss = db && uid != kInvalidUID ? db->GetObject(uid) : nullptr; boss;) {
        if (isSpreadClass(boss->GetClass())) {
            spread = boss->GetUID();
            break;
        }
        InterfacePtr<IGeometry> geometry(boss, IID_IGEOMETRY);
        if (geometry) {
            const PMPoint toParent = geometry->GetInnerToParent();
            offset.x += toParent.x;
            offset.y += toParent.y;
        }
        InterfacePtr<IHierarchy> hierarchy(boss, IID_IHIERARCHY);
        const UID parent = hierarchy ? hierarchy->GetParentUID() : kInvalidUID;
        boss = parent != kInvalidUID ? db->GetObject(parent) : nullptr;
    }
    return offset;
}

// The pasteboard offsets of all spreads and master spreads of a document in one state of it.
struct SpreadOffsets {
    uint32_t serial = 0;
    uint64_t changeCount = 0;
    std::unordered_map<UID, PMPoint> offsets;
};

// Worked out once per state of the document and kept for the thread's next look-ups: every page's
// bounds need their spread's offset, which depends on all spreads above it.
const SpreadOffsets& spreadOffsets(IDataBase* db) {
    thread_local SpreadOffsets cache;
    if (cache.serial == db->GetSerial() && cache.changeCount == db->GetChangeCount()) return cache;
    cache = {db->GetSerial(), db->GetChangeCount(), {}};
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    double y = 0;
    for (int32_t i = 0; spreads && i < spreads->GetSpreadCount(); ++i) {
        UID uid = spreads->GetNthSpreadUID(i);
        cache.offsets.emplace(uid, PMPoint{0, y});
        y += spreadHeight(db, uid) + kSpreadGap;
    }
    InterfacePtr<IMasterSpreadList> masters(db, db->GetRootUID(), IID_IMASTERSPREADLIST);
    y = 0;
    for (int32_t i = 0; masters && i < masters->GetMasterSpreadCount(); ++i) {
        UID uid = masters->GetNthMasterSpreadUID(i);
        y -= spreadHeight(db, uid) + kSpreadGap;
        cache.offsets.emplace(uid, PMPoint{0, y});
    }
    return cache;
}

}  // namespace

PMPoint SpreadPasteboardOffset(IDataBase* db, UID spread) {
    if (!db) return {};
    const SpreadOffsets& known = spreadOffsets(db);
    auto found = known.offsets.find(spread);
    return found == known.offsets.end() ? PMPoint{} : found->second;
}

PMPoint InnerToPasteboardOffset(const IGeometry* geometry) {
    UIDRef ref = GetUIDRef(geometry);
    IDataBase* db = ref.GetDataBase();
    if (!db) return {};
    if (isSpreadClass(db->GetClass(ref.GetUID()))) return SpreadPasteboardOffset(db, ref.GetUID());
    UID spread = kInvalidUID;
    PMPoint offset = toSpread(db, ref.GetUID(), spread);
    PMPoint spreadOffset = SpreadPasteboardOffset(db, spread);
    return {offset.x + spreadOffset.x, offset.y + spreadOffset.y};
}

void TransformInnerRectToPasteboard(const IGeometry* geometry, PMRect* rect) {
    PMPoint offset = InnerToPasteboardOffset(geometry);
    *rect = rect->Moved(offset.x, offset.y);
}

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

PMRect SpreadBounds(IDataBase* db, UID uid) {
    InterfacePtr<IGeometry> geometry(db, uid, IID_IGEOMETRY);
    if (!geometry) return {};
    UID spread = kInvalidUID;
    PMPoint offset = toSpread(db, uid, spread);
    return geometry->GetBounds().Moved(offset.x, offset.y);
}

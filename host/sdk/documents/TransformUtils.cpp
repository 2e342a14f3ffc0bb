// Inner, spread and pasteboard coordinates of pages and page items.
#include "TransformUtils.h"

#include "IGeometry.h"
#include "IHierarchy.h"
#include "IMasterSpreadList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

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

// A spread or master spread as the pasteboard offsets were worked out: its height follows from
// its pages, so it is read again only when the spread or one of its pages changed.
struct StackedSpread {
    UID uid = kInvalidUID;
    std::vector<UID> pages;
    double height = 0;
    PMPoint offset;
};

// The pasteboard offsets of all spreads and master spreads of a document, kept across its changes:
// every page's bounds need their spread's offset, which depends on all spreads above it, and a
// document changes between most look-ups (each product placed adds items), mostly inside one
// spread without moving any other.
struct SpreadOffsets {
    uint64_t checkedAt = 0;  // the document's change count when the offsets were last checked
    bool built = false;
    std::vector<StackedSpread> spreads, masters;
    std::unordered_map<UID, const StackedSpread*> byUID;
};

bool changedSince(IDataBase* db, UID uid, uint64_t count) { return db->GetChangeCountOf(uid) > count; }

// Reads the spread's pages and height again when it or a page of it changed after the count.
void refresh(IDataBase* db, StackedSpread& spread, uint64_t count, bool always) {
    if (!always && !changedSince(db, spread.uid, count) &&
        std::none_of(spread.pages.begin(), spread.pages.end(), [&](UID page) { return changedSince(db, page, count); }))
        return;
    spread.pages.clear();
    InterfacePtr<ISpread> pages(db, spread.uid, IID_ISPREAD);
    for (int32_t i = 0; pages && i < pages->GetNumPages(); ++i) spread.pages.push_back(pages->GetNthPageUID(i));
    spread.height = spreadHeight(db, spread.uid);
}

std::vector<UID> spreadUIDs(IDataBase* db) {
    std::vector<UID> uids;
    InterfacePtr<ISpreadList> list(db, db->GetRootUID(), IID_ISPREADLIST);
    for (int32_t i = 0; list && i < list->GetSpreadCount(); ++i) uids.push_back(list->GetNthSpreadUID(i));
    return uids;
}

std::vector<UID> masterUIDs(IDataBase* db) {
    std::vector<UID> uids;
    InterfacePtr<IMasterSpreadList> list(db, db->GetRootUID(), IID_IMASTERSPREADLIST);
    for (int32_t i = 0; list && i < list->GetMasterSpreadCount(); ++i) uids.push_back(list->GetNthMasterSpreadUID(i));
    return uids;
}

bool sameOrder(const std::vector<StackedSpread>& known, const std::vector<UID>& uids) {
    return std::equal(known.begin(), known.end(), uids.begin(), uids.end(),
                      [](const StackedSpread& spread, UID uid) { return spread.uid == uid; });
}

// Brings the offsets to the document's present state: the spread lists are compared when the
// document's root changed, and only the spreads that changed (or whose pages did) are measured.
void update(IDataBase* db, SpreadOffsets& known) {
    const uint64_t count = known.checkedAt;
    bool rebuild = !known.built;
    if (!rebuild && changedSince(db, db->GetRootUID(), count)) {
        const std::vector<UID> spreads = spreadUIDs(db), masters = masterUIDs(db);
        rebuild = !sameOrder(known.spreads, spreads) || !sameOrder(known.masters, masters);
    }
    if (rebuild) {
        known.spreads.clear();
        known.masters.clear();
        known.byUID.clear();
        for (UID uid : spreadUIDs(db)) known.spreads.push_back({uid, {}, 0, {}});
        for (UID uid : masterUIDs(db)) known.masters.push_back({uid, {}, 0, {}});
        for (const auto* list : {&known.spreads, &known.masters})
            for (const StackedSpread& spread : *list) known.byUID.emplace(spread.uid, &spread);
    }
    double y = 0;
    for (StackedSpread& spread : known.spreads) {
        refresh(db, spread, count, rebuild);
        spread.offset = {0, y};
        y += spread.height + kSpreadGap;
    }
    y = 0;
    for (StackedSpread& master : known.masters) {
        refresh(db, master, count, rebuild);
        y -= master.height + kSpreadGap;
        master.offset = {0, y};
    }
    known.built = true;
    known.checkedAt = db->GetChangeCount();
}

const SpreadOffsets& spreadOffsets(IDataBase* db) {
    // By database serial; the entries of closed databases go when another database is added.
    thread_local std::unordered_map<uint32_t, SpreadOffsets> caches;
    auto found = caches.find(db->GetSerial());
    if (found == caches.end()) {
        std::erase_if(caches, [](const auto& entry) { return IDataBase::FromSerial(entry.first) == nullptr; });
        found = caches.emplace(db->GetSerial(), SpreadOffsets{}).first;
    }
    SpreadOffsets& known = found->second;
    if (!known.built || known.checkedAt != db->GetChangeCount()) update(db, known);
    return known;
}

}  // namespace

PMPoint SpreadPasteboardOffset(IDataBase* db, UID spread) {
    if (!db) return {};
    const SpreadOffsets& known = spreadOffsets(db);
    auto found = known.byUID.find(spread);
    return found == known.byUID.end() ? PMPoint{} : found->second->offset;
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

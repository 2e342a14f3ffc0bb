// Inner, spread and pasteboard coordinates of pages and page items.
#include "TransformUtils.h"

#include "IGeometry.h"
#include "IHierarchy.h"
#include "IMasterSpreadList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"

#include <algorithm>
#include <limits>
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
// its pages.
struct StackedSpread {
    UID uid = kInvalidUID;
    std::vector<UID> pages;
    double height = 0;
    PMPoint offset;
};

// Where a spread's offset is kept: among the spreads or the master spreads, at its index.
struct StackPlace {
    bool master = false;
    size_t index = 0;
};

// The pasteboard offsets of all spreads and master spreads of a document, kept across its changes:
// every page's bounds need their spread's offset, which depends on the heights of all spreads above
// it, and a document changes between most look-ups (each product placed adds items), mostly
// without moving a page. The heights follow from the pages alone, so they are read again only
// after a page changed; the offsets are worked out again from the first spread that moved in its
// list or changed its height, the way the page list keeps its pages.
struct SpreadOffsets {
    uint64_t checkedAt = 0;  // the document's change count when the offsets were last checked
    bool built = false;
    std::vector<StackedSpread> spreads, masters;
    std::unordered_map<UID, StackPlace> byUID;
};

constexpr size_t kUnchanged = std::numeric_limits<size_t>::max();

bool changedSince(IDataBase* db, UID uid, uint64_t count) { return db->GetChangeCountOf(uid) > count; }

void read(IDataBase* db, StackedSpread& spread) {
    spread.pages.clear();
    InterfacePtr<ISpread> pages(db, spread.uid, IID_ISPREAD);
    for (int32_t i = 0; pages && i < pages->GetNumPages(); ++i) spread.pages.push_back(pages->GetNthPageUID(i));
    spread.height = spreadHeight(db, spread.uid);
}

// Reads the spread's pages and height again when it or a page of it changed after the count; true
// when its height is another.
bool refresh(IDataBase* db, StackedSpread& spread, uint64_t count) {
    if (!changedSince(db, spread.uid, count) &&
        std::none_of(spread.pages.begin(), spread.pages.end(), [&](UID page) { return changedSince(db, page, count); }))
        return false;
    const double height = spread.height;
    read(db, spread);
    return spread.height != height;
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

// Keeps the known spreads before the first that is gone or moved in the list and reads the list
// from there; the index of the first spread read (kUnchanged when the list is the same).
size_t follow(IDataBase* db, SpreadOffsets& known, bool master, const std::vector<UID>& uids) {
    std::vector<StackedSpread>& list = master ? known.masters : known.spreads;
    size_t first = 0;
    while (first < list.size() && first < uids.size() && list[first].uid == uids[first]) ++first;
    if (first == list.size() && first == uids.size()) return kUnchanged;
    for (size_t i = first; i < list.size(); ++i) known.byUID.erase(list[i].uid);
    list.resize(first);
    for (size_t i = first; i < uids.size(); ++i) {
        read(db, list.emplace_back(StackedSpread{uids[i], {}, 0, {}}));
        known.byUID[uids[i]] = {master, i};
    }
    return first;
}

// Reads the kept spreads (those before the first read again) that changed after the count; the
// first whose height changed, or the first read again.
size_t refreshKept(IDataBase* db, std::vector<StackedSpread>& list, size_t firstRead, uint64_t count) {
    size_t first = firstRead;
    for (size_t i = 0; i < std::min(firstRead, list.size()); ++i)
        if (refresh(db, list[i], count)) first = std::min(first, i);
    return first;
}

// Spreads go down the pasteboard from 0, master spreads up from above the first spread; from the
// index on, each offset follows from the one before, as when all are stacked from the start.
void restack(std::vector<StackedSpread>& list, size_t first, bool upwards) {
    if (first >= list.size()) return;
    if (upwards) {
        double y = first == 0 ? 0 : list[first - 1].offset.y;
        for (size_t i = first; i < list.size(); ++i) {
            y -= list[i].height + kSpreadGap;
            list[i].offset = {0, y};
        }
        return;
    }
    double y = first == 0 ? 0 : list[first - 1].offset.y + (list[first - 1].height + kSpreadGap);
    for (size_t i = first; i < list.size(); ++i) {
        list[i].offset = {0, y};
        y += list[i].height + kSpreadGap;
    }
}

// Brings the offsets to the document's present state: the spread lists are compared when the
// document's root changed, the kept spreads measured again only when a page changed, and the
// offsets stacked again from the first spread that moved or changed its height.
void update(IDataBase* db, SpreadOffsets& known) {
    const uint64_t count = known.checkedAt;
    size_t firstSpread = kUnchanged, firstMaster = kUnchanged;
    if (!known.built || changedSince(db, db->GetRootUID(), count)) {
        firstSpread = follow(db, known, false, spreadUIDs(db));
        firstMaster = follow(db, known, true, masterUIDs(db));
    }
    if (known.built && db->GetChangeCountOfClass(kPageBoss) > count) {
        firstSpread = refreshKept(db, known.spreads, firstSpread, count);
        firstMaster = refreshKept(db, known.masters, firstMaster, count);
    }
    restack(known.spreads, firstSpread, false);
    restack(known.masters, firstMaster, true);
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
    if (found == known.byUID.end()) return {};
    const StackPlace& place = found->second;
    return (place.master ? known.masters : known.spreads)[place.index].offset;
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

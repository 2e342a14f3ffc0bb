// The document helper on placements: place elements found, created and filled, items marked and
// found again, placements removed, page place records, tidying and relinking.
#include "inVORNDocumentHelper.h"

#include "CmdUtils.h"
#include "HostSession.h"
#include "IFrameList.h"
#include "IHierarchy.h"
#include "IPageList.h"
#include "IStoryList.h"
#include "IXMLElement.h"
#include "IXMLElementCommands.h"
#include "IinVORNLogicPlaceDataHolder.h"
#include "InterfacePtr.h"
#include "TextFrames.h"
#include "TextIDs.h"
#include "XMLStructure.h"
#include "dtpLayerVersionMap.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPageItemTable.h"
#include "dtpPlaceData.h"
#include "dtpStatus.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"
#include "inVORNLogicID.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNPageItemTableHelper.h"
#include "inVORNPlaceTagVisitor.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// Element names of the system start so; table references start with the longer prefix, or carry a
// table in their "PV" attribute.
const std::u16string kSystemTagPrefix = u"VORN";
const std::u16string kTableTagPrefix = u"VORNTABLE";
const std::u16string kTableValuePrefix = u"<table";
// One flag for the whole process. Its only reader is tidyTags, where it decides whether stories
// without frames are deleted as well.
bool gShiftKeyHeld = false;

// With a start position of 0, rfind can only match at index 0, so a long text is not searched
// through. An empty prefix matches any text.
bool startsWith(const std::u16string& text, const std::u16string& prefix) { return text.rfind(prefix, 0) == 0; }

InterfacePtr<IXMLElementCommands> elementCommands() {
    return InterfacePtr<IXMLElementCommands>(GetUtilsBoss(), IID_IXMLELEMENTCOMMANDS);
}

// The children of the root element, or of the element, as UIDs (they may change while a caller walks).
std::vector<UID> childrenOf(IDataBase* db, UID element) {
    // An element without the interface gives an empty list, so callers can walk the result without
    // a check of their own.
    InterfacePtr<IXMLElement> xml(db, element, IID_IXMLELEMENT);
    std::vector<UID> children;
    for (int32_t i = 0; xml && i < xml->GetChildCount(); ++i) children.push_back(xml->GetNthChildUID(i));
    return children;
}

// The generic page item of a host item, through the installed page factory; null when there is none.
std::unique_ptr<dtpPageItem> wrapItem(IDataBase* db, UID uid) {
    // With no factory installed the assert reports it and the caller gets null. Every caller has
    // to test the result, since the factory may also give nothing for the UID.
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    return DTP_ASSERT(factory) ? factory->getPageItem(makePageItemIDData(UIDRef(db, uid)), 0) : nullptr;
}

UIDRef refOf(const dtpPageItem* item) { return toUIDRef(dtpPageItemIDData(item)); }

// Whether the reference is the element's parent, its parent's parent and so on.
bool isAncestor(IDataBase* db, UID element, UID reference) {
    // The walk is bounded, so a damaged structure whose parents form a loop ends with false
    // instead of running on. The element itself does not count as its own ancestor.
    for (uint32_t depth = 0; depth < dtpXMLElement::kMaxReadDepth; ++depth) {
        InterfacePtr<IXMLElement> xml(db, element, IID_IXMLELEMENT);
        const UID parent = xml ? xml->GetParentUID() : kInvalidUID;
        if (parent == kInvalidUID) return false;
        if (parent == reference) return true;
        element = parent;
    }
    return false;
}

// Gives the item (and the children of a group or text item) the layer's version, context and
// workspace, and the request's workspace as the override workspace when the request names one.
void applyVersion(dtpPageItem& item, const dtpLayerVersion& version, const dtpWorkspaceID& overrideWorkspace) {
    // Children are handled before the item itself. Without a factory they are skipped, and only
    // the item given gets the version.
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (factory && (item.isGroupItem() || item.getTextHelper())) {
        if (std::unique_ptr<dtpPageItemIterator> children = factory->createChildIterator({}, item))
            while (children->hasNext())
                if (std::unique_ptr<dtpPageItem> child = children->getCurrentItem())
                    applyVersion(*child, version, overrideWorkspace);
    }
    // The record is read, changed and written back whole, so the fields not set here keep the
    // values the item already had.
    dtpVORNPageItemDataHolder record = item.getVORNPageItemData();
    record.mountVersion = version.versionID;
    record.setMountContextID(version.contextID);
    record.setWorkspaceID(version.workspaceID);
    // An empty workspace in the request leaves an override from an earlier marking in place; it
    // does not clear it.
    if (!overrideWorkspace.isEmpty()) record.setOverrideWorkspaceID(overrideWorkspace);
    // This replaces the item's set and does not add to it. unplaceElement later collects these
    // versions when the item is removed.
    record.versions = version.versions;
    item.setVORNPageItemData(record);
}

}  // namespace

void inVORNDocumentHelper::setShiftKeyHeld(bool held) { gShiftKeyHeld = held; }

// ---- place elements ---------------------------------------------------------------------------

namespace {

// The root's elements of one tag by the object their records name, so that a placement of many
// products does not read every earlier product's element. One index per database: while the root
// keeps the children it had (their number and the last one) it is used as it is; otherwise only the
// children it has not seen are read. It starts again when UIDs were given back (an undo or a
// roll-back lowers the next UID, and a UID it saw may now be another element). A candidate is
// checked before it is used: the index may name elements that have gone or moved.
class PlaceElementIndex {
public:
    // The elements that may be the root's elements of the tag holding the object, in the order
    // the index came to know them.
    const std::vector<UID>& candidates(IDataBase* db, UID root, UID tag, const dtpVORNObjectRef& object) {
        // The list returned belongs to the index. It holds only until the next call, which may add
        // to it or drop the whole entry, so use it up before asking again.
        const Entry& entry = current(db, root, tag);
        const auto found = entry.byObject.find(object.objectID);
        static const std::vector<UID> kNone;
        return found == entry.byObject.end() ? kNone : found->second;
    }

private:
    // The children seen: every change of the root's children has them all checked again, so a
    // check is a bit in a table of the UIDs a database hands out in sequence (a hash only for
    // UIDs far beyond, which a file may carry).
    class SeenUIDs {
    public:
        // Returns true the first time a UID is given and false afterwards, like the insert of a
        // set.
        bool insert(UID uid) {
            // One very large UID would otherwise force the table to grow up to it, so UIDs from
            // 16,777,216 on go into the hash set.
            if (uid >= kDenseUIDs) return far_.insert(uid).second;
            // Growing to at least double keeps the cost of many rising UIDs low. With 1000 bits
            // held, UID 1000 grows the table to 2000, while UID 5000 grows it to 5001. New bits
            // start as false, that is, not seen. Because a UID here is below the limit, the table
            // stays under 2 * 16,777,216 bits, about 4 MB.
            if (uid >= dense_.size()) dense_.resize(std::max<size_t>(uid + 1, 2 * dense_.size()));
            if (dense_[uid]) return false;
            dense_[uid] = true;
            return true;
        }

    private:
        static constexpr UID kDenseUIDs = 1u << 24;
        std::vector<bool> dense_;
        std::unordered_set<UID> far_;
    };
    // What is known of one database. The root and tag say what the entry was built for; the count,
    // the last child and the next UID are compared on each call to tell whether it still holds.
    struct Entry {
        UID root = kInvalidUID, tag = kInvalidUID, last = kInvalidUID, nextUID = kInvalidUID;
        // No real child count is -1, so a fresh entry fails the comparison in current() and goes
        // through the children at least once.
        int32_t count = -1;
        SeenUIDs seen;
        std::unordered_map<std::u16string, std::vector<UID>> byObject;
    };
    // Documents closed meanwhile leave entries behind: past this many the index starts again.
    static constexpr size_t kMaxDatabases = 16;

    // Brings the database's entry up to date in three steps: drop it if it was built for something
    // else or UIDs were given back, return it if the root looks unchanged, otherwise read the
    // children not seen before.
    Entry& current(IDataBase* db, UID root, UID tag) {
        InterfacePtr<IXMLElement> xml(db, root, IID_IXMLELEMENT);
        const int32_t count = xml ? xml->GetChildCount() : 0;
        const UID last = count > 0 ? xml->GetNthChildUID(count - 1) : kInvalidUID;
        // This must come before the reference below is taken, as clearing would leave it dangling.
        // The test runs before the insertion, so a seventeenth entry can still be added, and the
        // next call then clears them all. Losing entries costs only time, since they are rebuilt
        // from the document.
        if (entries_.size() > kMaxDatabases) entries_.clear();
        Entry& entry = entries_[db->GetSerial()];
        // A next UID lower than the one remembered means UIDs were given back. The seen marks
        // would then hide new elements that reuse those numbers, so everything is read again.
        if (entry.root != root || entry.tag != tag || db->GetNextUID() < entry.nextUID) {
            entry = Entry();
            entry.root = root;
            entry.tag = tag;
        }
        // Remembered on every call, also when the children are unchanged. If the mark stayed at
        // 500 while the document went on to 620 and was then rolled back to 560, the test above
        // would miss it, and UIDs 560 to 619 could come back as other elements.
        entry.nextUID = db->GetNextUID();
        // Both values are needed: replacing the last child keeps the count, and removing an
        // earlier child keeps the last one.
        if (entry.count == count && entry.last == last) return entry;
        entry.count = count;
        entry.last = last;
        for (int32_t i = 0; i < count; ++i) {
            const UID child = xml->GetNthChildUID(i);
            // Children with other tags are marked as seen too, so they are opened once and not on
            // each change. An element is filed under the object ID it has at this moment and is
            // not read again until the entry is rebuilt.
            if (!entry.seen.insert(child)) continue;
            InterfacePtr<IXMLElement> element(db, child, IID_IXMLELEMENT);
            if (element && element->GetTagUID() == tag)
                entry.byObject[std::u16string(dtpVORNPlaceDataHolder::objectIDIn(element->GetAttributes()))].push_back(child);
        }
        return entry;
    }

    std::unordered_map<uint32_t, Entry> entries_;
};

// The single index shared by all document helpers. It is built on first use and lives until the
// process ends.
PlaceElementIndex& placeElementIndex() {
    static PlaceElementIndex index;
    return index;
}

// The first place element (tag) under the root whose record holds the object and satisfies the
// test; only records of the object are read whole.
template <class Test>
UID findPlaceElement(IDataBase* db, UID tag, const dtpVORNObjectRef& object, Test test) {
    const UID root = db ? XMLStructure::GetRoot(db) : kInvalidUID;
    if (!DTP_ASSERT(root != kInvalidUID)) return kInvalidUID;
    // The test must not look up place elements itself. The list walked here belongs to the index,
    // and a nested lookup could grow or clear it in mid-walk.
    for (UID child : placeElementIndex().candidates(db, root, tag, object)) {
        // A candidate may have been deleted since it was indexed, so its UID is checked before the
        // interface is asked for. An invalid one becomes kInvalidUID and is skipped below.
        InterfacePtr<IXMLElement> element(db, db->IsValidUID(child) ? child : kInvalidUID, IID_IXMLELEMENT);
        if (!element || element->GetParentUID() != root || element->GetTagUID() != tag) continue;
        // The index matches on the object ID alone, so the attributes are compared with the whole
        // reference first. Only a match pays for reading the full record that the test needs.
        if (dtpVORNPlaceDataHolder::attributesHaveObject(element->GetAttributes(), object) &&
            test(inVORNPlaceElements::readRecord(UIDRef(db, child))))
            return child;
    }
    return kInvalidUID;
}

// Callers pass kInvalidUID to mean the standard place tag. The result can still be kInvalidUID if
// the tag could not be acquired.
UID placeTag(IDataBase* db, UID tag) {
    return tag != kInvalidUID ? tag : acquireTag(db, dtpVORNPlaceDataHolder::getTagName());
}

}  // namespace

// Finds the placement of one object of a mounted item. The probe record is built from the info and
// the index, so the match covers what matchesMountedItem compares and not the object alone.
UID inVORNDocumentHelper::queryPlaceElement(const dtpVORNPlaceDataHolder::MountedItemInfo& info, uint64_t objectIndex,
                                            UID tag) {
    // An index past the end is answered as not found. The probe must not be built from it.
    if (objectIndex >= info.objectRefs.size()) return kInvalidUID;
    const dtpVORNPlaceDataHolder probe(info, objectIndex);
    IDataBase* db = fDocument.GetDataBase();
    return findPlaceElement(db, placeTag(db, tag), probe.objectRef,
                            [&probe](const dtpVORNPlaceDataHolder& record) { return record.matchesMountedItem(probe); });
}

// Any placement of the object will do here, whatever cell or plan it belongs to. If the object was
// placed several times, the first one in the index's order is returned.
UID inVORNDocumentHelper::queryPlaceElement(const dtpVORNObjectRef& object, UID tag) {
    IDataBase* db = fDocument.GetDataBase();
    return findPlaceElement(db, placeTag(db, tag), object, [](const dtpVORNPlaceDataHolder&) { return true; });
}

// Finds or creates: a matching element has its record overwritten, otherwise a new one is made
// under the root. The record goes both ways, since it may take over the stored offsets. It returns
// kInvalidUID if no element could be made.
UID inVORNDocumentHelper::queryPlaceElement(dtpVORNPlaceDataHolder& record, bool useGivenOffsets, UID tag) {
    IDataBase* db = fDocument.GetDataBase();
    tag = placeTag(db, tag);
    const UID found = findPlaceElement(db, tag, record.objectRef, [&record](const dtpVORNPlaceDataHolder& existing) {
        return existing.matchesMountedItem(record);
    });
    if (found != kInvalidUID) {
        // This has to happen before the record is written, or the stored offsets would be lost. A
        // placement stored with offsets 12.5 and 3.0 keeps them when markPlacedItems comes with
        // 0.0 and 0.0, while markPlacedItemsAt replaces them.
        if (!useGivenOffsets) record.copyOffsets(inVORNPlaceElements::readRecord(UIDRef(db, found)));
        inVORNPlaceElements::writeRecord(UIDRef(db, found), record);
        return found;
    }
    InterfacePtr<IXMLElementCommands> commands = elementCommands();
    if (tag == kInvalidUID || !DTP_ASSERT(commands)) return kInvalidUID;
    UID created = kInvalidUID;
    // A place element has no content of its own. The page items are attached to the child elements
    // that tagPageItem puts under it.
    const ErrorCode code = commands->CreateElement(UIDRef(db, XMLStructure::GetRoot(db)), tag, IXMLElement::kNoContent,
                                                   kInvalidUID, -1, &created);
    if (!inVORNLogicUtils::chkSuccess(code, "Error creating element %d\n") || !DTP_ASSERT(created != kInvalidUID))
        return kInvalidUID;
    // The record must be written before the next lookup. The index files an element by the object
    // ID it finds on first sight, so an element seen while still without a record would not be
    // found under its object.
    inVORNPlaceElements::writeRecord(UIDRef(db, created), record);
    return created;
}

// Puts an element for the item under the placement, trying in turn: the frame of a table, the
// members of a group, an element that already exists, the graphic inside a frame, and last a new
// element. The item must not be null. The index is the position for the next child; it is passed
// by reference so that recursive calls go on counting.
void inVORNDocumentHelper::tagPageItem(UID tag, dtpPageItem* item, UID placeElement, int32_t& index) {
    // A table is recorded by the text frame that shows it.
    if (auto* table = dynamic_cast<dtpPageItemTable*>(item)) {
        auto* tableHelper = dynamic_cast<inVORNPageItemTableHelper*>(table->getTableHelper());
        // A table without a known owner frame leaves an empty reference, and then nothing is
        // tagged.
        const UIDRef frame = tableHelper ? tableHelper->ownerFrame() : UIDRef();
        if (std::unique_ptr<dtpPageItem> frameItem = frame.GetDataBase() ? wrapItem(frame.GetDataBase(), frame.GetUID())
                                                                         : nullptr)
            tagPageItem(tag, frameItem.get(), placeElement, index);
        return;
    }
    const UIDRef ref = refOf(item);
    IDataBase* db = ref.GetDataBase();
    if (tag == kInvalidUID || !db || !item->getPageItemHelper()) return;
    InterfacePtr<IXMLElementCommands> commands = elementCommands();
    if (!DTP_ASSERT(commands)) return;
    InterfacePtr<IHierarchy> hierarchy(ref, IID_IHIERARCHY);
    // A group gets no element itself. Its members are tagged one by one in hierarchy order, and
    // nested groups are taken apart the same way.
    if (db->GetClass(ref.GetUID()) == kGroupItemBoss) {
        for (int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i)
            if (std::unique_ptr<dtpPageItem> member = wrapItem(db, hierarchy->GetChildUID(i)))
                tagPageItem(tag, member.get(), placeElement, index);
        return;
    }
    // An element the host already keeps goes under the placement, unless it is there.
    auto adopt = [&](UID existing) {
        // Marking the same item again ends here, and the position does not advance because no
        // child is added.
        if (isAncestor(db, existing, placeElement)) return;
        inVORNLogicUtils::chkSuccess(commands->MoveElement(UIDRef(db, existing), placeElement, index++),
                                     "Error creating element %d\n");
    };
    // A text frame is recorded by its story's element, any other item by its own; a text frame
    // whose story has none got its own element when it was first marked.
    const UID story = TextFrames::GetStory(db, ref.GetUID());
    if (const UID existing = story != kInvalidUID ? XMLStructure::ElementOf(db, story) : kInvalidUID;
        existing != kInvalidUID)
        return adopt(existing);
    if (const UID existing = XMLStructure::ElementOf(db, ref.GetUID()); existing != kInvalidUID)
        return adopt(existing);
    // A graphic frame: the graphic inside it, or the first child with an element, stands for it.
    if (story == kInvalidUID && inVORNPageItemHelper(ref).isGraphicItem()) {
        if (!DTP_ASSERT(hierarchy)) return;
        // With exactly one child that is itself a graphic, the call repeats on that child, so the
        // innermost graphic is tagged and not the frame around it.
        if (hierarchy->GetChildCount() == 1 && inVORNPageItemHelper(UIDRef(db, hierarchy->GetChildUID(0))).isGraphicItem()) {
            if (std::unique_ptr<dtpPageItem> child = wrapItem(db, hierarchy->GetChildUID(0)))
                tagPageItem(tag, child.get(), placeElement, index);
            return;
        }
        // With no child or several, the frame is not replaced by one of them unless a child
        // already has an element. If none has, the frame gets a new element below.
        for (int32_t i = 0; i < hierarchy->GetChildCount(); ++i)
            if (const UID existing = XMLStructure::ElementOf(db, hierarchy->GetChildUID(i)); existing != kInvalidUID)
                return adopt(existing);
    }
    const ErrorCode code = commands->CreateElement(UIDRef(db, placeElement), tag, IXMLElement::kPageItem, ref.GetUID(),
                                                   index++, nullptr);
    inVORNLogicUtils::chkSuccess(code, "Error creating element %d\n");
}

// ---- marking ----------------------------------------------------------------------------------

void inVORNDocumentHelper::markPlacedItems(const dtpPlaceData& request, const std::vector<dtpPageItem*>& items,
                                           const dtpLayerVersionMap& layerVersions) {
    // The zero offsets are only a default for a new placement. The false keeps the offsets of one
    // that already exists.
    markItems(request, dtpVORNPlaceDataHolder(request, 0.0, 0.0), false, items, layerVersions);
}

void inVORNDocumentHelper::markPlacedItemsAt(const dtpPlaceData& request, const std::vector<dtpPageItem*>& items,
                                             const dtpLayerVersionMap& layerVersions, double dx, double dy) {
    // Here the offsets are the caller's decision, so true makes them replace those stored with an
    // existing placement.
    markItems(request, dtpVORNPlaceDataHolder(request, dx, dy), true, items, layerVersions);
}

// The record is taken by value because queryPlaceElement may change its offsets. All the items
// given end up under one place element.
void inVORNDocumentHelper::markItems(const dtpPlaceData& request, dtpVORNPlaceDataHolder record, bool useGivenOffsets,
                                     const std::vector<dtpPageItem*>& items, const dtpLayerVersionMap& layerVersions) {
    const UID placeElement = queryPlaceElement(record, useGivenOffsets);
    if (!DTP_ASSERT(placeElement != kInvalidUID)) return;
    IDataBase* db = fDocument.GetDataBase();
    const UID tag = placeTag(db, kInvalidUID);
    // Items on hidden layers are tagged too.
    const std::set<std::u16string> visible = getLayers(true);
    // The visible set was read just before this and is put back after the loop. A return added in
    // between would leave the document showing layers the user had hidden.
    setVisibleLayers(getLayers(false));
    for (dtpPageItem* item : items) {
        if (!item) continue;
        // Counted anew for each item, since tagging one may add no child, one, or several for a
        // group. New elements therefore go after those already there.
        int32_t index = static_cast<int32_t>(childrenOf(db, placeElement).size());
        tagPageItem(tag, item, placeElement, index);
        // The version of the item's layer comes first. The request's own version is used only if
        // the layer has none and the request carries mappings; with neither, the item is tagged
        // but its version data stays as it was.
        auto version = layerVersions.find(item->getLayerName());
        if (version != layerVersions.end()) {
            applyVersion(*item, version->second, request.workspaceID);
        } else if (!request.versionDetail.mappings.empty()) {
            dtpLayerVersion fromRequest;
            fromRequest.versionID = request.versionDetail.versionID;
            fromRequest.contextID = request.versionDetail.context;
            fromRequest.workspaceID = request.versionDetail.workspace;
            applyVersion(*item, fromRequest, request.workspaceID);
        }
    }
    setVisibleLayers(visible);
}

std::vector<dtpVORNObjectRef> inVORNDocumentHelper::getPlacedItems(int32_t pageNumber) {
    IDataBase* db = fDocument.GetDataBase();
    // Both sides are compared by enclosing frame, so content nested inside a frame counts as being
    // on the page if that frame is there.
    const std::set<UID> onPage = [&] {
        std::set<UID> frames;
        for (UID item : getItemsOnPage(getPageOffset(pageNumber)))
            if (UID frame = inVORNPlaceElements::enclosingFrame(db, item); frame != kInvalidUID) frames.insert(frame);
        return frames;
    }();
    // The set lists an object once even if several of its placements are on the page. The result
    // is therefore in the sort order of the references, not in document order.
    std::set<dtpVORNObjectRef> placed;
    const UID tag = placeTag(db, kInvalidUID);
    for (UID child : childrenOf(db, XMLStructure::GetRoot(db))) {
        InterfacePtr<IXMLElement> element(db, child, IID_IXMLELEMENT);
        if (!element || element->GetTagUID() != tag) continue;
        const std::vector<UID> parts = childrenOf(db, child);
        for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
            bool hit = false;
            for (UID item : inVORNPlaceElements::contentItems(UIDRef(db, *part)))
                hit = hit || onPage.count(inVORNPlaceElements::enclosingFrame(db, item));
            // One part on the page is enough, so the remaining parts of this placement need not be
            // looked at.
            if (hit) {
                placed.insert(inVORNPlaceElements::readRecord(UIDRef(db, child)).objectRef);
                break;
            }
        }
    }
    return std::vector<dtpVORNObjectRef>(placed.begin(), placed.end());
}

// ---- removing placements ----------------------------------------------------------------------

bool inVORNDocumentHelper::unplaceElement(const UIDRef& placeElement, std::set<std::u16string>& versions) {
    IDataBase* db = placeElement.GetDataBase();
    // A copy of the list is walked, because destroying page items can remove elements from under
    // the placement meanwhile.
    const std::vector<UID> parts = childrenOf(db, placeElement.GetUID());
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        std::vector<UID> items = inVORNPlaceElements::contentItems(UIDRef(db, *part));
        for (auto item = items.rbegin(); item != items.rend(); ++item) {
            const UID frame = inVORNPlaceElements::enclosingFrame(db, *item);
            // The whole enclosing frame is removed, not just the content in it. An item without
            // such a frame is removed itself.
            std::unique_ptr<dtpPageItem> pageItem = wrapItem(db, frame != kInvalidUID ? frame : *item);
            if (!pageItem) continue;
            const std::set<std::u16string>& itemVersions = pageItem->getVORNPageItemData().versions;
            // The versions have to be collected before the item is destroyed. They are added to
            // what the caller's set already holds.
            versions.insert(itemVersions.begin(), itemVersions.end());
            pageItem->destroy();
        }
    }
    InterfacePtr<IXMLElementCommands> commands = elementCommands();
    // The element may have gone with its last item; an element left over is tidied later.
    if (commands && db->IsValidUID(placeElement.GetUID()))
        inVORNLogicUtils::chkSuccess(commands->DeleteElement(placeElement), "Error deleting element %d\n");
    // A failed deletion of the element does not change the result.
    return true;
}

bool inVORNDocumentHelper::unplaceElement(const dtpXMLElement& placeElement, std::set<std::u16string>& versions) {
    // The element given may come from elsewhere, so it serves only as a description. The matching
    // placement is looked up in this document, and false is returned if there is none.
    dtpVORNPlaceDataHolder wanted(placeElement);
    IDataBase* db = fDocument.GetDataBase();
    const UID found = findPlaceElement(db, placeTag(db, kInvalidUID), wanted.objectRef,
                                       [&wanted](const dtpVORNPlaceDataHolder& record) {
                                           return record.matchesMountedItem(wanted);
                                       });
    return found != kInvalidUID && unplaceElement(UIDRef(db, found), versions);
}

bool inVORNDocumentHelper::unplace(dtpPlaceData& request) {
    // The order of the tests matters: the current place item is only looked at once the request is
    // known to hold exactly one.
    if (request.placeItems.size() != 1 || request.getCurrentPlaceItem().objectRef.isEmpty() || request.placeInGalley)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "only one placed object outside a galley can go");
    const UID element = queryPlaceElement(request.getCurrentPlaceItem().objectRef);
    if (element == kInvalidUID)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "the object was not placed in the document");
    // Read before the removal, as the record goes with the element. Afterwards it fills the
    // request with the placement's data and the versions collected.
    const dtpVORNPlaceDataHolder record = inVORNPlaceElements::readRecord(UIDRef(fDocument.GetDataBase(), element));
    std::set<std::u16string> versions;
    if (!unplaceElement(UIDRef(fDocument.GetDataBase(), element), versions)) return false;
    record.toPlaceData(request, versions);
    return true;
}

// Removes up to one placement for each object of the mounted item. Objects that are not placed are
// passed over, and the versions are collected only to be dropped.
bool inVORNDocumentHelper::unplaceMountedItem(const dtpVORNPlaceDataHolder::MountedItemInfo& info) {
    for (uint64_t i = 0; i < info.objectRefs.size(); ++i) {
        const UID element = queryPlaceElement(info, i);
        std::set<std::u16string> scratch;
        if (element != kInvalidUID) unplaceElement(UIDRef(fDocument.GetDataBase(), element), scratch);
    }
    return true;
}

// Removes at most one placement: that of the last object in the list that is placed. For A, B and
// C with C not placed, B goes and A stays. With skip set, nothing is removed.
bool inVORNDocumentHelper::unplaceElements(const std::vector<dtpVORNObjectRef>& objects, bool skip,
                                           dtpPlaceData& request) {
    for (auto object = objects.rbegin(); !skip && object != objects.rend(); ++object) {
        const UID element = queryPlaceElement(*object);
        if (element == kInvalidUID) continue;
        const UIDRef ref(fDocument.GetDataBase(), element);
        const dtpVORNPlaceDataHolder record = inVORNPlaceElements::readRecord(ref);
        std::set<std::u16string> versions;
        if (!unplaceElement(ref, versions)) return false;
        record.toPlaceData(request, versions);
        break;
    }
    // Tells whether the request still has an item to place, not whether something was removed:
    // with three place items, a current item of 2 gives true and 3 gives false.
    return request.currentItem < request.placeItems.size();
}

// ---- finding placed items ---------------------------------------------------------------------

namespace {

// Both the builder's items and the output are emptied first, so the output holds just the result
// of this visit. UIDs that cannot be wrapped are left out.
void collect(MountedItemsBuilder& builder, IDataBase* db, dtpDocumentHelper::PageItems& out) {
    builder.items().clear();
    builder.visitItems();
    out.clear();
    for (UID uid : builder.items())
        if (std::unique_ptr<dtpPageItem> item = wrapItem(db, uid)) out.push_back(std::move(item));
}

}  // namespace

void inVORNDocumentHelper::getItemsWithTag(PageItems& out, const dtpVORNObjectRef& object) {
    MountedItemsBuilder builder(fDocument, object);
    collect(builder, fDocument.GetDataBase(), out);
}

void inVORNDocumentHelper::getItemsWithPlaceTag(PageItems& out, const dtpPlaceData& request) {
    MountedItemsBuilderPlaceData builder(fDocument, request);
    collect(builder, fDocument.GetDataBase(), out);
}

dtpDocumentHelper::MountedItemMap inVORNDocumentHelper::getTaggedItems() {
    MountedItemsBuilder builder(fDocument, dtpVORNObjectRef());
    builder.visitItems();
    MountedItemMap result;
    const std::u16string furniture = dtpVORNObjectRef::Factory::createFurnitureRef().objectTypeID;
    for (UID uid : builder.items()) {
        std::unique_ptr<dtpPageItem> item = wrapItem(fDocument.GetDataBase(), uid);
        if (!item) continue;
        const dtpVORNPlaceDataHolder record = item->getPlaceDataHolder();
        const dtpVORNPlaceDataHolder::MountedItemInfo info = record.getMountedItemInfo();
        // The test for an empty list must stand before front(), which needs at least one object.
        // Items without a planned page and furniture do not belong in the map.
        if (record.plannedPageID.empty() || info.objectRefs.empty() || info.objectRefs.front().objectTypeID == furniture)
            continue;
        const MountedItemKey key{record.cellLeft, record.cellTop, record.cellRight, record.cellBottom, record.cellID};
        // The first item met for a cell sets its object ID, source label and locked state. Later
        // items of the same cell only join its set of items.
        auto [entry, added] = result.try_emplace(key);
        if (added) {
            entry->second.objectID = record.objectRef.objectID;
            // A mount type of 3 picks the pickup label, any other value the template label.
            PMString label(record.mountType == 3 ? "0xa7b00kVORNMountSourcePickup" : "0xa7b00kVORNMountSourceTemplate");
            entry->second.mountSourceLabel = dtpVORNStringUtils::fromUTF8(label.Translated().GetPlatformString());
            entry->second.locked = item->isLocked();
        }
        entry->second.items.insert(dtpPageItemIDData(item.get()));
    }
    return result;
}

// Collects one entry for each cell of a planned page, in the order first met. An empty plan ID
// takes the placements of all plans.
std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> inVORNDocumentHelper::getItemsMountedFromPlan(
    const std::u16string& planID) {
    std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> result;
    IDataBase* db = fDocument.GetDataBase();
    const UID tag = placeTag(db, kInvalidUID);
    for (UID child : childrenOf(db, XMLStructure::GetRoot(db))) {
        InterfacePtr<IXMLElement> element(db, child, IID_IXMLELEMENT);
        if (!element || element->GetTagUID() != tag) continue;
        const dtpVORNPlaceDataHolder record = inVORNPlaceElements::readRecord(UIDRef(db, child));
        if (!planID.empty() && planID != record.plannedPageID) continue;
        dtpVORNPlaceDataHolder::MountedItemInfo info = record.getMountedItemInfo();
        auto same = std::find_if(result.begin(), result.end(), [&info](const auto& entry) {
            return entry.plannedPageID == info.plannedPageID && entry.cellLeft == info.cellLeft &&
                   entry.cellTop == info.cellTop && entry.cellRight == info.cellRight &&
                   entry.cellBottom == info.cellBottom && entry.cellID == info.cellID;
        });
        if (same == result.end()) {
            result.push_back(std::move(info));
            continue;
        }
        // Objects already listed are not added twice: elements of one cell with objects A, B and
        // then B, C give A, B, C. Nothing is added to the result list here, so the iterator found
        // above stays valid.
        for (const dtpVORNObjectRef& object : info.objectRefs)
            if (std::find(same->objectRefs.begin(), same->objectRefs.end(), object) == same->objectRefs.end())
                same->objectRefs.push_back(object);
    }
    return result;
}

// This takes a page index as it is, whereas deleteNote takes a page number and converts it first.
// Mixing them up would address another page.
std::vector<dtpObjectWriteDetail::NoteSetting> inVORNDocumentHelper::getNoteChanges(int32_t pageIndex) {
    NoteChangesVisitor visitor(fDocument, getItemsOnPage(pageIndex));
    visitor.visitItems();
    return visitor.changes();
}

void inVORNDocumentHelper::deleteNote(int32_t pageNumber, const std::u16string& layerName) {
    NoteDeleteVisitor visitor(fDocument, getItemsOnPage(getPageOffset(pageNumber)), layerName);
    visitor.visitItems();
}

// ---- page place records -----------------------------------------------------------------------

namespace {

dtpStatus storePageRecord(IDataBase* db, UID page, const dtpVORNPlaceDataHolder& record) {
    InterfacePtr<ICommand> setDataCmd(CmdUtils::CreateCommand(kinVORNLogicSetPlaceDataHolderCmdBoss));
    if (!setDataCmd) return DTP_FAIL_ASSERT(setDataCmd);
    InterfacePtr<IinVORNLogicPlaceDataHolder> setData(setDataCmd, IID_IINVORNLOGICPLACEDATAHOLDER);
    if (!setData) return DTP_FAIL_ASSERT(setData);
    // The record goes into the command's own data holder. The page is named only in the item list,
    // and the change reaches it when the command runs.
    setData->set(record);
    setDataCmd->SetItemList(UIDList(UIDRef(db, page)));
    return inVORNLogicUtils::runCommand(setDataCmd.get());
}

}  // namespace

void inVORNDocumentHelper::markPage(int32_t pageNumber, const dtpPlaceData& request) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return;
    const int32_t first = getPageNumber(0);
    // Numbers are taken to run on from that of the first page: if it is 5, page 7 has index 2, and
    // a document of four pages accepts 5 to 8.
    const int32_t index = pageNumber - first;
    if (index < 0 || index >= pageList->GetPageCount()) {
        DTP_LOG(dtpLog::kError, "Invalid page number requested %d (%d - %d)\n", pageNumber, first,
                first + pageList->GetPageCount());
        return;
    }
    (void)storePageRecord(fDocument.GetDataBase(), pageList->GetNthPageUID(index),
                          dtpVORNPlaceDataHolder(request, 0.0, 0.0));
}

void inVORNDocumentHelper::updatePlanMarking(int32_t pageIndex, const std::u16string& planID) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return;
    if (pageIndex < 0 || pageIndex >= pageList->GetPageCount()) {
        DTP_LOG(dtpLog::kError, "Invalid page index requested %d (%d)\n", pageIndex, pageList->GetPageCount());
        return;
    }
    const UID page = pageList->GetNthPageUID(pageIndex);
    InterfacePtr<IinVORNLogicPlaceDataHolder> vornPlaceDataHolder(fDocument.GetDataBase(), page,
                                                                  IID_IINVORNLOGICPLACEDATAHOLDER);
    if (!DTP_ASSERT(vornPlaceDataHolder)) return;
    // A copy is changed, not the page's own record, so that the change goes through the command
    // and the other fields are kept.
    dtpVORNPlaceDataHolder record = *vornPlaceDataHolder->get();
    // An unchanged plan ends here, so no command is run for it.
    if (record.plannedPageID == planID) return;
    record.plannedPageID = planID;
    (void)storePageRecord(fDocument.GetDataBase(), page, record);
}

// Adds to the counts the caller passes in and does not clear them, so several documents can be
// summed up in one map. Pages without a plan are not counted.
void inVORNDocumentHelper::addPageMarkings(PageMarkings& markings) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return;
    for (int32_t i = 0; i < pageList->GetPageCount(); ++i) {
        InterfacePtr<IinVORNLogicPlaceDataHolder> vornPlaceDataHolder(fDocument.GetDataBase(),
                                                                      pageList->GetNthPageUID(i),
                                                                      IID_IINVORNLOGICPLACEDATAHOLDER);
        if (!DTP_ASSERT(vornPlaceDataHolder)) return;
        const std::u16string& plan = vornPlaceDataHolder->get()->plannedPageID;
        if (!plan.empty()) ++markings[getPageNumber(i)][plan];
    }
}

// ---- tidying and relinking --------------------------------------------------------------------

bool inVORNDocumentHelper::tidyElement(UID element) {
    IDataBase* db = fDocument.GetDataBase();
    InterfacePtr<IXMLElement> xml(db, element, IID_IXMLELEMENT);
    if (!xml) return false;
    const std::u16string name = XMLStructure::TagName(db, element);
    auto value = xml->GetAttributes().find(u"PV");
    const bool table = startsWith(name, kTableTagPrefix) ||
                       (value != xml->GetAttributes().end() && startsWith(value->second, kTableValuePrefix));
    InterfacePtr<IXMLElementCommands> commands = elementCommands();
    const auto remove = [&] { return commands && commands->DeleteElement(UIDRef(db, element)) == kSuccess; };
    const std::vector<UID> children = childrenOf(db, element);
    if (table) {
        // A table goes as a whole or not at all: one direct child with content keeps it with all
        // its cells. The children are not tidied one by one.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            InterfacePtr<IXMLElement> childXML(db, *child, IID_IXMLELEMENT);
            if (!DTP_ASSERT(childXML)) return false;
            if (childXML->GetContentUID() != kInvalidUID) return false;
        }
        return remove();
    }
    // An element tied to content stays, and nothing below it is looked at.
    if (xml->GetContentUID() != kInvalidUID) return false;
    bool childDeleted = false;
    // The recursive call must stand left of the ||. The other way round, the first deleted child
    // would keep the remaining ones from being visited.
    for (auto child = children.rbegin(); child != children.rend(); ++child) childDeleted = tidyElement(*child) || childDeleted;
    // The child count is read again, as the list above dates from before the deletions. An empty
    // element with a foreign name goes only if tidying emptied it: a "Chapter" holding just an
    // empty "VORN" element goes with it, while a "Chapter" that was empty from the start stays.
    if (xml->GetChildCount() == 0 && (startsWith(name, kSystemTagPrefix) || childDeleted)) return remove();
    return false;
}

void inVORNDocumentHelper::tidyTags() {
    // Read once at the start, so a key pressed or released while the elements are tidied makes no
    // difference.
    const bool shift = gShiftKeyHeld;
    IDataBase* db = fDocument.GetDataBase();
    const UID root = db ? XMLStructure::GetRoot(db) : kInvalidUID;
    if (!DTP_ASSERT(root != kInvalidUID)) return;
    const std::vector<UID> children = childrenOf(db, root);
    // Only the root's children are passed on, so the root itself stays even when it ends up empty.
    for (auto child = children.rbegin(); child != children.rend(); ++child) tidyElement(*child);
    if (!shift) return;
    InterfacePtr<IStoryList> storyList(fDocument, IID_ISTORYLIST);
    if (!DTP_ASSERT(storyList)) return;
    // The backing store is the story that holds XML content not placed in the layout. It can be
    // without frames quite properly, so it has to be kept out of the deletion.
    const UID backingStore = XMLStructure::GetBackingStore(db);
    // The stories are gathered first and deleted afterwards, because deleting during the walk
    // would shift the positions in the story list.
    std::set<UID> frameless;
    for (int32_t i = 0; i < storyList->GetStoryCount(); ++i) {
        const UID story = storyList->GetNthStoryUID(i);
        InterfacePtr<IFrameList> frames(db, story, IID_IFRAMELIST);
        if (story != backingStore && (!frames || frames->GetFrameCount() == 0)) frameless.insert(story);
    }
    for (UID story : frameless) {
        InterfacePtr<ICommand> uidDeleteCmd(CmdUtils::CreateCommand(kDeleteStoryCmdBoss));
        if (!DTP_ASSERT(uidDeleteCmd)) return;
        uidDeleteCmd->SetItemList(UIDList(UIDRef(db, story)));
        inVORNLogicUtils::processCommand(uidDeleteCmd.get());
    }
}

// Renames plans and sections in the place elements first, then plans in the page records. Names
// that are not in the maps stay as they are.
void inVORNDocumentHelper::relinkDocument(const NameMap& planChanges, const NameMap& sectionChanges) {
    IDataBase* db = fDocument.GetDataBase();
    const UID root = db ? XMLStructure::GetRoot(db) : kInvalidUID;
    if (!DTP_ASSERT(root != kInvalidUID)) return;
    const UID tag = placeTag(db, kInvalidUID);
    for (UID child : childrenOf(db, root)) {
        InterfacePtr<IXMLElement> element(db, child, IID_IXMLELEMENT);
        if (!DTP_ASSERT(element)) return;
        if (element->GetTagUID() != tag) continue;
        dtpVORNPlaceDataHolder record = inVORNPlaceElements::readRecord(UIDRef(db, child));
        bool changed = false;
        // Each name is looked up once, from its old value, so an exchange works: with A to B and B
        // to A in the map, a record with A ends as B and is not turned back.
        if (auto plan = planChanges.find(record.plannedPageID); plan != planChanges.end()) {
            record.plannedPageID = plan->second;
            changed = true;
        }
        if (auto section = sectionChanges.find(record.sectionObjectID); section != sectionChanges.end()) {
            record.sectionObjectID = section->second;
            changed = true;
        }
        // Only changed records are written. The object is not touched, so the index of place
        // elements still finds them.
        if (changed) inVORNPlaceElements::writeRecord(UIDRef(db, child), record);
    }
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return;
    for (int32_t i = 0; i < pageList->GetPageCount(); ++i) {
        const UID page = pageList->GetNthPageUID(i);
        InterfacePtr<IinVORNLogicPlaceDataHolder> vornPlaceDataHolder(db, page, IID_IINVORNLOGICPLACEDATAHOLDER);
        if (!DTP_ASSERT(vornPlaceDataHolder)) return;
        dtpVORNPlaceDataHolder record = *vornPlaceDataHolder->get();
        auto plan = planChanges.find(record.plannedPageID);
        // A page without a plan is left alone, even if the map has an entry for the empty name.
        if (record.plannedPageID.empty() || plan == planChanges.end()) continue;
        record.plannedPageID = plan->second;
        // The first failure ends the relinking. Elements and pages already written keep their new
        // names.
        if (storePageRecord(db, page, record).failed()) return;
    }
}

// The document façade's selection, marking and query operations, the document dumps and the line
// styles of another document file.
#include "inVORNLogicDocCmd.h"

#include "FileReplacement.h"
#include "HostIDs.h"
#include "IDocument.h"
#include "HostSession.h"
#include "IinVORNLogicCmd.h"
#include "IinVORNLogicDocPersistData.h"
#include "InterfacePtr.h"
#include "dtpDocument.h"
#include "dtpDocumentDumpWriter.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "inVORNCommandSequence.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemIterator.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <sstream>

// Each call builds its own dtpDocument and drops it on return, as the other document operations
// here do, so nothing is cached between calls. False covers both a missing document and a plan the
// document did not accept.
bool inVORNLogicDocCmd::setPagePlaceData(int32_t pageNumber, const PagePlaceRecord& record) {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document && document->setPagePlan(pageNumber, record.text, record.object, record.version);
}

// Reads the styles out of a document that may or may not be open already. The helper starts on an
// empty UIDRef and first tries to adopt an open document; only if that fails does it open the path
// itself. A failed open is logged and gives an empty map, which a caller cannot tell from a
// document without line styles.
dtpLineStyleMap inVORNLogicDocCmd::getLineStylesFrom(const std::u16string& documentFile) {
    inVORNDocumentHelper other{UIDRef()};
    const bool alreadyOpen = other.adoptOpenDocument(documentFile);
    if (!alreadyOpen && !other.open(documentFile, true)) {
        DTP_ERROR_MESSAGE("Doc open failed");
        return {};
    }
    const UIDRef opened = other.getDocument();
    // The styles are copied into this local before the close below, because the persistent data
    // belongs to the other document. If that data cannot be had, the map stays empty and the close
    // still runs.
    dtpLineStyleMap styles;
    InterfacePtr<IinVORNLogicDocPersistData> docPersist(opened, UseDefaultIID());
    if (DTP_ASSERT(docPersist) && docPersist->get())
        styles = docPersist->get()->lineStyles;
    // Only a document opened by this call is closed; an adopted one was open before and has to
    // stay open for whoever uses it.
    if (!alreadyOpen)
        other.close(false);
    return styles;
}

// Without a page item the result is a default dtpPlaceData and referenceStart keeps the caller's
// value, so the caller should initialise it.
dtpPlaceData inVORNLogicDocCmd::getSelectionData(const UIDRef& item, int32_t rangeStart, int32_t rangeEnd,
                                                 int32_t& referenceStart) {
    std::unique_ptr<dtpPageItem> pageItem = inVORNLogicUtils::createPageItem(item);
    return pageItem ? pageItem->getPlaceData(rangeStart, rangeEnd, referenceStart) : dtpPlaceData();
}

std::vector<dtpObjectDetailRequest> inVORNLogicDocCmd::getPlacedObjects() {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document ? document->getPlacedObjectRequests() : std::vector<dtpObjectDetailRequest>();
}

void inVORNLogicDocCmd::tidyTags() {
    // Declared before the document, so the sequence is still open while the tags are tidied and
    // ends after the document object is gone. The string table shows this key as "Tidy Mount
    // Tags".
    inVORNCommandSequence sequence(PMString("0xa7a00kVORNLogicTidyMountTagsCmdKey"), false);
    if (std::unique_ptr<dtpDocument> document = createDocument())
        document->tidyTags();
}

void inVORNLogicDocCmd::adornPageItems(bool on) {
    InterfacePtr<IDocument> doc(this, IID_IDOCUMENT);
    if (!DTP_ASSERT(doc))
        return;
    using Flag = dtpPageItemIteratorOptions::Flag;
    // The walk enters groups and takes text and graphic frames; documentRef() limits it to this
    // document.
    inVORNPageItemIterator walk(dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames,
                                                                  Flag::kDescendIntoGroups, Flag::kLayerTest,
                                                                  Flag::kTableOnce}),
                                documentRef());
    // A UID means something only within its database, so the list is bound to this document's. It
    // is filled completely first, and the adornment is then switched by one call for all items.
    UIDList items(documentRef().GetDataBase());
    while (walk.hasNext())
        if (std::unique_ptr<dtpPageItem> item = walk.getCurrentItem())
            items.Append(UID(item->getPageItemIDData().getUID()));
    Utils<IinVORNLogicCmd> logic;
    if (DTP_ASSERT(logic))
        logic->adornPageItems(items, on);
}

std::map<dtpPageItemIDData, dtpVORNPageItemDataHolder> inVORNLogicDocCmd::getPageItemDataHolders() {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document ? document->getPageItemDataMap() : std::map<dtpPageItemIDData, dtpVORNPageItemDataHolder>();
}

// The ID belongs to the frame, so an item inside one is first resolved to its enclosing frame.
// False can mean no document, no frame or an ID the document refuses.
bool inVORNLogicDocCmd::canSetFrameID(const UIDRef& item, const std::u16string& frameID) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return false;
    std::unique_ptr<dtpPageItem> frame = inVORNLogicUtils::createPageItem(inVORNLogicUtils::getEnclosingFrame(item));
    return frame && document->canSetFrameID(*frame, frameID);
}

bool inVORNLogicDocCmd::ensureUniqueFrameIDs() {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document && document->ensureUniqueFrameIDs();
}

// True when every given item carries the object's tag; further tagged items do not matter. With
// items 210 and 214, tags on 210, 214 and 300 empty the set and give true, while a tag on 210
// alone leaves 214 and gives false.
bool inVORNLogicDocCmd::isMarkedPlaceOf(const dtpVORNObjectRef& object, const UIDList& items) {
    // The comparison below uses bare UIDs, and another database can hold the same numbers, so
    // foreign lists are turned away here. An empty list would otherwise count as fully marked.
    if (items.IsEmpty() || items.GetDataBase() != documentRef().GetDataBase())
        return false;
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document || !document->getDocumentHelper())
        return false;
    // A set folds duplicate entries into one, so a single erase is enough for each item.
    std::set<UID> untagged;
    for (int32_t index = 0; index < items.Length(); ++index)
        untagged.insert(items[index]);
    dtpDocumentHelper::PageItems tagged;
    document->getDocumentHelper()->getItemsWithTag(tagged, object);
    for (const std::unique_ptr<dtpPageItem>& item : tagged)
        untagged.erase(UID(item->getPageItemIDData().getUID()));
    return untagged.empty();
}

void inVORNLogicDocCmd::markAsPlace(const dtpVORNObjectRef& object, const UIDList& items) {
    inVORNCommandSequence sequence(PMString("0xa7a00kVORNLogicMarkAsPlaceCmdKey"), false);
    std::unique_ptr<dtpDocument> document = createDocument();
    dtpDocumentHelper* helper = document ? document->getDocumentHelper() : nullptr;
    if (!helper) {
        DTP_LOG(dtpLog::kError, "markAsPlace - problem getting document\n");
        return;
    }
    // Must be read before markPlacedItems runs, or the items marked by this call would count as
    // earlier places of the object.
    dtpDocumentHelper::PageItems tagged;
    helper->getItemsWithTag(tagged, object);
    dtpDocumentHelper::PageItems pageItems;
    // Starting at the largest double lets the first located item replace both values. Left and top
    // are minimised separately: items at (72, 100) and (40, 180) give (40, 100), a corner that
    // neither item has.
    double left = std::numeric_limits<double>::max();
    double top = std::numeric_limits<double>::max();
    for (int32_t index = 0; index < items.Length(); ++index) {
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(items.GetRef(index));
        if (!item)
            continue;
        double itemLeft = 0.0, itemTop = 0.0, right = 0.0, bottom = 0.0;
        if (item->getLocation(itemLeft, itemTop, right, bottom, false, false)) {
            left = std::min(left, itemLeft);
            top = std::min(top, itemTop);
        }
        pageItems.push_back(std::move(item));
    }
    if (pageItems.empty())
        return;
    dtpPlaceData request;
    request.addObjectPlace(object);
    if (!tagged.empty()) {
        // A further mark of an object keeps the place where the object was first placed.
        const dtpVORNPlaceDataHolder first = tagged.front()->getPlaceDataHolder();
        request.setPosition(first.x, first.y);
    } else {
        request.setPosition(left, top);
    }
    // These are borrowed pointers; pageItems owns the objects and must outlive the call below.
    std::vector<dtpPageItem*> marked;
    for (const std::unique_ptr<dtpPageItem>& item : pageItems)
        marked.push_back(item.get());
    helper->markPlacedItems(request, marked, dtpLayerVersionMap());
}

std::u16string inVORNLogicDocCmd::getLayerName(const UIDRef& item) {
    std::unique_ptr<dtpPageItem> pageItem = inVORNLogicUtils::createPageItem(item);
    return pageItem && pageItem->getPageItemHelper() ? pageItem->getPageItemHelper()->getLayerName() : u"";
}

std::string inVORNLogicDocCmd::dumpDocumentToString(int32_t option) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document || !document->getDocumentHelper())
        return {};
    return dtpDocumentDumpWriter::dumpDocumentToString(*document, option != 0);
}

void inVORNLogicDocCmd::dumpDocument(const std::u16string& path, int32_t option) {
    std::unique_ptr<dtpDocument> document = createDocument();
    const auto dump = [&](std::ostream& out, std::string& why) {
        // The comma expression sets the reason and then yields false, so both returns of the
        // lambda are bool. The reason ends up in the log line below.
        if (!document || !document->getDocumentHelper()) return (why = "there is no document to write", false);
        dtpDocumentDumpWriter::dumpDocument(out, *document, option != 0);
        return true;
    };
    std::string why;
    if (!FileReplacement::Write(std::filesystem::path(path).string(), dump, why))
        DTP_LOG(dtpLog::kError, "Failed to write file '%ls': %s\n", path.c_str(), why.c_str());
}

dtpVORNDocDataHolder inVORNLogicDocCmd::getVORNDocData() {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document ? document->getVORNDocData() : dtpVORNDocDataHolder();
}

// The save comes before the record is set, so the saved state does not yet contain the new record.
// Swapping the two steps would write it out.
void inVORNLogicDocCmd::setVORNDocData(const dtpVORNDocDataHolder& record, bool saveFirst) {
    std::unique_ptr<dtpDocument> document = createDocument();
    dtpDocumentHelper* helper = document ? document->getDocumentHelper() : nullptr;
    if (!helper)
        return;
    if (saveFirst)
        helper->saveDocument();
    helper->setVORNDocData(record);
}

bool inVORNLogicDocCmd::isRectangularBox(const UIDRef& item) {
    std::unique_ptr<dtpPageItem> pageItem = inVORNLogicUtils::createPageItem(item);
    return pageItem && pageItem->getPageItemHelper() && pageItem->getPageItemHelper()->isRectangularBox();
}

// Without a document the record is left exactly as the caller passed it.
void inVORNLogicDocCmd::getTemplateSizes(dtpVORNDocDataHolder& record) {
    if (std::unique_ptr<dtpDocument> document = createDocument())
        document->getTemplateSizes(record);
}

IinVORNLogicDocCmd::MountedItemMap inVORNLogicDocCmd::getMountedItems() {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document || !document->getDocumentHelper())
        return {};
    return document->getDocumentHelper()->getTaggedItems();
}

// Works from the ID data alone and does not consult this façade's document. IDs for which the
// factory gives no item are skipped, so a map with outdated entries still unlocks the rest.
void inVORNLogicDocCmd::unlockItems(const MountedItemMap& items) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!DTP_ASSERT(factory))
        return;
    for (const auto& [key, entry] : items)
        for (const dtpPageItemIDData& id : entry.items)
            if (std::unique_ptr<dtpPageItem> item = factory->getPageItem(id, 0))
                item->setLocked(false);
}

void inVORNLogicDocCmd::getInvalidTransformations(std::set<dtpAttribID>& invalid) {
    if (std::unique_ptr<dtpDocument> document = createDocument())
        document->collectInvalidTransformations(invalid);
}

// Unlike the other bool operations here, a missing document gives true: with nothing to remove,
// the removal counts as done.
bool inVORNLogicDocCmd::removeTransformations(const std::set<dtpAttribID>& chosen) {
    std::unique_ptr<dtpDocument> document = createDocument();
    return !document || document->removeInvalidTransformations(chosen);
}

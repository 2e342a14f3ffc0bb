// The document façade's calling pattern and its operations that put server data into the document
// or take it out: place, update, apply reviewed updates, change, unplace, replace a selection,
// relink and save to the server.
#include "inVORNLogicDocCmd.h"

#include "AcquireWaitCursor.h"
#include "HostIDs.h"
#include "IDocument.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageItem.h"
#include "dtpXMLActionHandler.h"
#include "inVORNCommandSequence.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"

namespace {
// Names two kinds of sequence: the single one that place opens around a multi-version request, and
// the one placeEntries opens per pass when asked to.
constexpr const char* kDragDropKey = "0xa7a00kinVORNLogicStringKeyDragDropCommand";
constexpr const char* kUpdateProblemKey = "0xa7a00kVORNUpdateProblemKey";
}  // namespace

UIDRef inVORNLogicDocCmd::documentRef() const { return ::GetUIDRef(this); }

// Each call builds a new document and helper owned by the caller, so two operations do not share a
// model object. The IDocument query is a check alone; the helper itself is given the UIDRef.
std::unique_ptr<dtpDocument> inVORNLogicDocCmd::createDocument() const {
    InterfacePtr<IDocument> doc(this, IID_IDOCUMENT);
    if (!DTP_ASSERT(doc))
        return nullptr;
    return std::make_unique<dtpDocument>(std::make_unique<inVORNDocumentHelper>(documentRef()));
}

// Without version entries the items are walked once and the undo steps are left to placeEntries.
// With entries, one sequence encloses a full walk of the place items per version: two versions and
// three items mean the three items are walked twice, since placeEntries starts again at item 0.
bool inVORNLogicDocCmd::place(dtpPlaceData& request) {
    AcquireWaitCursor cursor;
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return false;
    if (request.multiVersions.empty())
        return placeEntries(*document, request, true, u"");
    inVORNCommandSequence sequence(PMString(kDragDropKey), true);
    bool allPlaced = true;
    const size_t entries = request.multiVersions.size();
    for (size_t index = 0; index < entries; ++index) {
        // A copy: the place data's own list may not outlive the pass.
        const dtpPlaceData::MultiVersion entry =
            index == 0 ? request.getFirstMultiVersion() : request.getNextMultiVersion();
        // The caller's request is overwritten in place. After the call it carries the layer,
        // version and context of the last entry, not the values it came in with.
        request.layer = entry.layer;
        request.versionDetail.versionID = entry.versionID;
        request.versionDetail.context = entry.contextID;
        // The engines map layers by the version list: it holds the entry's version alone. (setVersion
        // would also empty the place items.)
        request.clearVersionIDs();
        request.addVersionID(entry.versionID);
        if (!placeEntries(*document, request, false, entry.layer))
            allPlaced = false;
    }
    // Committed even when an entry failed: the versions that were placed stay in the document, and
    // the false result is what tells the caller that some were not.
    sequence.commit();
    return allPlaced;
}

// The request's currentItem is the cursor, and performPlace is what moves it, by one item or by
// several. With three items, a pass that takes two moves it from 0 to 2, the next from 2 to 3, and
// the loop ends with true. An empty item list counts as a failure, and the first failing pass ends
// the walk.
bool inVORNLogicDocCmd::placeEntries(dtpDocument& document, dtpPlaceData& request, bool ownSequence,
                                     const std::u16string& entryText) {
    request.currentItem = 0;
    if (request.placeItems.empty())
        return false;
    dtpXMLActionHandler* actions = dtpXMLActionHandler::getInstance();
    if (!DTP_ASSERT(actions))
        return false;
    bool result = true;
    while (result && request.currentItem < request.placeItems.size()) {
        // Scoped to the loop body, so one pass's sequence has ended before the next one begins. It
        // stays null when the caller already holds a sequence around all passes.
        std::unique_ptr<inVORNCommandSequence> sequence;
        if (ownSequence)
            sequence = std::make_unique<inVORNCommandSequence>(PMString(kDragDropKey), true);
        const uint64_t before = request.currentItem;
        result = actions->performPlace(document, request, entryText);
        if (sequence)
            sequence->commit();
        // A place entry that consumed nothing would repeat the same item for ever.
        if (result && request.currentItem == before) {
            DTP_LOG(dtpLog::kError, "The place entry did not advance the request\n");
            result = false;
        }
    }
    return result;
}

// A null item means the whole document, otherwise the one page item is updated. Caches are cleared
// first so that the update does not work from server data fetched earlier. A document or page item
// that cannot be made leaves result false, which ends in the alert and an uncommitted sequence.
bool inVORNLogicDocCmd::update(const dtpUpdateOptions& options, const UIDRef& item) {
    AcquireWaitCursor cursor;
    inVORNCommandSequence sequence(PMString("0xa7a00kinVORNLogicStringKeyUpdateCmd"), true);
    if (dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance())
        retrieval->clearCaches(false);
    bool result = false;
    if (item == UIDRef::gNull) {
        if (std::unique_ptr<dtpDocument> document = createDocument())
            result = document->prefetchUpdateData(options);
    } else if (std::unique_ptr<dtpPageItem> pageItem = inVORNLogicUtils::createPageItem(item)) {
        // Both ends must be set for the range to be checked: with start 5 and end -1 hasRange is
        // false and the containment test is skipped.
        const bool hasRange = options.rangeStart != -1 && options.rangeEnd != -1;
        // The order matters: update changes the item, so it runs last, after the range and the
        // permission to modify have been confirmed.
        result = (!hasRange || pageItem->containsTextRange(options.rangeStart, options.rangeEnd)) &&
                 pageItem->canModify() && pageItem->update(options);
    }
    if (result)
        sequence.commit();
    else
        DTP_ERROR_ALERT(kUpdateProblemKey, false);
    return result;
}

// Collects without a command sequence. The map has the type databaseUpdate takes, and it is also
// empty when no document could be built.
dtpFrameUpdateDataMap inVORNLogicDocCmd::getDocumentUpdateData(bool flag) {
    std::unique_ptr<dtpDocument> document = createDocument();
    return document ? document->collectFrameUpdateData(flag) : dtpFrameUpdateDataMap();
}

// A failed apply leaves the sequence uncommitted, so it is rolled back; unlike update, this raises
// no alert and returns nothing.
void inVORNLogicDocCmd::databaseUpdate(const dtpFrameUpdateDataMap& changes) {
    AcquireWaitCursor cursor;
    inVORNCommandSequence sequence(PMString("0xa7a00kinVORNLogicStringKeyDatabaseUpdateCmd"), true);
    std::unique_ptr<dtpDocument> document = createDocument();
    if (document && document->applyFrameUpdateData(changes))
        sequence.commit();
}

// When unplaceElements fails, the early return leaves the sequence uncommitted and so takes back
// what was already changed.
bool inVORNLogicDocCmd::changePlacedItem(const std::vector<dtpVORNObjectRef>& objects,
                                         const std::u16string& mountSource, bool placeInGalley, bool useFreeSpace) {
    AcquireWaitCursor cursor;
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return false;
    inVORNCommandSequence sequence(PMString("0xa7a00kinVORNLogicStringKeyReplaceCmd"), true);
    if (!document->unplaceElements(objects, mountSource, placeInGalley, useFreeSpace))
        return false;
    sequence.commit();
    return true;
}

void inVORNLogicDocCmd::unplaceItem(const std::vector<dtpVORNObjectRef>& objects, bool placeInGalley) {
    AcquireWaitCursor cursor;
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return;
    inVORNCommandSequence sequence(PMString("0xa7a00kinVORNLogicStringKeyUnplaceCmd"), true);
    if (document->unplaceObject(objects, placeInGalley))
        sequence.commit();
}

// The sequence is built with false and has no commit, unlike those built with true, which abort
// unless committed. An item that cannot be made or modified is passed over silently.
void inVORNLogicDocCmd::replaceSelection(const UIDRef& item, int32_t rangeStart, int32_t rangeEnd,
                                         const dtpPlaceData& request) {
    inVORNCommandSequence sequence(PMString("0xa7a00kVORNLogicReplaceSelectionCmdKey"), false);
    std::unique_ptr<dtpPageItem> pageItem = inVORNLogicUtils::createPageItem(item);
    if (pageItem && pageItem->canModify())
        pageItem->processConditionInRange(rangeStart, rangeEnd, request);
}

void inVORNLogicDocCmd::relinkDocument(const NameMap& versionChanges, const NameMap& planChanges) {
    AcquireWaitCursor cursor;
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return;
    inVORNCommandSequence sequence(PMString("0xa7a00kVORNLogicRelinkDocumentCmdKey"), false);
    document->relinkDocument(versionChanges, planChanges, NameMap(), false, true, false);
}

bool inVORNLogicDocCmd::saveDocToDB(int32_t saveMode, const dtpVORNObjectRef& object, const dtpContextID& context,
                                    bool closeAfterSave, std::vector<dtpPagePlanState>& states) {
    std::unique_ptr<dtpDocument> document = createDocument();
    if (!document)
        return false;
    AcquireWaitCursor cursor;
    bool saved = false;
    {
        inVORNCommandSequence sequence(PMString("0xa7a00kVORNLogicGeneralCmdKey"), true);
        saved = document->saveToDB(saveMode, object, context, states, u"", true);
        // Committed whether or not the save succeeded; the saved flag alone decides about closing
        // and the result.
        sequence.commit();
    }
    // Closed only after the sequence ended (the document's journal goes with it), and saved to
    // its file first: the local file stays the user's.
    if (saved && closeAfterSave && document->getDocumentHelper()) {
        // Without a helper the document stays open, and the call still returns true because the
        // save to the server was done.
        document->getDocumentHelper()->saveDocument();
        document->close(false);
    }
    return saved;
}

// Ties the class to its implementation ID, through which the host's object model creates it.
CREATE_PMINTERFACE(inVORNLogicDocCmd, kinVORNLogicDocCmdImpl);

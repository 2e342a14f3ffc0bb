// Saving a document to the server: the write name and identity, the validating pre-write with
// the revision and structure-point checks, the data of each data choice and the write.
#include "dtpSaveDocToDBHandler.h"

#include "PageDataHandler.h"
#include "dtpBase64.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectDetail.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpObjectWriteInterface.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpPagePlanState.h"
#include "dtpPageTemplateStructure.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpXMLElement.h"

#include <algorithm>
#include <exception>
#include <set>

namespace {

// Message key handed to the alerts shown when the pre-write or the write fails, and when the
// document's object could not be asked about.
const char kErrorSavingKey[] = "0xa7a00kVORNErrorSavingPageToDB";
const char16_t kDefaultMasterDocument[] = u"Default Master Document";
// Attribute ID of a page's usage XML. The template pages are stored under it, and pageSaveInfo
// picks the same attribute out again by this ID, so both sides must use this one constant.
const char16_t kSpaceData[] = u"zorva.page.spacedata";
// A write status of the server's database that names a full table space; the detail follows it.
const std::u16string kTableSpaceFull = u"ORA-01691";
// Number of characters cut from a full-table-space status before it is shown: the nine of the code
// and the one after it. "ORA-01691: unable" leaves " unable" as the detail.
constexpr size_t kTableSpaceFullPrefix = 10;
// The page-plan state of a plan not mounted.
constexpr int32_t kPlanNotMounted = 1;

// Builds an attribute with exactly one value. An empty value still gives a list of one empty
// string, so the attribute is sent rather than left out.
dtpObjectWriteDetail::Attrib saveAttribute(const char16_t* id, const std::u16string& value) {
    return dtpObjectWriteDetail::Attrib(dtpAttribID(id), {value});
}

std::u16string decimal(int64_t value) { return dtpVORNStringUtils::fromUTF8(std::to_string(value)); }

// Restores the visible layers of the document when a save ends, however it ends.
class VisibleLayersGuard {
public:
    // The visible layers are read at construction, so the guard must be created before anything in
    // the save can change them. It holds the helper by reference, and the helper must outlive it.
    explicit VisibleLayersGuard(dtpDocumentHelper& helper) : fHelper(helper), fLayers(helper.getLayers(true)) {}
    ~VisibleLayersGuard() { fHelper.setVisibleLayers(fLayers); }
    // Not copyable, because each copy would set the layers again when it is destroyed.
    VisibleLayersGuard(const VisibleLayersGuard&) = delete;
    VisibleLayersGuard& operator=(const VisibleLayersGuard&) = delete;

private:
    dtpDocumentHelper& fHelper;
    const std::set<std::u16string> fLayers;
};

}  // namespace

// One save: constructed, run once, discarded.
class dtpSaveDocToDBHandler::Save {
public:
    // Parent and context are kept as references into the request, so the request must live until
    // the run is over. The other request settings are copied.
    Save(dtpDocument& document, const Request& request)
        : fDocument(document),
          fDataChoice(request.mode),
          fParentRef(request.parent),
          fContextID(request.context),
          fDocumentHelper(document.getDocumentHelper()),
          fAdopt(request.adopt),
          fCheckMode(request.checkMode),
          fValidateStructurePoint(request.checkStructurePoints) {}

    // Runs the whole save and answers whether the document was written. With empty states the page
    // plans are taken from the document's own page marking; beforePage is passed on to the write.
    bool perform(const std::u16string& beforePage, const std::vector<dtpPagePlanState>& states, std::u16string* reply);
    std::u16string pageSaveInfo(int32_t zoom);

private:
    using PagePlans = PageDataHandler::PagePlans;

    // Asks the server whether the document may be written and, when it may, leaves its answer in
    // fWriteDetail and the identity in the document's record. False ends the save before any
    // content is read.
    bool validateDocumentWrite(std::u16string* reply);
    // Checks that the parent the document is saved under lies on the path of its plans or of its
    // notes' publication. When nothing gives a usable path, the save is allowed.
    bool verifyDocumentStructurePoint(std::u16string& message, const dtpVORNObjectRef& parent);
    // Decides from the path's first entry whether the parent lies on it; reports a refusal.
    bool parentOnPath(const std::vector<dtpObjectDetail>& path, const dtpVORNObjectRef& parent, std::u16string& message);
    // Besides choosing the type, this can give the default master document its object and save the
    // document, so it must run after fDocData is read.
    dtpVORNObjectRef getDocumentTypeRef();
    // False when an object fetch it needed could not be made (reported); the record is unchanged.
    bool getDocumentWriteName(std::u16string& name);
    // Empties "O"/"OT" when the server answered for the document's object that it does not know
    // it or (with adopt) that it bears another name; keeps the name of a kept object in name.
    bool keepOrDetach(const std::u16string& baseName, std::u16string& name);
    // Looks among the parent's children for one with this name and a matching type and makes it
    // the document's object. Finding none is a success too; false means that the question could
    // not be asked.
    bool adoptChild(const std::u16string& baseName);
    bool checkRevision(std::u16string* reply);
    void recordIdentity();
    // After a failed write: a document that the pre-write gave a new object keeps the record it had
    // before, so that it never points at an object that holds nothing of it.
    void forgetUnwrittenObject();
    // Puts fDocData into the document and saves the document, so that the record persists with it.
    // Changing fDocData alone reaches neither.
    void storeDocData();
    void loadDocumentContent();
    // Empty unless the version has exactly one path and a publication directly above it.
    dtpVORNObjectRef getPublicationOfVersion(const std::u16string& versionID);
    // The versions of the plan notes on every page.
    std::set<std::u16string> noteVersions();
    void addPageDetails(int32_t pageIndex, const PagePlans& pagePlans, int32_t zoom);
    void collectData(const std::vector<dtpPagePlanState>& states);
    void addPageTemplatePages(int32_t pageCount);
    void addPublicationTemplatePages(int32_t pageCount);
    void addProductTemplateLimits();
    dtpPageTemplateStructure templateStructureOfPage(int32_t pageIndex);
    bool write(const std::u16string& beforePage, std::u16string* reply);

    dtpDocument& fDocument;
    int32_t fDataChoice;
    // These two refer to the caller's request and are not copies.
    const dtpVORNObjectRef& fParentRef;
    const dtpContextID& fContextID;
    dtpDocumentHelper* fDocumentHelper;
    bool fAdopt;
    int32_t fCheckMode;
    bool fValidateStructurePoint;
    // Working copy of the record kept in the document. Changes to it take effect in the document
    // through storeDocData.
    dtpVORNDocDataHolder fDocData;
    // The record as it was before the pre-write's answer was recorded.
    dtpVORNDocDataHolder fDocDataBeforeWrite;
    // Set once in perform before the validation, which uses it as the reference of a new object
    // and passes its type ID to the pre-write.
    dtpVORNObjectRef fDocumentTypeRef;
    // Starts empty, is replaced as a whole by the pre-write's answer, is then filled with content,
    // pages and attributes, and is finally what documentWrite sends.
    dtpObjectWriteDetail fWriteDetail{u""};
};

bool dtpSaveDocToDBHandler::performSave(dtpDocument& document, const Request& request,
                                        std::vector<dtpPagePlanState>& states) {
    // Nothing to save counts as success; the document, the states and the reply stay untouched.
    if (request.mode == kNothing)
        return true;
    // Standard exceptions end here as a logged failure, so callers see false and no exception. The
    // layer guard inside perform has already restored the layers by then, as it is destroyed
    // during unwinding.
    try {
        return Save(document, request).perform(request.beforePage, states, request.reply);
    } catch (const std::exception& failure) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpSaveDocToDBHandler::kLogCategory, "saving the document failed: %s\n",
                         failure.what());
        return false;
    }
}

// Collects the page details as a save of page data would and returns them as XML text without
// writing to the server. An empty string means that collecting failed or the document has no
// helper.
std::u16string dtpSaveDocToDBHandler::getPageSaveInfo(dtpDocument& document, int32_t zoom) {
    Request request;
    request.mode = kPageData;
    request.adopt = true;
    try {
        return Save(document, request).pageSaveInfo(zoom);
    } catch (const std::exception& failure) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpSaveDocToDBHandler::kLogCategory,
                         "collecting the page details failed: %s\n", failure.what());
        return {};
    }
}

bool dtpSaveDocToDBHandler::Save::perform(const std::u16string& beforePage, const std::vector<dtpPagePlanState>& states,
                                          std::u16string* reply) {
    if (!fDocumentHelper)
        return false;
    // Created first, so that each later return and each exception restores the layers.
    const VisibleLayersGuard visibleLayers(*fDocumentHelper);
    // The record must be loaded before the type is determined, since that step looks at the
    // recorded object and may fill it in.
    fDocData = fDocumentHelper->getVORNDocData();
    fDocumentTypeRef = getDocumentTypeRef();
    if (!validateDocumentWrite(reply))
        return false;
    // Must follow the validation: the pre-write's answer overwrites the whole of fWriteDetail, and
    // content or pages added earlier would be lost.
    loadDocumentContent();
    collectData(states);
    if (write(beforePage, reply))
        return true;
    // The pre-write may already have stored a new object in the document. As nothing was written
    // to it, the record has to go back.
    forgetUnwrittenObject();
    return false;
}

// ---- identity

dtpVORNObjectRef dtpSaveDocToDBHandler::Save::getDocumentTypeRef() {
    // The data choice alone decides the type, except for a publication template, which goes on
    // below because its type also depends on the document's name.
    switch (fDataChoice) {
        case kProductTemplate: return dtpVORNObjectRef::Factory::createProductTemplateTypeRef();
        case kPageTemplate: return dtpVORNObjectRef::Factory::createPageTemplateTypeRef();
        case kPriceTemplate: return dtpVORNObjectRef::Factory::createPriceTemplateTypeRef();
        case kPublicationTemplate: break;
        default: return dtpVORNObjectRef::Factory::createInDesignDocumentTypeRef();
    }
    const std::u16string name = fDocumentHelper->getDocumentName();
    // The comparison is exact and accepts the name with or without ".indd". A publication template
    // with another name, such as "Spring.indd", is an ordinary master document.
    if (name != kDefaultMasterDocument && name != std::u16string(kDefaultMasterDocument) + u".indd")
        return dtpVORNObjectRef::Factory::createMasterDocumentTypeRef();
    const dtpVORNObjectRef master(kDefaultMasterDocument, u"Asset");
    // The default master has a fixed reference instead of one given by the server. Recording it
    // here makes the later steps treat the document as having an object already.
    if (fDocData.object.isEmpty()) {
        fDocData.object = master;
        storeDocData();
    }
    return master;
}

bool dtpSaveDocToDBHandler::Save::getDocumentWriteName(std::u16string& name) {
    name.clear();
    const std::u16string documentName = fDocumentHelper->getDocumentName();
    // Only the last dot separates the extension: "Issue.12.indd" gives "Issue.12". Without a dot
    // the full name is the base name.
    const size_t dot = documentName.rfind(u'.');
    const std::u16string baseName = dot == std::u16string::npos ? documentName : documentName.substr(0, dot);
    // The recorded object is looked at just when the save goes to the parent it was recorded
    // under. With another parent the name below is used and validateDocumentWrite adds the
    // document there.
    if (!fDocData.object.isEmpty() && fParentRef == fDocData.parentObject) {
        if (!keepOrDetach(baseName, name))
            return false;
        // An empty name after success means that the document was detached, so it goes on like one
        // that had no object.
        if (!name.empty())
            return true;
    }
    // With fAdopt set, no child of the parent is taken over, and a document without an object is
    // added as a new one. Without a requested parent there are no children to search.
    if (fDocData.object.isEmpty() && !fParentRef.isEmpty() && !fAdopt && !adoptChild(baseName))
        return false;
    // The name keeps its extension here, as keepOrDetach appends ".indd" to the server's name, so
    // both ways yield a file name.
    name = documentName;
    return true;
}

bool dtpSaveDocToDBHandler::Save::keepOrDetach(const std::u16string& baseName, std::u16string& name) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval))
        return false;
    const dtpObjectDetailRequest request(dtpDBInterface::getMainWorkspaceID(), fContextID, fDocData.object, fContextID,
                                         u"", u"");
    const dtpFetchResult<dtpObjectDetail> object = retrieval->fetchSingleObjectDetail(request, false, {});
    // A failed fetch must not be taken for "object unknown". Detaching on it would cut the
    // document off from an object that may well exist, and the next write would add a second one.
    if (object.failed) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpSaveDocToDBHandler::kLogCategory,
                         "the document's object %ls could not be fetched: %s\n", fDocData.object.objectID.c_str(),
                         object.reason.text().c_str());
        return false;
    }
    // The fetch itself worked, so a bad status or an empty reference is the server's answer that
    // it does not know the object.
    const bool known = dtpDBInterface::isStatusOK(object.value) && !object.value.objectRef.isEmpty();
    // Take a document "B.indd" whose object is named "A" on the server. Without fAdopt the object
    // is kept and the write name becomes "A.indd"; with fAdopt the document is detached and saved
    // as "B.indd".
    if (known && (object.value.name == baseName || !fAdopt)) {
        name = object.value.name + u".indd";
        return true;
    }
    DTP_LOG_CATEGORY(dtpLog::kInfo, dtpSaveDocToDBHandler::kLogCategory, "document detached from object %ls\n",
                     fDocData.object.objectID.c_str());
    // Only the object is cleared. The recorded parent stays, and validateDocumentWrite falls back
    // to it when the request names none.
    fDocData.object = dtpVORNObjectRef();
    storeDocData();
    return true;
}

bool dtpSaveDocToDBHandler::Save::adoptChild(const std::u16string& baseName) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval))
        return false;
    dtpObjectDetailRequest request(dtpDBInterface::getMainWorkspaceID(), fContextID, fParentRef, fContextID, u"", u"");
    // The children are read from the parent's referenced details below, so this request, unlike
    // the one in keepOrDetach, carries the default selector.
    request.addDefaultSelector();
    const dtpFetchResult<dtpObjectDetail> parent = retrieval->fetchSingleObjectDetail(request, true, {});
    // Without the parent's children it is unknown whether the name is taken, so the save stops
    // instead of adding a possible duplicate.
    if (parent.failed) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpSaveDocToDBHandler::kLogCategory,
                         "the parent %ls could not be fetched: %s\n", fParentRef.objectID.c_str(),
                         parent.reason.text().c_str());
        return false;
    }
    const auto children = parent.value.referencedDetails.find(dtpAttribID::pseudoChildrenID(u"").sourceRef);
    // An answer with a bad status or without children means there is nothing to take over, and the
    // document is added as a new object.
    if (!dtpDBInterface::isStatusOK(parent.value) || children == parent.value.referencedDetails.end())
        return true;
    const std::u16string& type = fDocumentTypeRef.objectTypeID;
    for (const dtpObjectDetail& child : children->second) {
        const std::u16string& childType = child.objectRef.objectTypeID;
        // The server's type "InDesign Document" and the type ID "zorva.InDesignDocument" count as
        // the same. Other types must match exactly, so a page template does not take over a
        // document of equal name.
        const bool sameType =
            childType == type || (childType == u"InDesign Document" && type == u"zorva.InDesignDocument");
        if (child.name != baseName || !sameType || child.objectRef.isEmpty())
            continue;
        DTP_LOG_CATEGORY(dtpLog::kInfo, dtpSaveDocToDBHandler::kLogCategory, "taking over object %ls\n",
                         child.objectRef.objectID.c_str());
        // Object and parent are set together. If the old parent stayed, validateDocumentWrite
        // would see a changed parent and add a new object instead of updating this child.
        fDocData.object = child.objectRef;
        fDocData.parentObject = fParentRef;
        fDocData.documentKind = fDataChoice;
        storeDocData();
        // The first match wins; later children of the same name and type are not looked at.
        break;
    }
    return true;
}

void dtpSaveDocToDBHandler::Save::storeDocData() {
    // The order matters: the record has to be in the document before the document is saved, or the
    // file would keep the old one.
    fDocumentHelper->setVORNDocData(fDocData);
    fDocumentHelper->saveDocument();
}

// ---- validation

bool dtpSaveDocToDBHandler::Save::validateDocumentWrite(std::u16string* reply) {
    dtpObjectWriteDetail request{u""};
    request.contextID = fContextID;
    request.workspaceID = dtpDBInterface::getMainWorkspaceID();
    // This call may detach the document or give it an object, so fDocData.object must not be
    // evaluated before it. The decision between add and update below relies on the result.
    if (!getDocumentWriteName(request.name)) {
        const std::u16string status = u"the server could not be asked about the document's object";
        DTP_ERROR_MESSAGE("Error validating document %ls", status.c_str());
        DTP_ERROR_ALERT(kErrorSavingKey, false);
        if (reply)
            *reply = status;
        return false;
    }
    // A document is added when it has no object or when the request names a parent other than the
    // recorded one. Recorded under A and saved to B, it becomes a new object under B; with an
    // empty requested parent it stays an update under A.
    const bool add = fDocData.object.isEmpty() || (!fParentRef.isEmpty() && !(fParentRef == fDocData.parentObject));
    if (add) {
        request.parentObjectRef = fParentRef.isEmpty() ? fDocData.parentObject : fParentRef;
        // An add needs a parent from the request or from the record. With neither, the server is
        // not asked.
        if (request.parentObjectRef.isEmpty()) {
            DTP_ERROR_MESSAGE("dtpDocument::saveToVORNDB add called without a parent object\n");
            return false;
        }
        // For an add the type reference stands in place of the object; the answer's objectRef then
        // names the object that recordIdentity stores.
        request.objectRef = fDocumentTypeRef;
    } else {
        request.objectRef = fDocData.object;
        request.parentObjectRef = fDocData.parentObject;
    }
    std::u16string message;
    // Done before the pre-write, so a refused structure point causes no request to write.
    // parentOnPath has already reported the reason.
    if (fValidateStructurePoint && !verifyDocumentStructurePoint(message, request.parentObjectRef))
        return false;
    // Replaces the whole write detail, not just its status; see the order of steps in perform.
    fWriteDetail = dtpObjectWriteInterface::preDocumentWrite(request, fDocumentTypeRef.objectTypeID);
    if (reply)
        *reply = fWriteDetail.status;
    if (!dtpDBInterface::isStatusOK(fWriteDetail)) {
        // The server's text is an argument, never a format.
        DTP_ERROR_MESSAGE("Error validating document %ls", fWriteDetail.status.c_str());
        DTP_ERROR_ALERT(kErrorSavingKey, false);
        return false;
    }
    // Has to come before recordIdentity. Afterwards the recorded object would equal the answered
    // one even for a newly added document, and its revision would be compared with one it was
    // never read from.
    if (!checkRevision(reply))
        return false;
    recordIdentity();
    return true;
}

bool dtpSaveDocToDBHandler::Save::checkRevision(std::u16string* reply) {
    // The check applies to the two modes that ask for it, and only when the answer names the
    // object the document already had. A new object has no earlier revision to conflict with.
    if ((fCheckMode != kAskUser && fCheckMode != kBlock) || !(fWriteDetail.objectRef == fDocData.object) ||
        fDocData.version == fWriteDetail.currentRevision)
        return true;
    // For a document read at revision 3 while the server holds 4, the detail is "3 != 4".
    const std::u16string detail = fDocData.version + u" != " + fWriteDetail.currentRevision;
    dtpLog& log = dtpLog::getInstance();
    // Monitoring collects the messages logged from here on for the reply. It is started only if
    // nobody else is monitoring, and started remembers this so that a foreign monitoring is not
    // ended below.
    const bool started = !log.isMonitoring() && log.startMonitoring();
    bool blocked = true;
    // In blocking mode the mismatch is logged and refused at once. Otherwise the user decides, and
    // confirming lets the save go on over the newer revision.
    if (fCheckMode == kBlock)
        DTP_LOG_CATEGORY(dtpLog::kError, dtpSaveDocToDBHandler::kLogCategory,
                         "Document version mismatch - save blocked %ls\n", detail.c_str());
    else
        blocked = !DTP_USER_CONFIRM_WITH_DETAIL("0xa7a00kVORNDocVersionMissmatch", detail);
    // The entries are copied before the monitoring stops. They replace the pre-write's status,
    // which validateDocumentWrite had already put into the reply.
    if (blocked && reply) {
        reply->clear();
        for (const dtpLog::MonitorEntry& entry : log.copyMonitoredEntries())
            *reply += entry.message;
        // Keeps the reply from being empty when the refusal left no log entry.
        if (reply->empty())
            *reply = u"Error, nothing logged?";
    }
    if (started)
        log.stopMonitoring(true);
    return !blocked;
}

void dtpSaveDocToDBHandler::Save::recordIdentity() {
    // Copied before the early return below, because forgetUnwrittenObject compares with this copy
    // whether or not anything was recorded.
    fDocDataBeforeWrite = fDocData;
    const dtpObjectWriteDetail& answer = fWriteDetail;
    // When the answer matches the record in all five values, the document is not saved again.
    if (answer.objectRef == fDocData.object && answer.parentObjectRef == fDocData.parentObject &&
        fDocData.documentKind == fDataChoice && answer.contextID == fDocData.context &&
        answer.workspaceID == fDocData.workspace)
        return;
    // The server's own answer, kept when the write then fails unless it named a new object
    // (forgetUnwrittenObject). "V" stays the revision read.
    fDocData.documentKind = fDataChoice;
    fDocData.object = answer.objectRef;
    fDocData.parentObject = answer.parentObjectRef;
    fDocData.context = answer.contextID;
    fDocData.workspace = answer.workspaceID;
    storeDocData();
}

void dtpSaveDocToDBHandler::Save::forgetUnwrittenObject() {
    // A failed write of a document that already had its object changes nothing of it on the server.
    if (fDocData.object == fDocDataBeforeWrite.object)
        return;
    DTP_LOG_CATEGORY(dtpLog::kInfo, dtpSaveDocToDBHandler::kLogCategory,
                     "the document keeps no object %ls: nothing of it was written\n", fDocData.object.objectID.c_str());
    // The whole record goes back, with parent, context, workspace and kind, and the document is
    // saved once more because recordIdentity had saved the new identity in it.
    fDocData = fDocDataBeforeWrite;
    storeDocData();
}

bool dtpSaveDocToDBHandler::Save::verifyDocumentStructurePoint(std::u16string& message,
                                                                const dtpVORNObjectRef& parent) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval))
        return false;
    // The paths are asked for in the workspace and context the document was recorded with, not in
    // those of the request.
    const auto pathsTo = [&](const dtpVORNObjectRef& object, const std::u16string& firstText) {
        return retrieval->getPathsToObject(
            dtpObjectDetailRequest(fDocData.workspace, fDocData.context, object, fDocData.context, firstText, u""));
    };
    const dtpDocument::PagePlans plans = fDocument.getPageMarkingData();
    // One page with a plan ID is enough to make the document a planned one. Its notes are then not
    // consulted, even if no plan yields a path.
    const bool planned = std::any_of(plans.begin(), plans.end(), [](const auto& page) { return !page.second.empty(); });
    if (planned) {
        // The first plan with a path of more than one entry decides for the whole document. Plans
        // without such a path are passed over.
        for (const auto& [pageNumber, planID] : plans) {
            const auto paths = pathsTo(dtpVORNObjectRef::Factory::createAssetObjectRef(planID, 2), u"");
            if (!paths.value.empty() && paths.value.front().size() > 1)
                return parentOnPath(paths.value.front(), parent, message);
        }
        // No plan could be located, so there is no structure point to compare with and the save is
        // allowed.
        return true;
    }
    // A set, so several note versions of one publication count once.
    std::set<dtpVORNObjectRef> publications;
    for (const std::u16string& version : noteVersions()) {
        const dtpVORNObjectRef publication = getPublicationOfVersion(version);
        if (!publication.isEmpty())
            publications.insert(publication);
    }
    // The publication is a usable reference only if the notes agree on one. With none or with
    // several, the save is allowed.
    if (publications.size() != 1)
        return true;
    const auto paths = pathsTo(*publications.begin(), u"");
    if (paths.value.empty() || paths.value.front().empty())
        return true;
    return parentOnPath(paths.value.front(), parent, message);
}

bool dtpSaveDocToDBHandler::Save::parentOnPath(const std::vector<dtpObjectDetail>& path,
                                               const dtpVORNObjectRef& parent, std::u16string& message) {
    // The path must not be empty, which both callers make sure of. The status of its first entry
    // stands for the whole answer, and a bad one refuses the save.
    if (!dtpDBInterface::isStatusOK(path.front()))
        message = u"Error, failed to communicate with database";
    else if (std::any_of(path.begin(), path.end(), [&parent](const dtpObjectDetail& entry) {
                 return entry.objectRef == parent;
             }))
        return true;
    else
        message = u"Error, Saving document to different structure point than from which it was created";
    DTP_ERROR_MESSAGE("%s", dtpVORNStringUtils::toUTF8(message).c_str());
    return false;
}

std::set<std::u16string> dtpSaveDocToDBHandler::Save::noteVersions() {
    std::set<std::u16string> versions;
    const int32_t pageCount = fDocumentHelper->getNumPages();
    for (int32_t page = 0; page < pageCount; ++page) {
        // The iterator may be null for a page; the loop condition then skips that page.
        std::unique_ptr<dtpPageItemIterator> items =
            fDocumentHelper->createPageItemIteratorForNthPage(getDefaultIteratorOptions(), page);
        while (items && items->hasNext()) {
            const std::unique_ptr<dtpPageItem> item = items->getCurrentItem();
            if (!item)
                continue;
            const std::u16string layer = item->getLayerName();
            if (dtpDocument::isNoteLayer(layer))
                versions.insert(item->getVORNPageItemData().getVersionID());
        }
    }
    // Note items without a version ID put one empty string into the set. It is removed here so
    // that no publication is looked up for it.
    versions.erase(std::u16string());
    return versions;
}

dtpVORNObjectRef dtpSaveDocToDBHandler::Save::getPublicationOfVersion(const std::u16string& versionID) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval))
        return {};
    const auto paths = retrieval->getPathsToObject(dtpObjectDetailRequest(dtpDBInterface::getMainWorkspaceID(),
                                                                          fContextID,
                                                                          dtpVORNObjectRef::Factory::createVersionRef(versionID),
                                                                          fContextID, versionID, u""));
    // Several paths would leave the owner ambiguous, and a path of one entry has nothing above the
    // version.
    if (paths.value.size() != 1 || paths.value.front().size() < 2)
        return {};
    // The path ends with the version itself, so its owner is the entry before the last: index 2 in
    // a path of four.
    const dtpObjectDetail& owner = paths.value.front()[paths.value.front().size() - 2];
    return owner.objectRef.objectTypeID == u"Publication" ? owner.objectRef : dtpVORNObjectRef();
}

// ---- the data of the data choice

void dtpSaveDocToDBHandler::Save::loadDocumentContent() {
    // These choices send the document file itself. Page data is the notable exception: it sends
    // page details without the file.
    switch (fDataChoice) {
        case kProductTemplate:
        case kDocumentAndPages:
        case kPageTemplate:
        case kPublicationTemplate:
        case kPriceTemplate:
            // Read once: the upload sends this buffer.
            fWriteDetail.documentData = fDocumentHelper->getDocumentData();
            break;
        default: break;
    }
}

void dtpSaveDocToDBHandler::Save::collectData(const std::vector<dtpPagePlanState>& states) {
    const int32_t pageCount = fDocumentHelper->getNumPages();
    switch (fDataChoice) {
        case kPageData:
        case kDocumentAndPages: {
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpSaveDocToDBHandler::kLogCategory, "getting page to plan map\n");
            PagePlans pagePlans;
            // Plans that are not mounted are left out. If two states name the same page, the later
            // one wins.
            for (const dtpPagePlanState& state : states)
                if (state.state != kPlanNotMounted)
                    pagePlans[state.pageNumber] = state.planID;
            // The test is on states, not on the map. If states were passed but none is mounted,
            // the map stays empty on purpose of the caller's data and the page marking is not used
            // instead.
            if (states.empty())
                pagePlans = fDocument.getPageMarkingData();
            // Recomposed once before the loop, so that the details and previews of all pages are
            // taken from the same composed text.
            fDocumentHelper->recomposeDocument();
            for (int32_t page = 0; page < pageCount; ++page)
                addPageDetails(page, pagePlans, kPreviewZoom);
            break;
        }
        case kPageTemplate: addPageTemplatePages(pageCount); break;
        case kPublicationTemplate: addPublicationTemplatePages(pageCount); break;
        case kProductTemplate: addProductTemplateLimits(); break;
        default: break;
    }
}

void dtpSaveDocToDBHandler::Save::addPageDetails(int32_t pageIndex, const PagePlans& pagePlans, int32_t zoom) {
    // A handler is made for each page and writes its results into the shared fWriteDetail, from
    // which the write or pageSaveInfo later reads them.
    PageDataHandler(fDataChoice, *fDocumentHelper, pageIndex).getDetails(pagePlans, fDocument, fWriteDetail, zoom);
}

dtpPageTemplateStructure dtpSaveDocToDBHandler::Save::templateStructureOfPage(int32_t pageIndex) {
    // At least 1, as the value is a divisor. With two pages per spread, page index 3 belongs to
    // spread index 1.
    const int32_t pagesPerSpread = std::max(1, fDocumentHelper->getPagesPerSpread());
    return dtpPageTemplateStructure(*fDocumentHelper, pageIndex / pagesPerSpread, false);
}

void dtpSaveDocToDBHandler::Save::addPageTemplatePages(int32_t pageCount) {
    fDocumentHelper->recomposeDocument();
    for (int32_t page = 0; page < pageCount; ++page) {
        const dtpPageTemplateStructure structure = templateStructureOfPage(page);
        dtpPageInfo info;
        const std::map<std::u16string, dtpPageInfo> versions = fDocument.getPageFramesByVersion(page);
        fDocumentHelper->getPageInfo(info, page);
        // Must follow getPageInfo, which fills info; the frames of the version then take the place
        // of those it set. The map is ordered, so the first entry is the one with the smallest
        // version ID.
        if (!versions.empty())
            info.frames = versions.begin()->second.frames;
        // More than one version is reported but does not stop the save; the first one's frames are
        // used.
        if (versions.size() > 1)
            DTP_ERROR_MESSAGE("Page template has %d versions, should only have 1", static_cast<int32_t>(versions.size()));
        dtpObjectWriteDetail::PageDetail& detail = fWriteDetail.pages.emplace_back();
        detail.attributes = {saveAttribute(kSpaceData, info.toUsageXML()),
                             saveAttribute(u"zorva.pageTemplateData", structure.toString()),
                             saveAttribute(u"zorva.page.pageNumberPrefix", fDocumentHelper->getPageNumberPrefix(page)),
                             saveAttribute(u"zorva.page.pageNumber", decimal(fDocumentHelper->getPageNumber(page)))};
        detail.content = fDocumentHelper->getPagePreview(page, false, kPreviewZoom);
    }
}

void dtpSaveDocToDBHandler::Save::addPublicationTemplatePages(int32_t pageCount) {
    // The publication's size is taken from the first page further down, so a document without
    // pages contributes nothing.
    if (pageCount <= 0)
        return;
    fDocumentHelper->recomposeDocument();
    for (int32_t page = 0; page < pageCount; ++page) {
        dtpPageInfo info;
        fDocumentHelper->getPageInfo(info, page);
        dtpObjectWriteDetail::PageDetail& detail = fWriteDetail.pages.emplace_back();
        detail.attributes = {saveAttribute(kSpaceData, info.toUsageXML()),
                             saveAttribute(u"zorva.page.pageNumberPrefix", fDocumentHelper->getPageNumberPrefix(page)),
                             saveAttribute(u"zorva.page.pageNumber", fDocumentHelper->getPageNumberStr(page))};
        detail.content = fDocumentHelper->getPagePreview(page, false, kPreviewZoom);
    }
    // The first page's structure supplies height and width for the whole publication.
    const dtpPageTemplateStructure first = templateStructureOfPage(0);
    const int32_t spreads = fDocumentHelper->getNumSpreads();
    fWriteDetail.attributes.push_back(
        saveAttribute(u"zorva.publication.pageHeight", dtpVORNStringUtils::doubleToString(first.height)));
    fWriteDetail.attributes.push_back(
        saveAttribute(u"zorva.publication.pageWidth", dtpVORNStringUtils::doubleToString(first.width)));
    // No spreads are sent as an empty value and not as "0".
    fWriteDetail.attributes.push_back(
        saveAttribute(u"zorva.documentSpreadCount", spreads == 0 ? std::u16string() : decimal(spreads)));
}

void dtpSaveDocToDBHandler::Save::addProductTemplateLimits() {
    // A document without a product template size sends none of the four limits.
    if (!fDocData.hasProductTemplateSize())
        return;
    const std::pair<const char16_t*, double> limits[] = {{u"zorva.publication.prodTemplate.minWidth", fDocData.minWidth},
                                                         {u"zorva.publication.prodTemplate.maxWidth", fDocData.maxWidth},
                                                         {u"zorva.publication.prodTemplate.minHeight", fDocData.minHeight},
                                                         {u"zorva.publication.prodTemplate.maxHeight", fDocData.maxHeight}};
    // The binding is a copy, so the conversion to millimetres changes neither the table nor the
    // measurements in fDocData.
    for (auto [id, points] : limits) {
        fDocumentHelper->convertDTPToMillimetres(points);
        fWriteDetail.attributes.push_back(saveAttribute(id, dtpVORNStringUtils::doubleToString(points)));
    }
}

// ---- the write

bool dtpSaveDocToDBHandler::Save::write(const std::u16string& beforePage, std::u16string* reply) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpSaveDocToDBHandler::kLogCategory, "about to save to DB\n");
    // Set this late because the pre-write's answer replaced the whole detail.
    fWriteDetail.beforePageInternalID = beforePage;
    const dtpServiceResult result = dtpObjectWriteInterface::documentWrite(fWriteDetail);
    if (dtpDBInterface::isStatusOK(result)) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpSaveDocToDBHandler::kLogCategory, "Document Saved Successfully\n");
        if (reply)
            *reply = result.status;
        return true;
    }
    DTP_ERROR_MESSAGE("Error writing document %ls", (u": " + result.status).c_str());
    // The code must stand at the very start of the status. Such a status is shown to the user with
    // its detail, any other failure with the general alert.
    if (result.status.size() >= kTableSpaceFull.size() && result.status.compare(0, kTableSpaceFull.size(), kTableSpaceFull) == 0)
        DTP_USER_ALERT_WITH_DETAIL(kErrorSavingKey,
                                   result.status.substr(std::min(result.status.size(), kTableSpaceFullPrefix)), 0);
    else
        DTP_ERROR_ALERT(kErrorSavingKey, false);
    // The reply gets the complete status, including the code that was cut from the alert.
    if (reply)
        *reply = result.status;
    return false;
}

// ---- page save information

std::u16string dtpSaveDocToDBHandler::Save::pageSaveInfo(int32_t zoom) {
    if (!fDocumentHelper)
        return {};
    // The steps of perform that ask the server about identity are left out here: no pre-write, no
    // revision check and no change to the record.
    fDocData = fDocumentHelper->getVORNDocData();
    const PagePlans pagePlans = fDocument.getPageMarkingData();
    fDocumentHelper->recomposeDocument();
    const int32_t pageCount = fDocumentHelper->getNumPages();
    // Fills fWriteDetail.pages, which the loop below turns into XML. This has to be finished
    // before the first element is built.
    for (int32_t page = 0; page < pageCount; ++page)
        addPageDetails(page, pagePlans, zoom);
    dtpXMLElement info;
    info.setName(u"VSDI", true);
    for (const dtpObjectWriteDetail::PageDetail& page : fWriteDetail.pages) {
        dtpXMLElement pageInfo;
        pageInfo.setName(u"PageInfo", true);
        // Empty values leave their attribute out.
        pageInfo.setAttribute(u"Preview",
                              dtpVORNStringUtils::fromUTF8(base64Encode(page.content.data(), page.content.size(), false)));
        pageInfo.setAttribute(u"Version", page.versionObjectID);
        pageInfo.setAttribute(u"PlanID", page.plannedPageObjectID);
        // Of a page's attributes just the usage XML goes into the result, as a child element.
        // Pages without it still get their PageInfo.
        for (const dtpObjectWriteDetail::Attrib& value : page.attributes) {
            if (value.id.id != kSpaceData || value.values.empty())
                continue;
            const std::u16string& text = value.values.front();
            // Anything after the last closing bracket is cut off before parsing: "<usage/>xy"
            // becomes "<usage/>". Text without a bracket is passed on whole.
            const size_t end = text.rfind(u'>');
            dtpXMLElement usage;
            usage.fromString(end == std::u16string::npos ? text : text.substr(0, end + 1));
            pageInfo.addChild(usage);
        }
        for (const dtpObjectWriteDetail::PlacedObjectDetail& placed : page.placedItems) {
            dtpXMLElement item;
            item.setName(u"PlacedItem", true);
            item.setAttribute(u"ObjectID", placed.item.objectID);
            item.setAttribute(u"ObjectTypeID", placed.item.objectTypeID);
            pageInfo.addChild(item);
        }
        info.addChild(pageInfo);
    }
    const std::u16string text = info.toString(dtpXMLElement::kTree);
    if (dtpLog::getInstance().isEnabled(dtpLog::kDebug, dtpSaveDocToDBHandler::kLogCategory))
        dtpLog::getInstance().writeWide(dtpLog::kDebug, dtpSaveDocToDBHandler::kLogCategory,
                                        "dtpSaveDocToDBHandler::getPageSaveInfo", text, false);
    return text;
}

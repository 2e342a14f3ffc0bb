// Documents of the document cache and the ways to obtain them.

#include "dtpCachedDoc.h"

#include "dtpCachedDocHelper.h"
#include "dtpDBInterface.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPerformance.h"
#include "dtpPlaceData.h"
#include "dtpStatus.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"

#include <set>
#include <utility>

namespace {

// A name read from a request must be one plain file name: no separators, no "." or "..".
bool isPlainFileName(const std::u16string& name) {
    // A name such as "..\x" fails on its separator before it can be joined to the template folder.
    // An embedded null character is refused as well, since code that reads the name as a C string
    // would stop there and see a shorter name than the one checked.
    return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"/\\") == std::u16string::npos &&
           name.find(u'\0') == std::u16string::npos;
}

// Why a fetch gave no usable answer: the fetch's own reason, or that the server answered without one.
std::string whyUnanswered(const dtpFetchReason& reason, bool fetchFailed) {
    return fetchFailed ? reason.text() : "the server's answer names no single document";
}

// The detail request that asks for the object's default template in the version.
dtpObjectDetailRequest defaultTemplateRequest(const dtpVORNObjectRef& object, const dtpVersionDetail& version) {
    // Both the single request in templateFromSetting and the batch in askDefaults are built here,
    // so an item gets the same question whichever way it is asked. The context comes from the
    // version, not from the place data.
    dtpObjectDetailRequest request(dtpDBInterface::getMainWorkspaceID(), version.context, object, version.context,
                                   version.versionID, u"");
    request.getOrCreateSelector().getDefaultTemplate = true;
    return request;
}

}  // namespace

// Takes over one use of the cache entry, already counted by whoever obtained the helper; nothing
// is counted here. The destructor gives that use back, so a helper must not be wrapped twice for a
// single count.
dtpCachedDoc::dtpCachedDoc(DocumentCache::Helper helper, std::unique_ptr<dtpDocumentHelper> documentHelper)
    : dtpDocument(std::move(documentHelper)), fCachedHelper(std::move(helper)) {}

// Passes a null helper through as a null document, so callers can wrap the result of a lookup
// without testing it first.
std::unique_ptr<dtpCachedDoc> dtpCachedDoc::create(DocumentCache::Helper helper) {
    // Whoever could not find or open the document said why.
    if (!helper)
        return nullptr;
    // Has to come before the helper is moved into the constructor, as the moved-from pointer would
    // be null.
    std::unique_ptr<dtpDocumentHelper> documentHelper = helper->createDocumentHelper();
    return std::unique_ptr<dtpCachedDoc>(new dtpCachedDoc(std::move(helper), std::move(documentHelper)));
}

// Gives back the one use this object stands for. The shared pointer member is destroyed only after
// this body, so the helper is still alive during the call.
dtpCachedDoc::~dtpCachedDoc() { DocumentCache::getInstance().release(fCachedHelper.get()); }

// The copy is a plain dtpDocument, so destroying it does not run the release above and the cache
// entry's use count does not depend on it. Without a cached helper the copy comes from the
// document helper, and without either it is an empty document.
std::unique_ptr<dtpDocument> dtpCachedDoc::openCopy() {
    if (fCachedHelper)
        return std::make_unique<dtpDocument>(fCachedHelper->openCopy());
    if (getDocumentHelper())
        return std::make_unique<dtpDocument>(getDocumentHelper()->openCopy());
    return std::make_unique<dtpDocument>();
}

void dtpCachedDoc::markKeep() { DocumentCache::getInstance().markKeep(fCachedHelper.get()); }

// Writes the server identity of a download (object, parent and version) into the document itself.
// It compares first and saves only on a difference, so stamping the same asset twice costs no
// second save. A helper that yields no document is left alone. Callers stamp fresh downloads only;
// a document found in the cache is used as it is.
void dtpCachedDoc::stampDocData(dtpCachedDocHelper& helper, const dtpAssetDetail& asset, const dtpContextID& context,
                                const dtpWorkspaceID& workspace) {
    std::unique_ptr<dtpDocumentHelper> document = helper.createDocumentHelper();
    if (!document)
        return;
    dtpVORNDocDataHolder data = document->getVORNDocData();
    bool changed = false;
    if (data.object != asset.assetRef) {
        data.object = asset.assetRef;
        changed = true;
        // The path query is made only when the object differs; a change of version alone leaves
        // the parent as it was and needs no query.
        dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
        if (retrieval) {
            const auto paths =
                retrieval->getPathsToObject(dtpObjectDetailRequest(workspace, context, asset.assetRef, context, u"", u""));
            // The last element of a path is the object itself and the one before it is the parent:
            // with three elements the parent is at index 1. A path of one element has no parent to
            // take.
            if (!paths.value.empty() && paths.value.front().size() > 1)
                data.parentObject = paths.value.front()[paths.value.front().size() - 2].objectRef;
        }
    }
    if (data.version != asset.version) {
        data.version = asset.version;
        changed = true;
    }
    if (changed) {
        document->setVORNDocData(data);
        document->saveDocument();
    }
}

// Tries the sources from cheapest to dearest: the current suppress scope, the templates held by
// the running place request, then the server. The server either confirms that the cached version
// is current by sending no content, or sends a new download that replaces it. The workspace
// argument is ignored; the main workspace is used for the request. Each successful path hands
// exactly one counted use to create.
std::unique_ptr<dtpCachedDoc> dtpCachedDoc::Factory::open(const dtpContextID& context, const std::u16string&,
                                                          const dtpVORNObjectRef& object, int32_t mode) {
    dtpPerformance::Item timing(dtpPerformance::kFunctionState, u"dtpCachedDoc::Factory::open",
                                object.objectID + u", " + object.objectTypeID);
    timing.addInfo(mode);
    DocumentCache& cache = DocumentCache::getInstance();
    dtpObjectDetailRequest request(dtpDBInterface::getMainWorkspaceID(), context, object, context, u"", u"");
    if (DocumentCache::Helper suppressed = cache.getCachedDocHelper(request, mode))
        return create(suppressed);
    // Held templates are looked up and held in mode 0 only, so for another mode the running
    // request is neither searched nor extended.
    RequestTemplates* templates = mode == 0 ? RequestTemplates::running() : nullptr;
    if (DocumentCache::Helper held = templates ? templates->find(object) : nullptr)
        return create(held);

    request.getOrCreateSelector().assetForm = 3;
    request.getOrCreateSelector().getAllAsset = true;
    // The request carries the versions the cache holds, which is what makes an answer without
    // content possible below.
    const dtpFetchResult<dtpObjectDetail> fetched = cache.getObjectDetailWithCache(request, mode);
    // Exactly one asset is required. With none there is nothing to open, and with several nothing
    // tells which one was meant.
    if (fetched.failed || !dtpDBInterface::isStatusOK(fetched.value) || fetched.value.assets.size() != 1) {
        DTP_LOG(dtpLog::kInfo, "Document %ls/%ls not opened - %s", object.objectID.c_str(), object.objectTypeID.c_str(),
                whyUnanswered(fetched.reason, fetched.failed).c_str());
        return nullptr;
    }
    const dtpAssetDetail& asset = fetched.value.assets.front();
    // Empty content means the server considers the cached version current, so the document has to
    // come from the cache. If it is no longer there, the result is null rather than a second
    // request.
    if (asset.content.empty()) {
        DocumentCache::Helper found = cache.findByObject(asset, mode);
        if (found)
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpCachedDoc::kLogCategory, "dtpCached doc %ls found cache\n",
                             asset.name.c_str());
        else
            DTP_ERROR_MESSAGE("Open downloaded document failed - No content or cache problem? %ls/%ls",
                              object.objectID.c_str(), object.objectTypeID.c_str());
        // The hold counts a use of its own, apart from the one create takes over, so the template
        // stays in use after the returned document is destroyed. It is filed under the object
        // asked for, which may differ from the asset's reference.
        if (found && templates)
            templates->hold(object, asset.assetRef);
        return create(found);
    }
    // Comes before the write: in mode 0 the file is named after the object, so the old and the new
    // download can have the same path. An older document that is still in use stays.
    cache.removeForObject(asset, mode);
    const std::u16string path = DocumentCache::writeDownload(mode, asset, fetched.value.objectRef);
    // An empty path means nothing was written and skips the open. The last argument marks the file
    // as deletable on close, since it is only a local copy of the server's document.
    DocumentCache::Helper opened = path.empty() ? nullptr : cache.openAndAdd(mode, path, true, true);
    if (!opened) {
        DTP_ERROR_MESSAGE("Open downloaded document failed - bad document? %ls/%ls", object.objectID.c_str(),
                          object.objectTypeID.c_str());
        return nullptr;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpCachedDoc::kLogCategory, "dtpCached doc %ls downloaded\n", asset.name.c_str());
    // Stamped before the hold below, which searches the cache by the asset's reference, the very
    // value the stamp writes into the document.
    stampDocData(*opened, asset, context, dtpDBInterface::getMainWorkspaceID());
    if (templates)
        templates->hold(object, asset.assetRef);
    return create(opened);
}

// Chooses the template in a fixed order. Mount type 3 with a source wins over everything; then
// comes the setting SD, unless the request overrides it; then the mount source, as a file (type 1)
// or a server document (type 2). A setting that yields no template falls through to the mount
// source instead of ending the search. RequestTemplates::templateOf mirrors this order without
// opening anything, so the two must be changed together.
std::unique_ptr<dtpCachedDoc> dtpCachedDoc::Factory::openTemplateForPlaceData(dtpPlaceData& request,
                                                                              dtpDocument* target) {
    if (request.mountType == 3 && !request.mountSource.empty())
        return open(request.contextID, request.workspaceID.id, dtpVORNObjectRef(request.mountSource, u"DTPDocument"), 0);
    const int32_t source = dtpVORNUtils::getVORNAppDataHolder().SD;
    if (source != 0 && !request.overrideDefaultTemplate) {
        if (DocumentCache::Helper helper = templateFromSetting(request, source, target)) {
            std::unique_ptr<dtpDocumentHelper> document = helper->createDocumentHelper();
            const dtpVORNDocDataHolder data = document ? document->getVORNDocData() : dtpVORNDocDataHolder();
            // Passes 3, the mount type tested first in this function, so that later calls with
            // this request can go straight to the same document. A product template is left out
            // because it belongs to the current item, and the next item may need another.
            if (data.documentKind != dtpVORNDocDataHolder::kProductTemplate)
                request.setMountSource(data.object.objectID, 3);
            return create(helper);
        }
    }
    if (request.mountSource.empty()) {
        DTP_LOG(dtpLog::kInfo, "No template - the place data names no mount source");
        return nullptr;
    }
    const dtpVORNObjectRef byMountSource(request.mountSource, u"DTPDocument");
    if (request.mountType == 1) {
        // The name comes from the request and is about to be joined to a folder, so it must not be
        // able to lead out of that folder.
        if (!isPlainFileName(request.mountSource)) {
            DTP_LOG(dtpLog::kError, "Template %ls refused - not a file name in the template folder\n",
                    request.mountSource.c_str());
            return nullptr;
        }
        const std::u16string folder = dtpVORNUtils::getVORNAppDataHolder().TP;
        // The file is the folder's own and not a download, hence false: closing the document must
        // not delete it.
        return create(DocumentCache::getInstance().open(0, folder, request.mountSource, false));
    }
    if (request.mountType == 2)
        return open(request.contextID, request.workspaceID.id, byMountSource, 0);
    DTP_LOG(dtpLog::kInfo, "No template - mount type %d names no template source", request.mountType);
    return nullptr;
}

// Finds the template for the current place item: source 1 takes the default template of the item's
// object, source 2 the document of the server's mount rules, and other values give null. The
// helper returned carries one counted use, which the caller must pass to create or release.
DocumentCache::Helper dtpCachedDoc::templateFromSetting(const dtpPlaceData& request, int32_t source,
                                                       dtpDocument* target) {
    DocumentCache& cache = DocumentCache::getInstance();
    const dtpVORNObjectRef& object = request.getCurrentPlaceItem().objectRef;
    const dtpVersionDetail& version = request.versionDetail;
    if (source == 1) {
        RequestTemplates* templates = RequestTemplates::running();
        // A batch made for an earlier item may have answered already. Both steps must succeed, the
        // known default and the held document; otherwise the item asks the server alone.
        if (const dtpVORNObjectRef* known = templates ? templates->defaultOf(object) : nullptr)
            if (DocumentCache::Helper held = templates->find(*known))
                return held;
        dtpObjectDetailRequest detailRequest = defaultTemplateRequest(object, version);
        const dtpFetchResult<dtpObjectDetail> fetched = cache.getObjectDetailWithCache(detailRequest, 0);
        const dtpAssetDetail& asset = fetched.value.defaultTemplate;
        if (fetched.failed || !dtpDBInterface::isStatusOK(fetched.value) || asset.assetRef.isEmpty()) {
            DTP_LOG(dtpLog::kInfo, "No default template for %ls - %s", object.objectID.c_str(),
                    whyUnanswered(fetched.reason, fetched.failed).c_str());
            return nullptr;
        }
        DocumentCache::Helper helper = cache.findOrLoad(asset.assetRef, asset, 0);
        // Content in the answer means the document has just been downloaded. One that came from
        // the cache is not stamped again.
        if (helper && !asset.content.empty())
            stampDocData(*helper, asset, fetched.value.context, fetched.value.workspace);
        if (helper && templates) {
            // A default template is filed under its own reference, which is also what defaultOf
            // returns, so the lookup at the top of this branch finds it for later items.
            templates->hold(asset.assetRef, asset.assetRef);
            // Known now, this template comes without content for the items that follow.
            templates->askDefaults(request, asset.assetRef);
        }
        return helper;
    }
    if (source != 2) {
        DTP_LOG(dtpLog::kInfo, "No template - unknown template source %d", source);
        return nullptr;
    }
    dtpMount::Request mountRequest;
    mountRequest.objectID = object.objectID;
    mountRequest.objectTypeID = object.objectTypeID;
    mountRequest.version = version;
    dtpDocumentHelper* targetHelper = target ? target->getDocumentHelper() : nullptr;
    // The page under the placing position is sent with the request; -1 stands for no target
    // document.
    mountRequest.pageNumber =
        targetHelper ? targetHelper->getPageNumberAtLocation(request.position.x, request.position.y) : -1;
    const dtpFetchResult<dtpMount::Response> response = cache.getMountSettings(mountRequest);
    DocumentCache::Helper result;
    for (const dtpMount::Info& rule : response.value.infos) {
        // Only general rules count here: one tied to a particular object, or one that mounts
        // nothing, is skipped.
        if (!rule.object.isEmpty() || rule.mountOption == dtpMount::Info::kNoMount)
            continue;
        DocumentCache::Helper helper = cache.findOrLoad(rule.mountObject.assetRef, rule.mountObject, 0);
        if (!helper)
            continue;
        // Only the last rule's document is handed out: an earlier one is given back at once, so
        // that it does not count as in use until the cache is cleared.
        if (result)
            cache.release(result.get());
        // The last rule that yields a document wins. With documents A, B and C, A is released when
        // B arrives and B when C arrives, and C leaves with one use. If two rules give the same
        // document it is counted twice and released once, so one use remains.
        result = helper;
    }
    return result;
}

// Works in two requests: the first learns only which template is the object's default, the second,
// through open, gets the document by way of the cache. Any content in the first answer is not
// used.
std::unique_ptr<dtpCachedDoc> dtpCachedDoc::Factory::openFromObjectDetail(const dtpContextID& context,
                                                                          const dtpWorkspaceID& workspace,
                                                                          const dtpVORNObjectRef& object) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval))
        return nullptr;
    dtpObjectDetailRequest request(dtpDBInterface::getMainWorkspaceID(), context, object, context, u"", u"");
    // A server answers the default template only to a request that asks for it.
    request.getOrCreateSelector().getDefaultTemplate = true;
    const auto details = retrieval->fetchObjectDetails({request}, {});
    if (details.failed || details.value.size() != 1 || details.value.front().defaultTemplate.assetRef.isEmpty()) {
        DTP_LOG(dtpLog::kInfo, "No default template for %ls - %s", object.objectID.c_str(),
                whyUnanswered(details.reason, details.failed).c_str());
        return nullptr;
    }
    return open(context, workspace.id, details.value.front().defaultTemplate.assetRef, 0);
}

// Gets from a version to its publication's master document: the parent on the version's path is
// the publication, and the publication's single asset is the document. The result is held for the
// job under the version, so a later run of the same job returns at the first lookup and needs
// neither the path nor the detail request.
std::unique_ptr<dtpCachedDoc> dtpCachedDoc::Factory::openPublicationTemplateFromVersion(
    const dtpContextID& context, const std::u16string&, const dtpVORNObjectRef& version) {
    const auto failed = [&version]() -> std::unique_ptr<dtpCachedDoc> {
        DTP_ERROR_MESSAGE("Open Publication Template from Version failed - bad document? %ls/%ls",
                          version.objectID.c_str(), version.objectTypeID.c_str());
        return nullptr;
    };
    DocumentCache& cache = DocumentCache::getInstance();
    const dtpObjectDetailRequest versionRequest(dtpDBInterface::getMainWorkspaceID(), context, version, context, u"",
                                                u"");
    // An earlier run of the job opened it already.
    if (DocumentCache::Helper held = cache.getCachedDocHelper(versionRequest, 0))
        return create(held);
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval))
        return failed();
    const auto paths = retrieval->getPathsToObject(versionRequest);
    // A path shorter than two elements has no parent, and the index size - 2 below would wrap
    // around, the size being unsigned.
    if (paths.failed || paths.value.empty() || paths.value.front().size() < 2)
        return failed();
    const std::vector<dtpObjectDetail>& path = paths.value.front();
    const dtpVORNObjectRef& publication = path[path.size() - 2].objectRef;
    dtpObjectDetailRequest request(dtpDBInterface::getMainWorkspaceID(), context, publication, context, u"", u"");
    request.getOrCreateSelector().assetForm = 3;
    request.getOrCreateSelector().attributes.insert(dtpAttribID::publicationMasterDocumentID());
    const dtpFetchResult<dtpObjectDetail> fetched = cache.getObjectDetailWithCache(request, 0);
    if (fetched.failed || !dtpDBInterface::isStatusOK(fetched.value) || fetched.value.assets.size() != 1)
        return failed();
    const dtpAssetDetail& asset = fetched.value.assets.front();
    DocumentCache::Helper helper = cache.findOrLoad(fetched.value.objectRef, asset, 0);
    if (!helper)
        return failed();
    if (!asset.content.empty())
        stampDocData(*helper, asset, context, dtpDBInterface::getMainWorkspaceID());
    // The document's own object is not the version asked for, so the version is given as the
    // second key. Without it the lookup at the top, which asks for the version, would not find the
    // document in the next run.
    cache.holdForJob(helper.get(), version);
    return create(helper);
}

// Fetches the mount rules and opens their templates in one step. On failure both output arguments
// keep their previous contents; on success both are replaced, and cached documents the vector
// owned before give back their uses.
bool dtpCachedDoc::getMountSettings(const dtpMount::Request& request, const dtpContextID& context,
                                    dtpMount::Response& response, std::vector<std::unique_ptr<dtpCachedDoc>>& documents) {
    DocumentCache& cache = DocumentCache::getInstance();
    dtpFetchResult<dtpMount::Response> fetched = cache.getMountSettings(request);
    if (fetched.failed || !dtpDBInterface::isStatusOK(fetched.value))
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kServer, "No mount settings - %s",
                        whyUnanswered(fetched.reason, fetched.failed).c_str());
    response = std::move(fetched.value);
    documents = openMountTemplates(response, context);
    return true;
}

// The result runs parallel to the rules: each rule adds one element, null when it has no template
// or the template cannot be had. Three rules of which the second names no template give document,
// null, document, so a caller can pair both lists by index.
std::vector<std::unique_ptr<dtpCachedDoc>> dtpCachedDoc::openMountTemplates(const dtpMount::Response& response,
                                                                           const dtpContextID& context) {
    DocumentCache& cache = DocumentCache::getInstance();
    std::vector<std::unique_ptr<dtpCachedDoc>> documents;
    for (const dtpMount::Info& rule : response.infos) {
        DocumentCache::Helper helper =
            rule.mountObject.assetRef.isEmpty() ? nullptr : cache.findOrLoad(rule.mountObject.assetRef, rule.mountObject, 0);
        // A template downloaded now carries no server data yet.
        if (helper && !rule.mountObject.content.empty())
            stampDocData(*helper, rule.mountObject, context, dtpDBInterface::getMainWorkspaceID());
        // Inside a pagination job the server then sends it without content to the job's next runs.
        if (helper)
            cache.holdForJob(helper.get(), dtpVORNObjectRef());
        // The null must be added too; leaving it out would shift the documents after it to the
        // wrong rules.
        documents.push_back(helper ? create(helper) : nullptr);
    }
    return documents;
}

// ---- the templates of one place request

dtpCachedDoc::RequestTemplates::RequestTemplates() : fRunning(running(), this) {}

// Destroying the members does the work: each held document gives back its use, so tidies may close
// the templates again, and fRunning puts back the instance that was running before, which lets
// requests nest.
dtpCachedDoc::RequestTemplates::~RequestTemplates() = default;

// Returns a reference because the constructor saves and replaces the pointer through it. It is
// null while no place request is running, so callers test it before use. There is one pointer for
// the whole process, not one per thread.
dtpCachedDoc::RequestTemplates*& dtpCachedDoc::RequestTemplates::running() {
    static RequestTemplates* current = nullptr;
    return current;
}

// Answers with an additional counted use, which the caller has to hand on or release; the hold
// keeps its own. The key is the object id alone, without the type. Null means the template is not
// held or the cache no longer finds it.
DocumentCache::Helper dtpCachedDoc::RequestTemplates::find(const dtpVORNObjectRef& object) const {
    const auto held = fHeld.find(object.objectID);
    if (held == fHeld.end())
        return nullptr;
    dtpAssetDetail asset;
    asset.assetRef = held->second.asset;
    return DocumentCache::getInstance().findByObject(asset, 0);
}

void dtpCachedDoc::RequestTemplates::hold(const dtpVORNObjectRef& object, const dtpVORNObjectRef& assetRef) {
    // The first hold of an object stays. A repeated call returns before the lookup and therefore
    // counts no further use.
    if (fHeld.count(object.objectID) != 0)
        return;
    dtpAssetDetail asset;
    asset.assetRef = assetRef;
    // Its own use of the cache's document: no tidy closes it while the request runs.
    if (DocumentCache::Helper helper = DocumentCache::getInstance().findByObject(asset, 0))
        fHeld.emplace(object.objectID, Held{assetRef, create(helper)});
}

// Tells which template an item would get, without opening it or asking the server. The answer is
// an object id, or a file name for mount type 1. Empty means not known: the item does not exist,
// its default has not been learned yet, or source 2 applies, whose rules are evaluated only on
// opening.
std::u16string dtpCachedDoc::RequestTemplates::templateOf(const dtpPlaceData& request, uint64_t item) {
    if (item >= request.placeItems.size())
        return u"";
    // As openTemplateForPlaceData chooses.
    if (request.mountType == 3 && !request.mountSource.empty())
        return request.mountSource;
    const int32_t source = dtpVORNUtils::getVORNAppDataHolder().SD;
    if (source != 0 && !request.overrideDefaultTemplate) {
        const RequestTemplates* templates = running();
        const dtpVORNObjectRef* known =
            source == 1 && templates ? templates->defaultOf(request.placeItems[item].objectRef) : nullptr;
        return known ? known->objectID : u"";
    }
    return request.mountType == 1 || request.mountType == 2 ? request.mountSource : u"";
}

// The pointer refers into fDefaults, so it must not be kept beyond the life of this object. Null
// means the default is unknown, not that the object has none.
const dtpVORNObjectRef* dtpCachedDoc::RequestTemplates::defaultOf(const dtpVORNObjectRef& object) const {
    const auto found = fDefaults.find(object);
    return found == fDefaults.end() ? nullptr : &found->second;
}

// Asks for the default templates of all items after the current one in a single call, so that
// later items usually need no request of their own. It is called once the current item's template
// is held, which is why that template is not sent again to the others sharing it.
void dtpCachedDoc::RequestTemplates::askDefaults(const dtpPlaceData& request, const dtpVORNObjectRef& currentTemplate) {
    // The flag is set before any work, so the batch is tried once per request; after a failed call
    // the remaining items ask one by one.
    if (std::exchange(fDefaultsAsked, true))
        return;
    fDefaults.emplace(request.getCurrentPlaceItem().objectRef, currentTemplate);
    std::vector<dtpObjectDetailRequest> requests;
    // Starts with the current object, so repeats of it are not asked again. For items A, B, A, C,
    // B with the first one current, only B and C are requested.
    std::set<dtpVORNObjectRef> asked{request.getCurrentPlaceItem().objectRef};
    for (uint64_t item = request.currentItem + 1; item < request.placeItems.size(); ++item) {
        const dtpVORNObjectRef& object = request.placeItems[item].objectRef;
        if (asked.insert(object).second)
            requests.push_back(defaultTemplateRequest(object, request.versionDetail));
    }
    if (requests.empty())
        return;
    DocumentCache& cache = DocumentCache::getInstance();
    const dtpFetchResult<std::vector<dtpObjectDetail>> fetched = cache.getObjectDetailsWithCache(requests, 0);
    // The items the answer does not tell about ask alone when their turn comes, as without the batch.
    for (const dtpObjectDetail& detail : fetched.value) {
        const dtpAssetDetail& asset = detail.defaultTemplate;
        // An answer for an object that was not asked is ignored, as are failed answers and those
        // without a default template.
        if (!dtpDBInterface::isStatusOK(detail) || asset.assetRef.isEmpty() || asked.count(detail.objectRef) == 0)
            continue;
        // Several objects may share a template: the first answer loads and holds it, and the
        // following ones skip this block and only record their default.
        if (fHeld.count(asset.assetRef.objectID) == 0) {
            // A template the cache did not hold came with its content.
            if (asset.content.empty())
                continue;
            DocumentCache::Helper helper = cache.findOrLoad(asset.assetRef, asset, 0);
            if (!helper)
                continue;
            stampDocData(*helper, asset, detail.context, detail.workspace);
            hold(asset.assetRef, asset.assetRef);
            // Gives back the use counted by findOrLoad. It follows the hold, which has counted its
            // own, so the document is never without a user in between and a tidy cannot close it.
            cache.release(helper.get());
        }
        fDefaults.emplace(detail.objectRef, asset.assetRef);
    }
}

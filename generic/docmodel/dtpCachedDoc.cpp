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
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"

namespace {

const char* const kCategory = "dtpCachedDoc";

// A name read from a request must be one plain file name: no separators, no "." or "..".
bool isPlainFileName(const std::u16string& name) {
    return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"/\\") == std::u16string::npos &&
           name.find(u'\0') == std::u16string::npos;
}

}  // namespace

dtpCachedDoc::dtpCachedDoc(DocumentCache::Helper helper, std::unique_ptr<dtpDocumentHelper> documentHelper)
    : dtpDocument(std::move(documentHelper)), fCachedHelper(std::move(helper)) {}

std::unique_ptr<dtpCachedDoc> dtpCachedDoc::create(DocumentCache::Helper helper) {
    if (!helper)
        return nullptr;
    std::unique_ptr<dtpDocumentHelper> documentHelper = helper->createDocumentHelper();
    return std::unique_ptr<dtpCachedDoc>(new dtpCachedDoc(std::move(helper), std::move(documentHelper)));
}

dtpCachedDoc::~dtpCachedDoc() { DocumentCache::getInstance().release(fCachedHelper.get()); }

std::unique_ptr<dtpDocument> dtpCachedDoc::openCopy() {
    if (fCachedHelper)
        return std::make_unique<dtpDocument>(fCachedHelper->openCopy());
    if (getDocumentHelper())
        return std::make_unique<dtpDocument>(getDocumentHelper()->openCopy());
    return std::make_unique<dtpDocument>();
}

void dtpCachedDoc::markKeep() { DocumentCache::getInstance().markKeep(fCachedHelper.get()); }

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
        dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
        if (retrieval) {
            const auto paths =
                retrieval->getPathsToObject(dtpObjectDetailRequest(workspace, context, asset.assetRef, context, u"", u""));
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

std::unique_ptr<dtpCachedDoc> dtpCachedDoc::Factory::open(const dtpContextID& context, const std::u16string&,
                                                          const dtpVORNObjectRef& object, int32_t mode) {
    dtpPerformance::Item timing(dtpPerformance::kFunctionState, u"dtpCachedDoc::Factory::open",
                                object.objectID + u", " + object.objectTypeID);
    timing.addInfo(mode);
    DocumentCache& cache = DocumentCache::getInstance();
    dtpObjectDetailRequest request(dtpDBInterface::getMainWorkspaceID(), context, object, context, u"", u"");
    if (DocumentCache::Helper suppressed = cache.getCachedDocHelper(request, mode))
        return create(suppressed);

    request.getOrCreateSelector().assetForm = 3;
    request.getOrCreateSelector().getAllAsset = true;
    const dtpFetchResult<dtpObjectDetail> fetched = cache.getObjectDetailWithCache(request, mode);
    if (fetched.failed || !dtpDBInterface::isStatusOK(fetched.value) || fetched.value.assets.size() != 1)
        return nullptr;
    const dtpAssetDetail& asset = fetched.value.assets.front();
    if (asset.content.empty()) {
        DocumentCache::Helper found = cache.findByObject(asset, mode);
        if (found)
            DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "dtpCached doc %ls found cache\n", asset.name.c_str());
        else
            DTP_ERROR_MESSAGE("Open downloaded document failed - No content or cache problem? %ls/%ls",
                              object.objectID.c_str(), object.objectTypeID.c_str());
        return create(found);
    }
    cache.removeForObject(asset, mode);
    const std::u16string path = DocumentCache::writeDownload(mode, asset, fetched.value.objectRef);
    DocumentCache::Helper opened = path.empty() ? nullptr : cache.openAndAdd(mode, path, true, true);
    if (!opened) {
        DTP_ERROR_MESSAGE("Open downloaded document failed - bad document? %ls/%ls", object.objectID.c_str(),
                          object.objectTypeID.c_str());
        return nullptr;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "dtpCached doc %ls downloaded\n", asset.name.c_str());
    stampDocData(*opened, asset, context, dtpDBInterface::getMainWorkspaceID());
    return create(opened);
}

std::unique_ptr<dtpCachedDoc> dtpCachedDoc::Factory::openTemplateForPlaceData(dtpPlaceData& request, dtpDocument*) {
    const dtpVORNObjectRef byMountSource(request.mountSource, u"DTPDocument");
    if (request.mountType == 3 && !request.mountSource.empty())
        return open(request.contextID, request.workspaceID.id, byMountSource, 0);
    if (request.mountSource.empty())
        return nullptr;
    if (request.mountType == 1) {
        if (!isPlainFileName(request.mountSource)) {
            DTP_LOG(dtpLog::kError, "Template %ls refused - not a file name in the template folder\n",
                    request.mountSource.c_str());
            return nullptr;
        }
        const std::u16string folder = dtpVORNUtils::getVORNAppDataHolder().TP;
        return create(DocumentCache::getInstance().open(0, folder, request.mountSource, false));
    }
    if (request.mountType == 2)
        return open(request.contextID, request.workspaceID.id, byMountSource, 0);
    return nullptr;
}

std::unique_ptr<dtpCachedDoc> dtpCachedDoc::Factory::openFromObjectDetail(const dtpContextID& context,
                                                                          const dtpWorkspaceID& workspace,
                                                                          const dtpVORNObjectRef& object) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval))
        return nullptr;
    const auto details = retrieval->fetchObjectDetails(
        {dtpObjectDetailRequest(dtpDBInterface::getMainWorkspaceID(), context, object, context, u"", u"")}, {});
    if (details.failed || details.value.size() != 1 || details.value.front().defaultTemplate.assetRef.isEmpty())
        return nullptr;
    return open(context, workspace.id, details.value.front().defaultTemplate.assetRef, 0);
}

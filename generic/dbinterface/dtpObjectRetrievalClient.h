#pragma once
// Client of the server's object retrieval service, one per process. A job that reads many values
// hands all its object-detail requests to prefetchData, which fetches them in a few batched calls
// and files everything received in the caches; the cached getters then answer from the caches
// and ask the server with one request on a miss. Every getter returns a value and tells a failed
// fetch (not connected, a fault left after the retries, an HTTP error, a failed asset download)
// apart from "the server has no value": failures are never cached as values, and a getter for an
// object whose fetch failed answers "failed" without asking again until the caches are emptied.
// The caches are emptied by clearCaches and whenever the connection changes.
//
// Also the service's other operations (mount settings, table mount, plan states, paths, node
// filters, search, type-ahead search), the REST forwarders and the exports of objects.

#include "Observer.h"
#include "dtpFetchResult.h"
#include "dtpMount.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalCache.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPagePlanState.h"
#include "dtpSearchParameters.h"
#include "dtpTable.h"
#include "dtpTableMount.h"
#include "dtpTypeAheadParams.h"
#include "dtpTypeAheadResult.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class dtpObjectRetrievalClient : public dtpObjectRetrievalInterface, public Observer {
public:
    using CacheKey = dtpObjectRetrievalCache::CacheKey;

    static dtpObjectRetrievalClient& getInstance();
    // Makes this client the one the records reach through dtpObjectRetrievalInterface.
    static void install();
    ~dtpObjectRetrievalClient() override;

    // "InDesign": the format the object-detail requests and the conversion-table request send.
    static const std::string& getFormatName();

    // ---- object details (one obj:getObjectList call, details in the server's order)

    dtpFetchResult<std::vector<dtpObjectDetail>> fetchObjectDetails(const std::vector<dtpObjectDetailRequest>& requests,
                                                                    const std::vector<dtpAssetDetail>& knownAssets) override;
    std::vector<dtpObjectDetail> getObjectDetail(const std::vector<dtpObjectDetailRequest>& requests,
                                                 const std::vector<dtpAssetDetail>& knownAssets);
    std::vector<dtpObjectDetail> getObjectDetails(const std::vector<dtpObjectDetailRequest>& requests);
    // The one detail of the request (a default detail unless exactly one came back); format
    // switches the format name on or off for the call.
    dtpFetchResult<dtpObjectDetail> fetchSingleObjectDetail(const dtpObjectDetailRequest& request, bool format,
                                                            const std::vector<dtpAssetDetail>& knownAssets = {}) override;
    dtpObjectDetail getSingleObjectDetail(const dtpObjectDetailRequest& request, bool format) override;

    // ---- prefetch and caches

    // Fetches the requests in batches and files the answers; the caches are emptied first unless
    // switched off. Nothing is fetched while the log's dynamic value "disablePrefetch" is set.
    void prefetchData(const std::vector<dtpObjectDetailRequest>& requests, bool format) override;
    // A request needs a call of its own after the batch before it: asset form 3 with asset
    // selections, an asset object or nested selections.
    static bool endsPrefetchBatch(const dtpObjectDetailRequest& request);
    void clearCaches(bool keepUserTypes) override;
    // Returns the previous setting.
    bool setClearCachesOnPrefetch(bool clear);
    dtpObjectRetrievalCache& getCache() { return cache; }

    // ---- cached getters (a miss asks the server and files nothing)

    dtpFetchResult<dtpAttributeValue> fetchAttributeValue(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                          const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                                          const std::u16string& version,
                                                          const std::u16string& plan) override;
    dtpAttributeValue getAttributeValue(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                        const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                        const std::u16string& version, const std::u16string& plan);
    dtpFetchResult<std::vector<dtpAssetDetail>> fetchAssetDetail(const dtpContextID& context,
                                                                 const dtpWorkspaceID& workspace,
                                                                 const dtpVORNObjectRef& object,
                                                                 const dtpAttribID& attribute,
                                                                 const dtpVORNObjectRef& target,
                                                                 const std::u16string& version) override;
    std::vector<dtpAssetDetail> getAssetDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                               const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                               const dtpVORNObjectRef& target, const std::u16string& version) override;
    dtpFetchResult<dtpTable> fetchTableValue(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                             const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                             const std::u16string& version, const std::u16string& plan) override;
    dtpTable getTableValue(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                           const dtpAttribID& attribute, const std::u16string& version, const std::u16string& plan);
    dtpFetchResult<dtpAttributeGroupValue> fetchAttributeGroupValue(const dtpContextID& context,
                                                                    const dtpWorkspaceID& workspace,
                                                                    const dtpVORNObjectRef& object,
                                                                    const dtpAttribID& groupAttribute,
                                                                    const std::u16string& version) override;
    dtpAttributeGroupValue getAttributeGroupValue(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                  const dtpVORNObjectRef& object, const dtpAttribID& groupAttribute,
                                                  const std::u16string& version) override;
    dtpFetchResult<std::vector<dtpObjectDetail>> fetchRefObjects(const dtpContextID& context,
                                                                 const dtpWorkspaceID& workspace,
                                                                 const dtpVORNObjectRef& object,
                                                                 const std::u16string& version,
                                                                 const dtpAttribID::SourceRefID& source,
                                                                 const std::u16string& plan) override;
    std::vector<dtpObjectDetail> getRefObjects(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                               const dtpVORNObjectRef& object, const std::u16string& version,
                                               const dtpAttribID::SourceRefID& source,
                                               const std::u16string& plan) override;
    // The object's children below a node filter.
    dtpFetchResult<std::vector<dtpObjectDetail>> fetchChildObjects(const dtpContextID& context,
                                                                   const dtpWorkspaceID& workspace,
                                                                   const dtpVORNObjectRef& object,
                                                                   const std::u16string& version,
                                                                   const std::u16string& nodeFilter,
                                                                   const std::u16string& plan);
    std::vector<dtpObjectDetail> getChildObjects(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                 const dtpVORNObjectRef& object, const std::u16string& version,
                                                 const std::u16string& nodeFilter, const std::u16string& plan);

    // ---- user types

    void cacheObjectText(const dtpObjectDetail& detail) override { cache.cacheObjectUserType(detail); }
    bool isObjectTextCached(const dtpVORNObjectRef& object) const override;
    // The cached user type, else the object's own type.
    std::u16string getCachedObjectText(const dtpVORNObjectRef& object) const override;

    // ---- asset folder

    // The server's asset folder when the setting UDAP prefers it and the server announced one,
    // else the setting AL.
    std::u16string getAssetPath() const;
    // 4 with an asset folder, else 3.
    int32_t getAssetPathMode() override;

    // Asset details put into the asset cache for the time of a placement: only those that were
    // not there already are listed, so that releasing takes out exactly what was added.
    AssetDetailMap makeAssetDetailMap(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                      const dtpVORNObjectRef& object,
                                      const std::vector<dtpAssetDetail>& assets) override;
    void releaseAssetDetailMap(AssetDetailMap& map) override;

    // ---- exports and REST

    // The export result of an object: cached by the prefetch, else exported now (not cached).
    dtpFetchResult<std::u16string> runExport(const dtpVORNObjectRef& object, const dtpContextID& context,
                                             const dtpWorkspaceID& workspace) override;
    dtpFetchResult<std::vector<uint8_t>> downloadFile(const std::string& processID);

    // ---- the service's other operations; none touches the caches

    dtpFetchResult<dtpMount::Response> getMountSettings(const dtpMount::Request& request,
                                                        const std::vector<dtpAssetDetail>& knownAssets,
                                                        bool noDownload) override;
    // A call that fails answers the reply "Error" (never "Done") with the reason as status.
    dtpTableMount::Response tableMounted(const dtpObjectDetailRequest& request,
                                         const dtpTableMount::Request& mounted) override;
    dtpFetchResult<std::vector<dtpPagePlanState>> getPagePlanState(const dtpVORNObjectRef& section,
                                                                   const std::u16string& documentID,
                                                                   const std::vector<dtpPagePlanState>& states) override;
    dtpFetchResult<std::vector<dtpPagePlanState>> checkPlansForPublication(const dtpVORNObjectRef& publication,
                                                                           const std::vector<std::u16string>& planIDs) override;
    // Each path from a tree root down to the object.
    dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> getPathsToObject(
        const dtpObjectDetailRequest& request) override;
    dtpFetchResult<std::vector<std::u16string>> getNodeFilters();
    dtpFetchResult<std::vector<dtpObjectDetail>> search(const dtpSearchParameters& parameters);
    dtpFetchResult<std::vector<dtpTypeAheadResult>> typeAheadSearch(const dtpTypeAheadParams& parameters);

    // A change of the connection (server, user or token) empties the caches.
    void update(Subject* subject) override;

private:
    dtpObjectRetrievalClient();

    // The format attribute of the requests sent now.
    std::string currentFormat() const;
    // One call of obj:getObjectList; incomplete[i] is set when a download of detail i failed.
    dtpFetchResult<std::vector<dtpObjectDetail>> callObjectList(std::span<const dtpObjectDetailRequest> requests,
                                                                const std::vector<dtpAssetDetail>& knownAssets,
                                                                std::vector<bool>& incomplete);
    // One prefetch batch: its details are filed against the requests they answer.
    void sendBatch(std::span<const dtpObjectDetailRequest> batch);
    // The requests (indices into the batch) that no detail answered: filed as having no value,
    // unless a detail that answered nothing has a rejected status.
    void fileUnanswered(std::span<const dtpObjectDetailRequest> batch, const std::vector<size_t>& unanswered,
                        const std::vector<dtpObjectDetail>& details, const std::vector<bool>& taken);
    // The getters' miss: the detail of one request, a failure recorded against its object.
    dtpFetchResult<dtpObjectDetail> fetchForMiss(const dtpObjectDetailRequest& request);
    dtpAttributeValue collectReferencedValues(const std::vector<dtpObjectDetail>& details,
                                              const dtpAttribID& attribute) const;
    template <class Map>
    void logMiss(const char* category, const char* missLine, const char* keyLine, const CacheKey& key,
                 const Map& cached) const;

    bool formatSwitch = true;
    bool clearCachesOnPrefetch = true;
    dtpObjectRetrievalCache cache;
};

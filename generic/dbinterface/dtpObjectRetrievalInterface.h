#pragma once
// The object-retrieval client as the records see it: the cached lookups that the write-back
// comparison makes after a prefetch, the asset form of selectors and the single object detail
// of a replay. The service-client layer installs its client; tests install fakes.

#include "dtpAssetDetail.h"
#include "dtpAttribID.h"
#include "dtpAttributeValue.h"
#include "dtpContextID.h"
#include "dtpFetchResult.h"
#include "dtpInstalledInstance.h"
#include "dtpMount.h"
#include "dtpObjectRetrievalCache.h"
#include "dtpObjectDetail.h"
#include "dtpPagePlanState.h"
#include "dtpTable.h"
#include "dtpTableMount.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpObjectDetailRequest;

class dtpObjectRetrievalInterface : public dtpInstalledInstance<dtpObjectRetrievalInterface> {
public:
    using AssetDetailMap = dtpObjectRetrievalCache::AssetDetailMap;

    virtual ~dtpObjectRetrievalInterface() = default;

    // 4 when an asset folder path is in effect, else 3: the asset form written into selectors.
    virtual int32_t getAssetPathMode() = 0;
    // The asset details of an attribute of the object; target and version narrow an asset
    // reference to one asset object.
    virtual std::vector<dtpAssetDetail> getAssetDetail(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                       const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                                       const dtpVORNObjectRef& target,
                                                       const std::u16string& version) = 0;
    virtual dtpAttributeGroupValue getAttributeGroupValue(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                          const dtpVORNObjectRef& object,
                                                          const dtpAttribID& groupAttribute,
                                                          const std::u16string& version) = 0;
    // The group's value, or why it could not be fetched. A client that cannot tell a failure
    // answers getAttributeGroupValue's value.
    virtual dtpFetchResult<dtpAttributeGroupValue> fetchAttributeGroupValue(const dtpContextID& context,
                                                                            const dtpWorkspaceID& workspace,
                                                                            const dtpVORNObjectRef& object,
                                                                            const dtpAttribID& groupAttribute,
                                                                            const std::u16string& version) {
        return dtpFetchResult<dtpAttributeGroupValue>(
            getAttributeGroupValue(context, workspace, object, groupAttribute, version));
    }
    // The objects reached from the object through a source reference.
    virtual std::vector<dtpObjectDetail> getRefObjects(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                       const dtpVORNObjectRef& object, const std::u16string& version,
                                                       const dtpAttribID::SourceRefID& source,
                                                       const std::u16string& plan) = 0;
    // The value of an attribute of the object, prefetched or asked for now; a failed call is not
    // an empty value.
    virtual dtpFetchResult<dtpAttributeValue> fetchAttributeValue(const dtpContextID& context,
                                                                  const dtpWorkspaceID& workspace,
                                                                  const dtpVORNObjectRef& object,
                                                                  const dtpAttribID& attribute,
                                                                  const std::u16string& version,
                                                                  const std::u16string& plan) = 0;
    // The object's export result: prefetched, else exported now.
    virtual dtpFetchResult<std::u16string> runExport(const dtpVORNObjectRef& object, const dtpContextID& context,
                                                     const dtpWorkspaceID& workspace) = 0;
    // One detail for one request; the flag switches the format name on for the call.
    virtual dtpObjectDetail getSingleObjectDetail(const dtpObjectDetailRequest& request, bool format) = 0;

    // The calls of the document model, which must tell a failed call from an empty answer.
    virtual dtpFetchResult<std::vector<dtpAssetDetail>> fetchAssetDetail(const dtpContextID& context,
                                                                         const dtpWorkspaceID& workspace,
                                                                         const dtpVORNObjectRef& object,
                                                                         const dtpAttribID& attribute,
                                                                         const dtpVORNObjectRef& target,
                                                                         const std::u16string& version) = 0;
    virtual dtpFetchResult<std::vector<dtpObjectDetail>> fetchRefObjects(const dtpContextID& context,
                                                                         const dtpWorkspaceID& workspace,
                                                                         const dtpVORNObjectRef& object,
                                                                         const std::u16string& version,
                                                                         const dtpAttribID::SourceRefID& source,
                                                                         const std::u16string& plan) = 0;
    // The one detail of the request; knownAssets are the versions the caller already holds, whose
    // content the server leaves out.
    virtual dtpFetchResult<dtpObjectDetail> fetchSingleObjectDetail(const dtpObjectDetailRequest& request, bool format,
                                                                    const std::vector<dtpAssetDetail>& knownAssets) = 0;
    virtual dtpFetchResult<std::vector<dtpObjectDetail>> fetchObjectDetails(
        const std::vector<dtpObjectDetailRequest>& requests, const std::vector<dtpAssetDetail>& knownAssets) = 0;
    // Each path from a tree root down to the object.
    virtual dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> getPathsToObject(
        const dtpObjectDetailRequest& request) = 0;
    virtual dtpFetchResult<std::vector<dtpPagePlanState>> checkPlansForPublication(
        const dtpVORNObjectRef& publication, const std::vector<std::u16string>& planIDs) = 0;
    // The server's states of the document's pages and plans; an implementation without it answers
    // "not connected" after a software assertion.
    virtual dtpFetchResult<std::vector<dtpPagePlanState>> getPagePlanState(const dtpVORNObjectRef& section,
                                                                           const std::u16string& documentID,
                                                                           const std::vector<dtpPagePlanState>& states);
    // The table attribute's value; a failed call is not an empty table. An implementation without
    // it answers "not connected" after a software assertion.
    virtual dtpFetchResult<dtpTable> fetchTableValue(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                     const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                                     const std::u16string& version, const std::u16string& plan);
    // One step of the server's table-mount plug-in; an unreachable plug-in answers an error reply,
    // never "done".
    virtual dtpTableMount::Response tableMounted(const dtpObjectDetailRequest& request,
                                                 const dtpTableMount::Request& mounted);
    // The mount rules for an object; knownAssets as for fetchSingleObjectDetail.
    virtual dtpFetchResult<dtpMount::Response> getMountSettings(const dtpMount::Request& request,
                                                                const std::vector<dtpAssetDetail>& knownAssets,
                                                                bool noDownload) = 0;
    // Fetches the requests in batches into the caches, so that the getters answer from them.
    virtual void prefetchData(const std::vector<dtpObjectDetailRequest>& requests, bool format) = 0;
    // Asset details already at hand, entered into the asset cache for one placement, so that the
    // lookups find them without a request; the answer lists what was added, which the release
    // takes out again.
    virtual AssetDetailMap makeAssetDetailMap(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                              const dtpVORNObjectRef& object,
                                              const std::vector<dtpAssetDetail>& assets) = 0;
    virtual void releaseAssetDetailMap(AssetDetailMap& map) = 0;
    // With keepUserTypes false the cached user types go too.
    virtual void clearCaches(bool keepUserTypes) = 0;

    // The user type of a good detail, kept under its object reference. An implementation without
    // the cache keeps nothing, after a software assertion.
    virtual void cacheObjectText(const dtpObjectDetail& detail);
    virtual bool isObjectTextCached(const dtpVORNObjectRef& object) const;
    // The kept user type, else the reference's own type.
    virtual std::u16string getCachedObjectText(const dtpVORNObjectRef& object) const;

    // The body of a server-relative path ("/" added in front when missing) fetched with the
    // connection's authorisation; false, with what arrived left in out, when it failed.
    virtual bool executeRestAPIGet(const std::string& path, uint32_t capacity, std::vector<uint8_t>& out);
};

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
#include "dtpObjectDetail.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpObjectDetailRequest;

class dtpObjectRetrievalInterface : public dtpInstalledInstance<dtpObjectRetrievalInterface> {
public:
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
};

#pragma once
// The system's requests on the wire of the object-retrieval service: object-detail requests with
// their selector trees, searches, asset details sent along, mount and table-mount requests, plan
// state lists and type-ahead parameters. Every object is made in the call's gSOAP context, once,
// and goes with it: all attempts of a call send the same objects.

#include "dtpAssetDetail.h"
#include "dtpMount.h"
#include "dtpObjectDetailRequest.h"
#include "dtpPagePlanState.h"
#include "dtpSearchParameters.h"
#include "dtpTableMount.h"
#include "dtpTypeAheadParams.h"

#include <span>
#include <string>
#include <vector>

struct soap;
class obj__AssetDetailArray;
class obj__MountRequest;
class obj__ObjectDetailRetriever;
class obj__ObjectDetailRetrieverArray;
class obj__ObjectSelector;
class obj__PagePlanStateList;
class obj__SearchParameters;
class obj__TableMounted;
class obj__TypeAheadParams;

class dtpObjectRequestAdaptor {
public:
    // format: the format attribute ("InDesign" while the client's format switch is on, else empty).
    static obj__ObjectDetailRetriever* toRetriever(struct soap* soap, const dtpObjectDetailRequest& request,
                                                   const std::string& format);
    static obj__ObjectDetailRetrieverArray* toRetrievers(struct soap* soap,
                                                         std::span<const dtpObjectDetailRequest> requests,
                                                         const std::string& format);
    // The top selector; nested selectors follow its sub-selectors. Attributes that differ only in
    // their price number go as one selection with the price numbers (0 is not sent), the pseudo
    // export data and the pseudo object name and identifier tables are never sent.
    static obj__ObjectSelector* toSelector(struct soap* soap, const dtpObjectDetailSelector& selector);
    static obj__AssetDetailArray* toAssetDetails(struct soap* soap, const std::vector<dtpAssetDetail>& assets);
    static obj__SearchParameters* toSearchParameters(struct soap* soap, const dtpSearchParameters& parameters);
    static obj__MountRequest* toMountRequest(struct soap* soap, const dtpMount::Request& request);
    static obj__TableMounted* toTableMounted(struct soap* soap, const dtpTableMount::Request& request);
    // Page number, plan identifier and path of each; the state is never sent.
    static obj__PagePlanStateList* toPlanStateList(struct soap* soap, const std::vector<dtpPagePlanState>& states);
    static obj__TypeAheadParams* toTypeAheadParams(struct soap* soap, const dtpTypeAheadParams& parameters);
};

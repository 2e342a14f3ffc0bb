// Client of the object retrieval service: batched prefetch, cached getters and the direct operations.
#include "dtpObjectRetrievalClient.h"

#include "dtpAuthenticateInterface.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpObjectDetailAdaptor.h"
#include "dtpObjectRequestAdaptor.h"
#include "dtpPerformance.h"
#include "dtpSoapClientCall.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace {

// Answers object lookups from the cache, asks the server on a miss, and passes the other
// operations straight to the service. prefetchData cuts its requests into batches; sendBatch makes
// one call per batch, pairs replies with requests and files values or failures. On a miss the
// fetch getters send a request of their own and return its answer without filing it, but they do
// record a failure. The get variants hand on just the value of the matching fetch method. Calls
// that send an object request read the shared formatSwitch, which prefetchData and
// fetchSingleObjectDetail set and then put back to true.
const char kService[] = "ObjectRetrievalWS";

template <class T>
dtpFetchResult<T> failed(dtpFetchReason why) {
    return dtpFetchResult<T>::failure(why);
}

// Labels an object in timings and calls: identifier, comma, type.
std::u16string refText(const dtpVORNObjectRef& object) { return object.objectID + u", " + object.objectTypeID; }

// A list answer converted; a failed asset download makes the answer incomplete, hence failed.
template <class T>
dtpFetchResult<T> converted(T value, const dtpObjectDetailAdaptor::Downloads& downloads) {
    if (downloads.failures > 0) return failed<T>(dtpFetchReason::kIncomplete);
    return dtpFetchResult<T>(std::move(value));
}

// Exactly one detail counts: with two, even accepted ones, it is not clear which answers the
// request.
bool isAccepted(const std::vector<dtpObjectDetail>& details) {
    return details.size() == 1 && dtpDBInterface::isStatusOK(details.front());
}

// The status the server gives a detail it failed to make ("ERROR: ...").
bool isErrorStatus(const dtpObjectDetail& detail) { return detail.status.compare(0, 5, u"ERROR") == 0; }

}  // namespace

// The function-local static is made at the first call, and C++ guarantees that this happens once
// even with several threads.
dtpObjectRetrievalClient& dtpObjectRetrievalClient::getInstance() {
    static dtpObjectRetrievalClient instance;
    return instance;
}

// From here on, code that asks the interface for its instance gets this client.
void dtpObjectRetrievalClient::install() { dtpObjectRetrievalInterface::setInstance(&getInstance()); }

// Registers with the database interface, whose notifications make update() empty the caches.
dtpObjectRetrievalClient::dtpObjectRetrievalClient() { attach(&dtpDBInterface::getInstance()); }

dtpObjectRetrievalClient::~dtpObjectRetrievalClient() {
    // Takes the registration back only if it is still this object's; another instance installed in
    // the meantime stays.
    if (dtpObjectRetrievalInterface::getInstance() == this) dtpObjectRetrievalInterface::setInstance(nullptr);
}

const std::string& dtpObjectRetrievalClient::getFormatName() {
    static const std::string format = "InDesign";
    return format;
}

// Read at the moment a request is built, so the switch must be set before the call and not changed
// until the request objects exist.
std::string dtpObjectRetrievalClient::currentFormat() const { return formatSwitch ? getFormatName() : std::string(); }

void dtpObjectRetrievalClient::update(Subject* subject) {
    // Notifications from other subjects are ignored. The argument false drops the user types as
    // well.
    if (subject == &dtpDBInterface::getInstance()) clearCaches(false);
}

// ---- object details

dtpFetchResult<std::vector<dtpObjectDetail>> dtpObjectRetrievalClient::callObjectList(
    std::span<const dtpObjectDetailRequest> requests, const std::vector<dtpAssetDetail>& knownAssets,
    std::vector<bool>& incomplete) {
    dtpPerformance::Item timing(dtpPerformance::kAppserverCall, "dtpObjectRetrievalInterface::getObjectDetail", u"");
    for (const dtpObjectDetailRequest& request : requests) timing.addInfo(refText(request.objectRef));
    // After a successful call this holds one flag per returned detail at the same index; after a
    // failed one it is empty.
    incomplete.clear();
    dtpSoapClientCall call(kService, "dtpObjectRetrievalInterface::getObjectDetail", u"");
    // Must come before the request objects are made, because they live in the soap context of the
    // call.
    if (!call.isReady()) return failed<std::vector<dtpObjectDetail>>(call.failure());
    obj__ObjectDetailRetrieverArray* retrievers = dtpObjectRequestAdaptor::toRetrievers(call.soap(), requests, currentFormat());
    obj__AssetDetailArray* assets = dtpObjectRequestAdaptor::toAssetDetails(call.soap(), knownAssets);
    _obj__getObjectListResponse response;
    // run() gets the call as a function so that it can make more than one attempt. The credentials
    // are created inside it, hence anew at each attempt, while the retrievers and assets from
    // above are sent again.
    if (!call.run([&] {
            return soap_call___obj__getObjectList(call.soap(), call.endpoint(), nullptr,
                                                  call.credentials(soap_new_obj__UserDetail), retrievers, assets,
                                                  response);
        }))
        return failed<std::vector<dtpObjectDetail>>(call.failure());
    dtpFetchResult<std::vector<dtpObjectDetail>> result;
    // The call worked but brought no list: that is a successful, empty answer and not a failure.
    if (!response._result) return result;
    result.value.reserve(response._result->value.size());
    for (const obj__ObjectDetail* detail : response._result->value) {
        // A fresh counter for each detail, so that a failed asset download marks only the detail
        // it belongs to.
        dtpObjectDetailAdaptor::Downloads downloads;
        result.value.push_back(dtpObjectDetailAdaptor::toObjectDetail(detail, downloads));
        incomplete.push_back(downloads.failures > 0);
    }
    return result;
}

dtpFetchResult<std::vector<dtpObjectDetail>> dtpObjectRetrievalClient::fetchObjectDetails(
    const std::vector<dtpObjectDetailRequest>& requests, const std::vector<dtpAssetDetail>& knownAssets) {
    std::vector<bool> incomplete;
    // The flags are folded into one result here; sendBatch calls callObjectList directly because
    // it needs them one by one.
    dtpFetchResult<std::vector<dtpObjectDetail>> result = callObjectList(requests, knownAssets, incomplete);
    // The details stay for the callers that take what came; the result still says it failed.
    if (!result.failed && std::find(incomplete.begin(), incomplete.end(), true) != incomplete.end()) {
        // Example: three details of which the second lacks an asset file give flags false, true,
        // false. The result then holds all three details, says failed and names kIncomplete.
        result.failed = true;
        result.reason = dtpFetchReason::kIncomplete;
    }
    return result;
}

// Drops the failure flag and the reason. After an incomplete answer the caller still gets the
// details that came; whoever must tell a failure from an empty answer needs fetchObjectDetails.
std::vector<dtpObjectDetail> dtpObjectRetrievalClient::getObjectDetail(const std::vector<dtpObjectDetailRequest>& requests,
                                                                       const std::vector<dtpAssetDetail>& knownAssets) {
    return fetchObjectDetails(requests, knownAssets).value;
}

std::vector<dtpObjectDetail> dtpObjectRetrievalClient::getObjectDetails(const std::vector<dtpObjectDetailRequest>& requests) {
    return getObjectDetail(requests, {});
}

dtpFetchResult<dtpObjectDetail> dtpObjectRetrievalClient::fetchSingleObjectDetail(
    const dtpObjectDetailRequest& request, bool format, const std::vector<dtpAssetDetail>& knownAssets) {
    // The switch is a member and not an argument: callObjectList reads it through currentFormat()
    // while it builds the request.
    formatSwitch = format;
    dtpFetchResult<std::vector<dtpObjectDetail>> details = fetchObjectDetails({request}, knownAssets);
    // Put back before the failure check, so that both ways out leave the switch on. It becomes
    // true whatever it was before.
    formatSwitch = true;
    if (details.failed) return failed<dtpObjectDetail>(details.reason);
    // Moved: a section's detail carries its whole object list.
    return details.value.size() == 1 ? dtpFetchResult<dtpObjectDetail>(std::move(details.value.front()))
                                     : dtpFetchResult<dtpObjectDetail>();
}

dtpObjectDetail dtpObjectRetrievalClient::getSingleObjectDetail(const dtpObjectDetailRequest& request, bool format) {
    return fetchSingleObjectDetail(request, format).value;
}

// ---- prefetch

bool dtpObjectRetrievalClient::endsPrefetchBatch(const dtpObjectDetailRequest& request) {
    // A batch ends after a request with asset form 3 that can bring assets: it names some, is for
    // an asset object itself, or reaches other objects through sub-selectors. A request without a
    // selector does not end a batch.
    const dtpObjectDetailSelector* selector = request.getSelector();
    return selector && selector->assetForm == 3 &&
           (!selector->assets.empty() || request.objectRef.objectTypeID == u"Asset" || !selector->subSelectors.empty());
}

void dtpObjectRetrievalClient::clearCaches(bool keepUserTypes) { cache.clear(keepUserTypes); }

// Returns the old setting so that a caller can change it for a while and then restore it.
bool dtpObjectRetrievalClient::setClearCachesOnPrefetch(bool clear) {
    const bool previous = clearCachesOnPrefetch;
    clearCachesOnPrefetch = clear;
    return previous;
}

void dtpObjectRetrievalClient::prefetchData(const std::vector<dtpObjectDetailRequest>& requests, bool format) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "Prefetch", "enter with %d requests\n", static_cast<int>(requests.size()));
    // Holds for all batches of this prefetch and is put back to true at the end.
    formatSwitch = format;
    // Happens before the configuration is checked, so a disabled prefetch still empties the
    // caches.
    if (clearCachesOnPrefetch) clearCaches(false);
    // Any non-empty text for this setting turns the prefetch off; the value itself is not looked
    // at.
    if (dtpLog::getInstance().getDynamicConfig("disablePrefetch").empty()) {
        const dtpAttribID exportData = dtpAttribID::pseudoExportDataID();
        size_t begin = 0;
        for (size_t i = 0; i < requests.size(); ++i) {
            const dtpObjectDetailRequest& request = requests[i];
            const dtpObjectDetailSelector* selector = request.getSelector();
            // Export data never goes out with a selector, so it is produced here by a separate
            // export. The cache check spares a second run when several requests name the same
            // object.
            if (selector && selector->attributes.count(exportData) && !cache.findExport(request.objectRef)) {
                const dtpFetchResult<std::u16string> exported =
                    runExport(request.objectRef, request.contextID, request.workspaceID);
                // A failed export is not stored, so the next request for it runs the export again.
                if (!exported.failed) cache.storeExport(request.objectRef, exported.value);
            }
            // The last request closes the batch in any case. With five requests of which the
            // second ends a batch, requests 0 and 1 go out first, then 2, 3 and 4.
            if (i + 1 == requests.size() || endsPrefetchBatch(request)) {
                // The span only points into the caller's vector and copies no request.
                sendBatch(std::span(requests).subspan(begin, i + 1 - begin));
                begin = i + 1;
            }
        }
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, "Prefetch", "done with %d requests\n", static_cast<int>(requests.size()));
    formatSwitch = true;
}

namespace {

// The largest size_t value, which cannot be an index into the list of details.
constexpr size_t kUnanswered = SIZE_MAX;

// For each request of the batch, the index of the detail that answers it, or kUnanswered: the
// first detail, in reply order, of the request's object (and of its version, when the request
// names one) that no earlier request took. Linear: the details are grouped by object, and a taken
// detail is marked, never moved.
std::vector<size_t> matchReplies(std::span<const dtpObjectDetailRequest> batch,
                                 const std::vector<dtpObjectDetail>& details, std::vector<bool>& taken) {
    // Holds the positions of all details that share an object identifier, in reply order.
    struct Group {
        std::vector<size_t> details;
        size_t firstFree = 0;  // the details before it are taken
    };
    // The keys are views into the identifiers of the details, so the details must not be changed
    // or moved while this map is in use.
    std::unordered_map<std::u16string_view, Group> byObject;
    byObject.reserve(details.size());
    // Grouped by identifier alone; the loop below compares the whole object reference, which
    // includes the type.
    for (size_t d = 0; d < details.size(); ++d) byObject[details[d].objectRef.objectID].details.push_back(d);
    taken.assign(details.size(), false);
    std::vector<size_t> answers(batch.size(), kUnanswered);
    for (size_t q = 0; q < batch.size(); ++q) {
        const dtpObjectDetailRequest& request = batch[q];
        const auto found = byObject.find(request.objectRef.objectID);
        if (found == byObject.end()) continue;
        Group& group = found->second;
        while (group.firstFree < group.details.size() && taken[group.details[group.firstFree]]) ++group.firstFree;
        // Example: details 0 and 1 are versions v1 and v2 of one object. A request for v2 takes 1,
        // and a following one without a version takes 0. A third finds firstFree at the end of the
        // group and stays unanswered. A detail passed over because of its version remains free for
        // later requests.
        for (size_t i = group.firstFree; i < group.details.size(); ++i) {
            const size_t d = group.details[i];
            const dtpObjectDetail& detail = details[d];
            if (taken[d] || !(detail.objectRef == request.objectRef) ||
                (!request.versionObjectID.empty() && request.versionObjectID != detail.versionObjectID))
                continue;
            taken[d] = true;
            answers[q] = d;
            break;
        }
    }
    return answers;
}

}  // namespace

// Sends one batch and gives each request one outcome: its detail is filed, its failure is
// recorded, or it goes to fileUnanswered.
void dtpObjectRetrievalClient::sendBatch(std::span<const dtpObjectDetailRequest> batch) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "Prefetch", "asking for %d requests\n", static_cast<int>(batch.size()));
    std::vector<bool> incomplete;
    // The flags come back per detail, so one missing asset file costs only its own request and not
    // the whole batch.
    const dtpFetchResult<std::vector<dtpObjectDetail>> fetched = callObjectList(batch, {}, incomplete);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "Prefetch", "got %d results\n", static_cast<int>(fetched.value.size()));
    if (fetched.failed) {
        // Unknown is not empty: nothing is filed, and the getters answer "failed" for these objects.
        DTP_LOG_CATEGORY(dtpLog::kWarning, "Prefetch", "Fetch failed (%s), %d requests left unanswered\n",
                         fetched.reason.text().c_str(), static_cast<int>(batch.size()));
        // The failure belongs to the whole call, so each object of the batch gets it, with the
        // same reason.
        for (const dtpObjectDetailRequest& request : batch)
            cache.recordFailure(request.contextID, request.workspaceID, request.objectRef, fetched.reason);
        return;
    }
    const std::vector<dtpObjectDetail>& details = fetched.value;
    std::vector<bool> taken;
    const std::vector<size_t> answers = matchReplies(batch, details, taken);
    std::vector<size_t> unanswered;
    for (size_t q = 0; q < batch.size(); ++q) {
        const size_t d = answers[q];
        // The order of the cases matters: incomplete details and error statuses must be sorted out
        // before addToCache, which files a rejected detail as "no value" and would turn a failure
        // into a wrong answer.
        if (d == kUnanswered) unanswered.push_back(q);
        else if (incomplete[d])
            cache.recordFailure(batch[q].contextID, batch[q].workspaceID, batch[q].objectRef,
                                dtpFetchReason::kIncomplete);
        else if (isErrorStatus(details[d]))
            cache.recordFailure(batch[q].contextID, batch[q].workspaceID, batch[q].objectRef,
                                dtpFetchReason::kServerFault);
        else cache.addToCache(details[d], batch[q]);
    }
    // Needs the finished taken marks, because it looks at the details that are left over.
    fileUnanswered(batch, unanswered, details, taken);
    // Left-over complete details are filed under their own object. An incomplete one is dropped
    // without a failure record, as no request was paired with it.
    for (size_t d = 0; d < details.size(); ++d)
        if (!taken[d] && !incomplete[d]) cache.cacheUnrequestedDetail(details[d], u"");
}

void dtpObjectRetrievalClient::fileUnanswered(std::span<const dtpObjectDetailRequest> batch,
                                              const std::vector<size_t>& unanswered,
                                              const std::vector<dtpObjectDetail>& details,
                                              const std::vector<bool>& taken) {
    if (unanswered.empty()) return;
    // A rejected detail that answered no request may be the server's answer to any of them, so
    // it is reported once per unanswered request, and then none of them is taken as "no value".
    size_t badReplies = 0;
    // Only details that are both free and rejected count. With two of them and three unanswered
    // requests, six lines are logged and badReplies is 6.
    for (size_t d = 0; d < details.size(); ++d) {
        const dtpObjectDetail& detail = details[d];
        if (taken[d] || dtpDBInterface::isStatusOK(detail)) continue;
        for (size_t n = 0; n < unanswered.size(); ++n) {
            if (detail.status.empty())
                DTP_LOG(dtpLog::kWarning, "Status is empty");
            else
                DTP_LOG(dtpLog::kWarning, "Status is <%ls>", detail.status.c_str());
        }
        badReplies += unanswered.size();
    }
    if (badReplies != 0) {
        DTP_LOG(dtpLog::kWarning, "Received bad status replies, no information cached for %d requests\n",
                static_cast<int>(unanswered.size()));
        // Neither values nor failures are recorded here, so a getter that needs one of these
        // objects misses the cache and asks the server itself.
        return;
    }
    for (size_t q : unanswered) {
        const dtpObjectDetailRequest& request = batch[q];
        DTP_LOG(dtpLog::kInfo, "No result for object %ls\n", request.objectRef.objectID.c_str());
        // The server answered without this object: what it asked for has no value.
        dtpObjectDetail answered;
        // The cache takes its keys from the detail, so the empty one must carry object, context
        // and workspace of the request.
        answered.objectRef = request.objectRef;
        answered.context = request.contextID;
        answered.workspace = request.workspaceID;
        cache.addFilledDetailsToCache(answered, request.versionObjectID, request.planID, request.getSelector());
    }
}

// ---- cached getters

template <class Map>
void dtpObjectRetrievalClient::logMiss(const char* category, const char* missLine, const char* keyLine,
                                       const CacheKey& key, const Map& cached) const {
    // Leaves early because the loop below writes out every key of the map, which is slow for a
    // full cache. Both line arguments are format strings with one place for the key text.
    if (!dtpLog::getInstance().isEnabled(dtpLog::kDebug, category)) return;
    DTP_LOG_CATEGORY(dtpLog::kDebug, category, missLine, key.toString().c_str());
    for (const auto& entry : cached)
        DTP_LOG_CATEGORY(dtpLog::kDebug, category, keyLine, entry.first.toString().c_str());
}

// The common way to the server after a cache miss. It tells three outcomes apart: a failure, which
// is recorded and returned; one accepted detail; and "no value", returned as a success with an
// empty detail. The callers check the status or the number of entries to recognise the last one.
dtpFetchResult<dtpObjectDetail> dtpObjectRetrievalClient::fetchForMiss(const dtpObjectDetailRequest& request) {
    // A failure is kept per context, workspace and object, without the attribute: after one failed
    // fetch, misses on other attributes of the object fail too, without a call, until the caches
    // are cleared.
    if (const dtpFetchReason* failure = cache.findFailure(request.contextID, request.workspaceID, request.objectRef))
        return failed<dtpObjectDetail>(*failure);
    const dtpFetchResult<std::vector<dtpObjectDetail>> details = fetchObjectDetails({request}, {});
    if (details.failed) {
        // Incomplete answers arrive here as failures as well, so their details are not used.
        cache.recordFailure(request.contextID, request.workspaceID, request.objectRef, details.reason);
        return failed<dtpObjectDetail>(details.reason);
    }
    // Only one accepted detail answers the request. A detail with an error status is the server
    // failing, not an answer about the object: unknown, like a fault. Anything else (no detail, an
    // object the server does not know) reads as "no value" and comes back as a detail without status.
    if (isAccepted(details.value)) return dtpFetchResult<dtpObjectDetail>(details.value.front());
    // One error status among the details is enough to make the whole answer unknown.
    for (const dtpObjectDetail& detail : details.value) {
        if (!isErrorStatus(detail)) continue;
        DTP_LOG(dtpLog::kWarning, "Status is <%ls>: %ls taken as failed\n", detail.status.c_str(),
                request.objectRef.objectID.c_str());
        cache.recordFailure(request.contextID, request.workspaceID, request.objectRef, dtpFetchReason::kServerFault);
        return failed<dtpObjectDetail>(dtpFetchReason::kServerFault);
    }
    dtpObjectDetail none;
    // The empty status is what the callers rely on to read this detail as "no value", so it is set
    // here explicitly.
    none.status.clear();
    return dtpFetchResult<dtpObjectDetail>(none);
}

// Gathers one attribute over all referenced objects into a single value. Example: two objects with
// the texts "a", "b" and "c" give "a", "b", "c", in the order of the details.
dtpAttributeValue dtpObjectRetrievalClient::collectReferencedValues(const std::vector<dtpObjectDetail>& details,
                                                                   const dtpAttribID& attribute) const {
    dtpAttributeValue result;
    result.attribID = attribute;
    // The values inside a referenced detail are seen from that object itself, so the way to it
    // must be taken off the wanted attribute before comparing.
    const dtpAttribID plain = dtpAttribID::withoutSourceRef(attribute);
    const bool isObjectID = plain.compareTo(dtpAttribID::pseudoObjectID()) == 0;
    const bool isObjectName = plain.compareTo(dtpAttribID::pseudoObjectNameID()) == 0;
    // If the wanted attribute names a reference or a target, values must match it exactly.
    // Otherwise the reference is stripped from each value below, so values that came through any
    // attribute reference count too.
    const bool keepReference = !plain.attributeRef.id.empty() || !plain.attributeRef.target.objectID.empty();
    for (const dtpObjectDetail& detail : details) {
        if (isObjectID) {
            // Identifier and name are fields of the detail and are not looked for among its
            // attributes.
            result.values.push_back(detail.objectRef.objectID);
        } else if (isObjectName) {
            result.values.push_back(detail.name);
            // There is one paragraph style for the whole result, so the one of the last object
            // stays.
            result.paraStyleName = detail.nameParaStyleName;
        } else {
            for (const dtpAttributeValue& value : detail.attributes) {
                const dtpAttribID key = keepReference ? value.attribID : dtpAttribID::withoutAttributeRef(value.attribID);
                if (key.compareTo(plain) != 0) continue;
                result.values.insert(result.values.end(), value.values.begin(), value.values.end());
                result.assets.insert(result.assets.end(), value.assets.begin(), value.assets.end());
            }
        }
    }
    return result;
}

dtpFetchResult<dtpAttributeValue> dtpObjectRetrievalClient::fetchAttributeValue(const dtpContextID& context,
                                                                               const dtpWorkspaceID& workspace,
                                                                               const dtpVORNObjectRef& object,
                                                                               const dtpAttribID& attribute,
                                                                               const std::u16string& version,
                                                                               const std::u16string& plan) {
    const dtpAttribID::SourceRefID& source = attribute.sourceRef;
    const bool throughSource = !source.id.empty();
    // For a value through a source the key has an empty attribute, because the cache files the
    // lists of referenced details that way. The attribute itself is picked out of the details
    // afterwards.
    const CacheKey key(context, workspace, object, throughSource ? dtpAttribID() : attribute, version, plan);
    if (throughSource) {
        // An entry for the source answers the call even if its list is empty, since that means no
        // such objects exist. Only a missing source leads to the server.
        if (const dtpObjectRetrievalCache::ReferencedDetails* referenced = cache.findReferencedDetails(key)) {
            const auto found = referenced->find(source);
            if (found != referenced->end())
                return dtpFetchResult<dtpAttributeValue>(collectReferencedValues(found->second, attribute));
        }
    } else if (const dtpAttributeValue* cached = cache.findAttributeValue(key)) {
        // A cached empty value is returned as an answer as well.
        return dtpFetchResult<dtpAttributeValue>(*cached);
    }
    logMiss("Prefetch", "getAttributeValue cache miss key %ls\n", "getAttributeValue cached key %ls\n", key,
            cache.attributeValues());

    dtpObjectDetailRequest request(workspace, context, object, context, version, plan);
    // A value through a source is asked of the referenced objects, so it goes into the
    // sub-selector of that source, without the source reference. Other attributes go into the top
    // selector.
    dtpObjectDetailSelector& selector =
        throughSource ? request.getOrCreateSelector().getSubSelectorByID(source) : request.getOrCreateSelector();
    selector.attributes.insert(throughSource ? dtpAttribID::withoutSourceRef(attribute) : attribute);
    selector.assetForm = getAssetPathMode();
    const dtpFetchResult<dtpObjectDetail> fetched = fetchForMiss(request);
    if (fetched.failed) return failed<dtpAttributeValue>(fetched.reason);
    const dtpObjectDetail& detail = fetched.value;
    dtpFetchResult<dtpAttributeValue> result;
    // The server answered but has nothing for this object: success with an empty value.
    if (!dtpDBInterface::isStatusOK(detail)) return result;
    if (throughSource) {
        const auto found = detail.referencedDetails.find(source);
        result.value = collectReferencedValues(
            found == detail.referencedDetails.end() ? std::vector<dtpObjectDetail>() : found->second, attribute);
    } else if (detail.attributes.size() == 1) {
        // Only one attribute was asked for; with none or several in the answer the cases below are
        // tried and otherwise the value stays empty.
        result.value = detail.attributes.front();
    } else if (attribute.compareTo(dtpAttribID::pseudoObjectID()) == 0) {
        // The identifier, like the name below, is a field of the detail and has to be turned into
        // a value here.
        result.value = dtpObjectRetrievalCache::valueOf(attribute, detail.objectRef.objectID);
    } else if (attribute.compareTo(dtpAttribID::pseudoObjectNameID()) == 0) {
        result.value = dtpObjectRetrievalCache::valueOf(attribute, detail.name, detail.nameParaStyleName);
    }
    return result;
}

dtpAttributeValue dtpObjectRetrievalClient::getAttributeValue(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                              const dtpVORNObjectRef& object,
                                                              const dtpAttribID& attribute,
                                                              const std::u16string& version,
                                                              const std::u16string& plan) {
    // A failed fetch and a missing value look alike to the caller; fetchAttributeValue tells them
    // apart.
    return fetchAttributeValue(context, workspace, object, attribute, version, plan).value;
}

dtpFetchResult<std::vector<dtpAssetDetail>> dtpObjectRetrievalClient::fetchAssetDetail(
    const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
    const dtpAttribID& attribute, const dtpVORNObjectRef& target, const std::u16string& version) {
    using Result = dtpFetchResult<std::vector<dtpAssetDetail>>;
    // Prices of one asset attribute share a cache entry, so the price number is removed before the
    // key is built.
    const dtpAttribID reference = dtpAttribID::withoutPriceNumber(attribute);
    // Version and plan stay empty because the cache files assets without them; the version goes
    // only into the request.
    const CacheKey key(context, workspace, object, reference, u"", u"");
    if (const std::vector<dtpAssetDetail>* cached = cache.findAssets(key)) return Result(*cached);
    logMiss("Prefetch", "cache miss key %ls\n", "getAssetDetail cached key %ls\n", key, cache.assets());

    // True when the call is for the object's own content and not for an asset attached to it
    // through an attribute.
    const bool content = reference.sourceRef.id.empty() && reference.compareTo(dtpAttribID::assetContentID()) == 0;
    // Only an asset object has content of its own.
    if (content && dtpDBInterface::getObjectKindCode(object) != 2) return Result();
    dtpObjectDetailRequest request(workspace, context, object, context, u"", u"");
    request.versionObjectID = version;
    dtpObjectDetailSelector& selector = request.getOrCreateSelector();
    selector.assetForm = getAssetPathMode();
    // Own content is asked for as a whole; in the other case a selector names the reference.
    if (content)
        selector.getAllAsset = true;
    else
        // A target that is the owner itself (an image frame's lookup) names no one asset.
        selector.assets.insert(dtpAssetSelector{reference, target == object ? dtpVORNObjectRef() : target, version});
    // Checked here because this method fetches through fetchSingleObjectDetail and not through
    // fetchForMiss, which would do it.
    if (const dtpFetchReason* failure = cache.findFailure(context, workspace, object))
        return failed<std::vector<dtpAssetDetail>>(*failure);
    const dtpFetchResult<dtpObjectDetail> fetched = fetchSingleObjectDetail(request, true);
    if (fetched.failed) {
        // Recorded so that the next miss on this object returns the reason without another call.
        cache.recordFailure(context, workspace, object, fetched.reason);
        return failed<std::vector<dtpAssetDetail>>(fetched.reason);
    }
    return dtpDBInterface::isStatusOK(fetched.value) ? Result(fetched.value.assets) : Result();
}

std::vector<dtpAssetDetail> dtpObjectRetrievalClient::getAssetDetail(const dtpContextID& context,
                                                                     const dtpWorkspaceID& workspace,
                                                                     const dtpVORNObjectRef& object,
                                                                     const dtpAttribID& attribute,
                                                                     const dtpVORNObjectRef& target,
                                                                     const std::u16string& version) {
    return fetchAssetDetail(context, workspace, object, attribute, target, version).value;
}

dtpFetchResult<dtpTable> dtpObjectRetrievalClient::fetchTableValue(const dtpContextID& context,
                                                                  const dtpWorkspaceID& workspace,
                                                                  const dtpVORNObjectRef& object,
                                                                  const dtpAttribID& attribute,
                                                                  const std::u16string& version,
                                                                  const std::u16string& plan) {
    const CacheKey key(context, workspace, object, attribute, version, plan);
    // A table entry made only to mark "nothing came" is found here too and returned as an empty
    // table.
    if (const dtpTable* cached = cache.findTable(key)) return dtpFetchResult<dtpTable>(*cached);
    logMiss("Prefetch", "cache miss key %ls\n", "%ls\n", key, cache.tables());

    dtpObjectDetailRequest request(workspace, context, object, context, version, u"");
    dtpObjectDetailSelector& selector = request.getOrCreateSelector();
    selector.tables.insert(attribute);
    selector.assetForm = getAssetPathMode();
    selector.tableForm = 2;
    const dtpFetchResult<dtpObjectDetail> fetched = fetchForMiss(request);
    if (fetched.failed) return failed<dtpTable>(fetched.reason);
    dtpFetchResult<dtpTable> result;
    // One table was asked for, so any other number of tables is read as "no value" and the result
    // keeps its default table.
    if (fetched.value.tables.size() == 1) result.value = fetched.value.tables.front();
    return result;
}

dtpTable dtpObjectRetrievalClient::getTableValue(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                 const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                                 const std::u16string& version, const std::u16string& plan) {
    return fetchTableValue(context, workspace, object, attribute, version, plan).value;
}

dtpFetchResult<dtpAttributeGroupValue> dtpObjectRetrievalClient::fetchAttributeGroupValue(
    const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
    const dtpAttribID& groupAttribute, const std::u16string& version) {
    // The plan is empty because the cache drops it when it files a group.
    const CacheKey key(context, workspace, object, groupAttribute, version, u"");
    if (const dtpAttributeGroupValue* cached = cache.findAttributeGroupValue(key))
        return dtpFetchResult<dtpAttributeGroupValue>(*cached);
    logMiss("dtpObjectRetrievalInterface", "getAttributeGroupValue cache miss key %ls\n",
            "getAttributeGroupValue cached key %ls\n", key, cache.attributeGroups());

    dtpObjectDetailRequest request(workspace, context, object, context, version, u"");
    request.getOrCreateSelector().attributeGroups.insert(dtpAttribGroupSelector{groupAttribute.id, {}});
    const dtpFetchResult<dtpObjectDetail> fetched = fetchForMiss(request);
    if (fetched.failed) return failed<dtpAttributeGroupValue>(fetched.reason);
    dtpFetchResult<dtpAttributeGroupValue> result;
    // Exactly one group answers the request; otherwise the result stays a successful, empty one.
    if (fetched.value.attributeGroupValues.size() == 1) result.value = fetched.value.attributeGroupValues.front();
    return result;
}

dtpAttributeGroupValue dtpObjectRetrievalClient::getAttributeGroupValue(const dtpContextID& context,
                                                                        const dtpWorkspaceID& workspace,
                                                                        const dtpVORNObjectRef& object,
                                                                        const dtpAttribID& groupAttribute,
                                                                        const std::u16string& version) {
    return fetchAttributeGroupValue(context, workspace, object, groupAttribute, version).value;
}

dtpFetchResult<std::vector<dtpObjectDetail>> dtpObjectRetrievalClient::fetchRefObjects(
    const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
    const std::u16string& version, const dtpAttribID::SourceRefID& source, const std::u16string& plan) {
    using Result = dtpFetchResult<std::vector<dtpObjectDetail>>;
    // Must match the key under which the cache files referenced details: empty attribute, but with
    // version and plan.
    const CacheKey key(context, workspace, object, dtpAttribID(), version, plan);
    if (const dtpObjectRetrievalCache::ReferencedDetails* referenced = cache.findReferencedDetails(key)) {
        const auto found = referenced->find(source);
        // Returns the list even when it is empty, which stands for "no referenced objects".
        if (found != referenced->end()) return Result(found->second);
    }
    logMiss("Prefetch", "getRefObjects cache miss key %ls\n", "getRefObjects cached key %ls\n", key,
            cache.referencedObjects());

    dtpObjectDetailRequest request(workspace, context, object, context, version, u"");
    // Called for its effect: the selector gets a sub-selector for this source, which asks for the
    // referenced objects without any attributes of theirs.
    request.getOrCreateSelector().getSubSelectorByID(source);
    const dtpFetchResult<dtpObjectDetail> fetched = fetchForMiss(request);
    if (fetched.failed) return failed<std::vector<dtpObjectDetail>>(fetched.reason);
    const auto found = fetched.value.referencedDetails.find(source);
    // A source missing from the answer means there are no such objects, which is a success with an
    // empty list.
    return found == fetched.value.referencedDetails.end() ? Result() : Result(found->second);
}

std::vector<dtpObjectDetail> dtpObjectRetrievalClient::getRefObjects(const dtpContextID& context,
                                                                     const dtpWorkspaceID& workspace,
                                                                     const dtpVORNObjectRef& object,
                                                                     const std::u16string& version,
                                                                     const dtpAttribID::SourceRefID& source,
                                                                     const std::u16string& plan) {
    return fetchRefObjects(context, workspace, object, version, source, plan).value;
}

dtpFetchResult<std::vector<dtpObjectDetail>> dtpObjectRetrievalClient::fetchChildObjects(
    const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
    const std::u16string& version, const std::u16string& nodeFilter, const std::u16string& plan) {
    // Children are handled as objects referenced through a pseudo source that is made with the
    // filter, so the cache and the request work as for any other source.
    return fetchRefObjects(context, workspace, object, version, dtpAttribID::pseudoChildrenID(nodeFilter).sourceRef, plan);
}

std::vector<dtpObjectDetail> dtpObjectRetrievalClient::getChildObjects(const dtpContextID& context,
                                                                       const dtpWorkspaceID& workspace,
                                                                       const dtpVORNObjectRef& object,
                                                                       const std::u16string& version,
                                                                       const std::u16string& nodeFilter,
                                                                       const std::u16string& plan) {
    return fetchChildObjects(context, workspace, object, version, nodeFilter, plan).value;
}

// ---- user types and asset folder

bool dtpObjectRetrievalClient::isObjectTextCached(const dtpVORNObjectRef& object) const {
    // An empty user type counts as cached; only a missing entry does not.
    return cache.findUserType(object) != nullptr;
}

std::u16string dtpObjectRetrievalClient::getCachedObjectText(const dtpVORNObjectRef& object) const {
    const std::u16string* userType = cache.findUserType(object);
    // Falls back to the object type when no detail of the object was filed, and does not ask the
    // server.
    return userType ? *userType : object.objectTypeID;
}

std::u16string dtpObjectRetrievalClient::getAssetPath() const {
    const dtpVORNAppDataHolder& settings = dtpVORNUtils::getVORNAppDataHolder();
    const std::u16string& announced = dtpAuthenticateInterface::getInstance().getServerAssetPath();
    // The path announced by the server is taken only if the UDAP setting is on and the path is not
    // empty; in all other cases the local setting is used, which may be empty.
    return settings.UDAP && !announced.empty() ? announced : settings.AL;
}

// The result becomes the assetForm of a selector: 3 without an asset path, 4 with one. The value 3
// is also the one endsPrefetchBatch looks for, so a change here affects how a prefetch is split.
int32_t dtpObjectRetrievalClient::getAssetPathMode() { return getAssetPath().empty() ? 3 : 4; }

// Puts a caller's assets into the cache and returns only those that were really added. The caller
// keeps the map and passes it to releaseAssetDetailMap to take them out again.
dtpObjectRetrievalClient::AssetDetailMap dtpObjectRetrievalClient::makeAssetDetailMap(
    const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
    const std::vector<dtpAssetDetail>& assets) {
    AssetDetailMap added;
    for (dtpAssetDetail asset : assets) {
        // An asset without an attribute counts as the object's own content, so a lookup of the
        // content finds it.
        if (asset.attribID.id.empty()) asset.attribID = dtpAttribID::assetContentID();
        // Has the same form as the key in fetchAssetDetail, with empty version and plan.
        const CacheKey key(context, workspace, object, asset.attribID, u"", u"");
        // Example: of three assets one is cached already, so the map gets two. The release then
        // removes those two and leaves alone the one that was there before.
        if (cache.addToAssetCache(key, asset)) added[key].push_back(asset);
    }
    return added;
}

// Safe to repeat, as the map is empty afterwards, and an asset that has gone from the cache by
// then is skipped. The keys stay behind, so lookups find an empty list until the caches are
// cleared.
void dtpObjectRetrievalClient::releaseAssetDetailMap(AssetDetailMap& map) {
    for (const auto& [key, assets] : map)
        for (const dtpAssetDetail& asset : assets) cache.removeFromAssetCache(key, asset);
    map.clear();
}

// ---- exports and REST

dtpFetchResult<std::u16string> dtpObjectRetrievalClient::runExport(const dtpVORNObjectRef& object,
                                                                  const dtpContextID& context,
                                                                  const dtpWorkspaceID& workspace) {
    // This method reads the cache but does not fill it; prefetchData stores the result.
    if (const std::u16string* cached = cache.findExport(object)) return dtpFetchResult<std::u16string>(*cached);
    const std::u16string location = dtpObjectDetailAdaptor::startExportProcess(object, context, workspace);
    dtpFetchReason why;
    // Waits for the export to end; if that fails, the reason goes to the caller and no result is
    // fetched.
    if (!dtpObjectDetailAdaptor::waitForProcessToFinish(location, context, workspace, &why))
        return failed<std::u16string>(why);
    // The status resource of the process becomes its output file resource.
    std::u16string path = location;
    // Everything from the first "status" on is replaced: "x/17/status" becomes
    // "x/17/attachment/OUTPUTFILE". A location without that word is used as it is.
    const size_t status = path.find(u"status");
    if (path.size() >= 6 && status != std::u16string::npos) path = path.substr(0, status) + u"attachment/OUTPUTFILE";
    return dtpObjectDetailAdaptor::getExportResult(path, context, workspace);
}

dtpFetchResult<std::vector<uint8_t>> dtpObjectRetrievalClient::downloadFile(const std::string& processID) {
    return dtpObjectDetailAdaptor::downloadFile(processID);
}

// ---- the service's other operations

dtpFetchResult<dtpMount::Response> dtpObjectRetrievalClient::getMountSettings(const dtpMount::Request& request,
                                                                              const std::vector<dtpAssetDetail>& knownAssets,
                                                                              bool noDownload) {
    dtpSoapClientCall call(kService, "dtpObjectRetrievalInterface::getMountSettings", request.toString());
    // Leaves before any request object is made, as these need the soap context of a call that is
    // ready.
    if (!call.isReady()) return failed<dtpMount::Response>(call.failure());
    obj__MountRequest* mountRequest = dtpObjectRequestAdaptor::toMountRequest(call.soap(), request);
    obj__AssetDetailArray* assets = dtpObjectRequestAdaptor::toAssetDetails(call.soap(), knownAssets);
    _obj__getMountSettingsResponse response;
    if (!call.run([&] {
            return soap_call___obj__getMountSettings(call.soap(), call.endpoint(), nullptr,
                                                     call.credentials(soap_new_obj__UserDetail), mountRequest, assets,
                                                     response);
        }))
        return failed<dtpMount::Response>(call.failure());
    dtpObjectDetailAdaptor::Downloads downloads;
    // With noDownload set, the conversion of the answer may not fetch asset files.
    downloads.allowed = !noDownload;
    // The counter is passed by reference and the response is converted before converted() runs, so
    // failures met during the conversion are seen there.
    return converted(dtpObjectDetailAdaptor::toMountResponse(response._result, request.version.context,
                                                             request.version.workspace, downloads),
                     downloads);
}

// Gives its failures inside the response and not as a fetch result: the caller gets kError as the
// pagination reply, with the reason in fState.
dtpTableMount::Response dtpObjectRetrievalClient::tableMounted(const dtpObjectDetailRequest& request,
                                                               const dtpTableMount::Request& mounted) {
    dtpTableMount::Response result;
    dtpSoapClientCall call(kService, "dtpObjectRetrievalInterface::tableMounted", refText(request.objectRef));
    // Stays null when the call is not ready, because there is then no context in which to make the
    // object.
    obj__ObjectDetailRetriever* retriever =
        call.isReady() ? dtpObjectRequestAdaptor::toRetriever(call.soap(), request, currentFormat()) : nullptr;
    obj__TableMounted* report = call.isReady() ? dtpObjectRequestAdaptor::toTableMounted(call.soap(), mounted) : nullptr;
    _obj__tableMountResponse response;
    dtpObjectDetailAdaptor::Downloads downloads;
    const bool answered = call.run([&] {
        return soap_call___obj__tableMount(call.soap(), call.endpoint(), nullptr,
                                           call.credentials(soap_new_obj__UserDetail), retriever, report, response);
    });
    if (answered) {
        result = dtpObjectDetailAdaptor::toTableMountResponse(response._result, request.contextID, request.workspaceID,
                                                              downloads);
        // An answer with a failed download is not handed out; it falls through to the error reply
        // below.
        if (downloads.failures == 0) return result;
    }
    // Without the plug-in's answer the pagination must not take the table as done. The state
    // says why, for the pagination's error line.
    const std::string why = answered ? dtpFetchReason(dtpFetchReason::kIncomplete).text() : call.failureText();
    // Starts from a new response so that nothing of a partly converted answer remains in the error
    // reply.
    result = dtpTableMount::Response();
    result.fPaginationReply = dtpTableMount::Response::kError;
    result.status = u"The table mount plug-in could not be reached";
    // The status keeps the fixed sentence, while the state adds a colon and the reason.
    result.fState = result.status + u": " + dtpVORNStringUtils::fromUTF8(why);
    return result;
}

dtpFetchResult<std::vector<dtpPagePlanState>> dtpObjectRetrievalClient::getPagePlanState(
    const dtpVORNObjectRef& section, const std::u16string& documentID, const std::vector<dtpPagePlanState>& states) {
    using Result = dtpFetchResult<std::vector<dtpPagePlanState>>;
    dtpSoapClientCall call(kService, "dtpObjectRetrievalInterface::getPagePlanState", refText(section));
    if (!call.isReady()) return failed<std::vector<dtpPagePlanState>>(call.failure());
    obj__PagePlanStateList* list = dtpObjectRequestAdaptor::toPlanStateList(call.soap(), states);
    _obj__getPlanStateResponse response;
    if (!call.run([&] {
            // The document identifier goes before the section identifier. Both are plain strings,
            // so swapping them would still compile.
            return soap_call___obj__getPlanState(
                call.soap(), call.endpoint(), nullptr, call.credentials(soap_new_obj__UserDetail),
                dtpVORNStringUtils::toUTF8(documentID), dtpVORNStringUtils::toUTF8(section.objectID), list, response);
        }))
        return failed<std::vector<dtpPagePlanState>>(call.failure());
    // No result in the response means that no states came, which is a success and not a failure.
    return response._result ? Result(dtpObjectDetailAdaptor::toPagePlanStates(response._result->elements)) : Result();
}

dtpFetchResult<std::vector<dtpPagePlanState>> dtpObjectRetrievalClient::checkPlansForPublication(
    const dtpVORNObjectRef& publication, const std::vector<std::u16string>& planIDs) {
    using Result = dtpFetchResult<std::vector<dtpPagePlanState>>;
    dtpSoapClientCall call(kService, "dtpObjectRetrievalInterface::checkPlansForPublication", refText(publication));
    if (!call.isReady()) return failed<std::vector<dtpPagePlanState>>(call.failure());
    // The service takes plan states here too, so each identifier is wrapped in a state whose other
    // fields keep their defaults. An empty list of identifiers is still sent.
    std::vector<dtpPagePlanState> states(planIDs.size());
    for (size_t i = 0; i < planIDs.size(); ++i) states[i].planID = planIDs[i];
    obj__PagePlanStateList* list = dtpObjectRequestAdaptor::toPlanStateList(call.soap(), states);
    _obj__checkPlansForPublicationResponse response;
    if (!call.run([&] {
            return soap_call___obj__checkPlansForPublication(
                call.soap(), call.endpoint(), nullptr, call.credentials(soap_new_obj__UserDetail),
                dtpVORNStringUtils::toUTF8(publication.objectID), list, response);
        }))
        return failed<std::vector<dtpPagePlanState>>(call.failure());
    // As in getPagePlanState, a response without a result gives an empty list.
    return response._result ? Result(dtpObjectDetailAdaptor::toPagePlanStates(response._result->elements)) : Result();
}

dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> dtpObjectRetrievalClient::getPathsToObject(
    const dtpObjectDetailRequest& request) {
    using Paths = std::vector<std::vector<dtpObjectDetail>>;
    dtpSoapClientCall call(kService, "dtpObjectRetrievalInterface::getPathsToObject", refText(request.objectRef));
    if (!call.isReady()) return failed<Paths>(call.failure());
    obj__ObjectDetailRetriever* retriever = dtpObjectRequestAdaptor::toRetriever(call.soap(), request, currentFormat());
    _obj__getPathsToObjectResponse response;
    if (!call.run([&] {
            return soap_call___obj__getPathsToObject(call.soap(), call.endpoint(), nullptr,
                                                     call.credentials(soap_new_obj__UserDetail), retriever, response);
        }))
        return failed<Paths>(call.failure());
    Paths paths;
    // One counter for all paths: a single failed download makes the whole answer fail, and no path
    // is returned.
    dtpObjectDetailAdaptor::Downloads downloads;
    if (response._result)
        for (const obj__ObjectPath* path : response._result->value)
            // A nil entry is an empty path: the list keeps one entry per path the server sent.
            paths.push_back(path ? dtpObjectDetailAdaptor::toObjectDetails(path->objects, downloads) : std::vector<dtpObjectDetail>());
    return converted(std::move(paths), downloads);
}

dtpFetchResult<std::vector<std::u16string>> dtpObjectRetrievalClient::getNodeFilters() {
    using Result = dtpFetchResult<std::vector<std::u16string>>;
    // The operation takes nothing but the credentials, so there are no request objects to make
    // before run().
    dtpSoapClientCall call(kService, "dtpObjectRetrievalInterface::getNodeFilters", u"");
    _obj__getNodeFiltersResponse response;
    if (!call.run([&] {
            return soap_call___obj__getNodeFilters(call.soap(), call.endpoint(), nullptr,
                                                   call.credentials(soap_new_obj__UserDetail), response);
        }))
        return failed<std::vector<std::u16string>>(call.failure());
    // A response without a list is a success without filters.
    return response._result ? Result(dtpObjectDetailAdaptor::toTexts(response._result->filterIDs)) : Result();
}

dtpFetchResult<std::vector<dtpObjectDetail>> dtpObjectRetrievalClient::search(const dtpSearchParameters& parameters) {
    dtpSoapClientCall call(kService, "dtpObjectRetrievalInterface::search", u"");
    if (!call.isReady()) return failed<std::vector<dtpObjectDetail>>(call.failure());
    // Made once, outside the function passed to run(), so that repeated attempts send the same
    // parameters.
    obj__SearchParameters* wire = dtpObjectRequestAdaptor::toSearchParameters(call.soap(), parameters);
    _obj__searchResponse response;
    if (!call.run([&] {
            return soap_call___obj__search(call.soap(), call.endpoint(), nullptr,
                                           call.credentials(soap_new_obj__UserDetail), wire, response);
        }))
        return failed<std::vector<dtpObjectDetail>>(call.failure());
    dtpObjectDetailAdaptor::Downloads downloads;
    std::vector<dtpObjectDetail> found;
    // Without a result the list stays empty, and the search counts as successful with no hits.
    if (response._result) found = dtpObjectDetailAdaptor::toObjectDetails(response._result->objects, downloads);
    // Unlike fetchObjectDetails, a failed download here gives up the objects found: the caller
    // gets only the reason.
    return converted(std::move(found), downloads);
}

dtpFetchResult<std::vector<dtpTypeAheadResult>> dtpObjectRetrievalClient::typeAheadSearch(
    const dtpTypeAheadParams& parameters) {
    using Result = dtpFetchResult<std::vector<dtpTypeAheadResult>>;
    dtpSoapClientCall call(kService, "dtpObjectRetrievalInterface::typeAheadSearch", u"");
    if (!call.isReady()) return failed<std::vector<dtpTypeAheadResult>>(call.failure());
    // Belongs to the soap context of the call, so it must not be used after the call object is
    // gone.
    obj__TypeAheadParams* wire = dtpObjectRequestAdaptor::toTypeAheadParams(call.soap(), parameters);
    _obj__typeAheadSearchResponse response;
    if (!call.run([&] {
            return soap_call___obj__typeAheadSearch(call.soap(), call.endpoint(), nullptr,
                                                    call.credentials(soap_new_obj__UserDetail), wire, response);
        }))
        return failed<std::vector<dtpTypeAheadResult>>(call.failure());
    // The matches are converted without any asset downloads, so there is no incomplete case to
    // check.
    return response._result ? Result(dtpObjectDetailAdaptor::toTypeAheadResults(response._result->matches)) : Result();
}

// Client of the version service: version details kept by identifier until the connection changes.
#include "dtpVersionClient.h"

#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpSoapClientCall.h"

#include <map>

using SU = dtpVORNStringUtils;

namespace {

// Keyed by version identifier: fetchMapping fills it from the server's answers and update empties
// it. As a local static it is built on the first call.
std::map<std::u16string, dtpVersionDetail>& versionCache() {
    static std::map<std::u16string, dtpVersionDetail> cache;
    return cache;
}

dtpVersionDetail detailOf(const version__VersionDetail& wire) {
    dtpVersionDetail detail;
    detail.versionID = SU::fromUTF8(wire.versionID);
    detail.context = dtpContextID(SU::fromUTF8(wire.contextID));
    detail.workspace = dtpWorkspaceID(SU::fromUTF8(wire.workspaceID));
    // A template layer listed twice takes the later entry.
    for (const version__LayerMapping* mapping : wire.mappingList)
        if (mapping)
            detail.mappings[SU::fromUTF8(mapping->templateLayer)] = {
                SU::fromUTF8(mapping->documentLayer), SU::fromUTF8(mapping->ownerVersionID),
                dtpContextID(SU::fromUTF8(mapping->ownerContextID)),
                dtpWorkspaceID(SU::fromUTF8(mapping->ownerWorkspaceID))};
    return detail;
}

}  // namespace

dtpVersionClient& dtpVersionClient::getInstance() {
    static dtpVersionClient instance;
    return instance;
}

// getInstance creates the client if need be, so its constructor has attached it to the connection
// façade before the records can reach it.
void dtpVersionClient::install() { dtpVersionInterface::setInstance(&getInstance()); }

dtpVersionClient::dtpVersionClient() { attach(&dtpDBInterface::getInstance()); }

// A notification from the connection façade drops the whole cache, since an identifier read over
// one connection need not mean the same version on the next. Other subjects are ignored.
void dtpVersionClient::update(Subject* subject) {
    if (subject == &dtpDBInterface::getInstance()) versionCache().clear();
}

dtpFetchResult<std::vector<dtpVersionDetail>> dtpVersionClient::fetchMapping(
    const std::vector<std::u16string>& versionIDs) {
    using Result = dtpFetchResult<std::vector<dtpVersionDetail>>;
    // Tested before the connection, so an empty list succeeds even while disconnected.
    if (versionIDs.empty()) return Result();
    // Without a connection the cache is not consulted either: the failure carries no details.
    if (!dtpDBInterface::getInstance().isConnected()) return Result::failure();
    std::vector<dtpVersionDetail> details;
    std::map<std::u16string, dtpVersionDetail>& cache = versionCache();
    for (const std::u16string& id : versionIDs) {
        const auto cached = cache.find(id);
        // Stopping at the first miss makes the details a prefix of the list, so equal sizes below
        // mean that every identifier was found. With A and C cached, a request for A, B, C stops
        // at B holding only A; the server is asked for all three, and a failure returns just A.
        if (cached == cache.end()) break;
        details.push_back(cached->second);
    }
    if (details.size() == versionIDs.size()) return Result(std::move(details));

    // A failure keeps the cached details in front of the first uncached identifier.
    const auto failedWith = [&details] {
        // Moves the details out, so it may run only as the last step before returning.
        Result failed = Result::failure();
        failed.value = std::move(details);
        return failed;
    };
    // One uncached identifier sends the whole list, which refreshes the others as well.
    dtpSoapClientCall call("VersionWS", "dtpVersionClient::getMapping", u"");
    if (!call.isReady()) return failedWith();
    // Allocated in the soap context of the call, which frees it; nothing is deleted here.
    version__VersionObjectArray* request = soap_new_version__VersionObjectArray(call.soap(), -1);
    if (!request) return failedWith();
    for (const std::u16string& id : versionIDs) request->versionObjectID.push_back(SU::toUTF8(id));
    _version__getMappingResponse response;
    if (!call.run([&] {
            return soap_call___version__getMapping(call.soap(), call.endpoint(), nullptr,
                                                   call.credentials(soap_new_version__UserDetail), request, response);
        }) ||
        !response._result)
        return failedWith();
    // The call itself went through, but any status other than "OK" still counts as a failure.
    if (response._result->status != "OK") {
        DTP_ERROR_MESSAGE("WebService returned error %s", response._result->status.c_str());
        return failedWith();
    }
    // The cached prefix must go first, or its versions would stand in the result twice.
    details.clear();
    for (const version__VersionDetail* entry : response._result->value) {
        if (!entry) continue;
        details.push_back(detailOf(*entry));
        // Stored under the identifier the server reports, not the one asked for. A version missing
        // from the answer therefore stays uncached and is asked for again next time.
        cache[details.back().versionID] = details.back();
    }
    return Result(std::move(details));
}

// The failure mark is lost here: after a failed call the caller may get a shorter list of cached
// details.
std::vector<dtpVersionDetail> dtpVersionClient::getMapping(const std::vector<std::u16string>& versionIDs) {
    return fetchMapping(versionIDs).value;
}

// With a single identifier a failed call has no cached prefix to offer, so the list is empty and
// so is the detail.
dtpVersionDetail dtpVersionClient::getVersionDetail(const std::u16string& versionID) {
    if (versionID.empty()) return {};
    std::vector<dtpVersionDetail> details = getMapping({versionID});
    return details.empty() ? dtpVersionDetail() : std::move(details.front());
}

// Client of the workspace service: the list of server workspaces.
#include "dtpWorkspaceInterface.h"

#include "dtpSoapClientCall.h"

std::vector<dtpWorkspaceDetail> dtpWorkspaceInterface::getWorkspaceList(const dtpConnectionData& connection) {
    return fetchWorkspaceList(connection).value;
}

// Asks over the connection passed in. A failed call hands on the reason held by the call object,
// which is what sets it apart from an empty list.
dtpFetchResult<std::vector<dtpWorkspaceDetail>> dtpWorkspaceInterface::fetchWorkspaceList(
    const dtpConnectionData& connection) {
    dtpSoapClientCall call("WorkspaceWS", "dtpWorkspaceInterface::getWorkspaceList", u"", connection);
    _workspace__getWorkspaceListResponse response;
    if (!call.run([&] {
            return soap_call___workspace__getWorkspaceList(call.soap(), call.endpoint(), nullptr,
                                                           call.credentials(soap_new_workspace__UserDetail), response);
        }))
        return dtpFetchResult<std::vector<dtpWorkspaceDetail>>::failure(call.failure());
    dtpFetchResult<std::vector<dtpWorkspaceDetail>> result;
    // The call succeeded but carried no list: this is returned as a success with no workspaces.
    if (!response._result) return result;
    // An upper bound, as null entries are skipped below.
    result.value.reserve(response._result->value.size());
    // Only the name is converted with fromServerUTF8; status and identifier go through fromUTF8.
    for (const workspace__WorkspaceDetail* entry : response._result->value)
        if (entry)
            result.value.emplace_back(dtpVORNStringUtils::fromUTF8(entry->status), dtpWorkspaceID(dtpVORNStringUtils::fromUTF8(entry->workspaceID)),
                                      dtpVORNStringUtils::fromServerUTF8(entry->name), entry->terminated);
    return result;
}

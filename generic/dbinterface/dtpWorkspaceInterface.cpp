// Client of the workspace service: the list of server workspaces.
#include "dtpWorkspaceInterface.h"

#include "dtpSoapClientCall.h"

std::vector<dtpWorkspaceDetail> dtpWorkspaceInterface::getWorkspaceList(const dtpConnectionData& connection) {
    std::vector<dtpWorkspaceDetail> workspaces;
    dtpSoapClientCall call("WorkspaceWS", "dtpWorkspaceInterface::getWorkspaceList", u"", connection);
    _workspace__getWorkspaceListResponse response;
    if (!call.run([&] {
            return soap_call___workspace__getWorkspaceList(call.soap(), call.endpoint(), nullptr,
                                                           call.credentials(soap_new_workspace__UserDetail), response);
        }) ||
        !response._result)
        return workspaces;
    workspaces.reserve(response._result->value.size());
    for (const workspace__WorkspaceDetail* entry : response._result->value)
        if (entry)
            workspaces.emplace_back(dtpVORNStringUtils::fromUTF8(entry->status),
                                    dtpWorkspaceID(dtpVORNStringUtils::fromUTF8(entry->workspaceID)),
                                    dtpVORNStringUtils::fromUTF8(entry->name), entry->terminated);
    return workspaces;
}

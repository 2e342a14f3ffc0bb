// The workspace service of the test server, answered from "WorkspaceWS.xml".

#include "SampleValues.h"
#include "soapH.h"

// Copies each workspace element of the sample data into a detail owned by the context, in file
// order and with terminated ones included. Missing sample data ends the call with the context's
// error.
int _workspace__getWorkspaceList(struct soap* soap, workspace__UserDetail*,
                                 _workspace__getWorkspaceListResponse& response) {
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, "WorkspaceWS.xml", "workspaces");
    if (!data) return soap->error;
    response._result = soap_new_workspace__WorkspaceDetailArray(soap);
    for (pugi::xml_node workspace : data.children("workspace")) {
        workspace__WorkspaceDetail* d = soap_new_workspace__WorkspaceDetail(soap);
        // A missing attribute counts as false, so the data needs to flag just the terminated
        // workspaces.
        d->terminated = workspace.attribute("terminated").as_bool();
        d->workspaceID = workspace.attribute("id").value();
        d->name = workspace.attribute("name").value();
        d->status = workspace.attribute("status").value();
        response._result->value.push_back(d);
    }
    return SOAP_OK;
}

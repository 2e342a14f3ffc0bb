// The table type service of the test server, answered from "TableTypeWS.xml": the table types
// directly below a parent, named in the context asked in.

#include "SampleCatalogue.h"
#include "SampleValues.h"
#include "soapH.h"

// Lists one level of the table type tree per call, so a client walks down by asking again with an
// id it received. Problems with the scope or the parent travel in the result's status with an
// empty list, while missing sample data ends the call with the context's error.
int _tableType__getList(struct soap* soap, tableType__UserDetail*, std::string parentID, std::string contextID,
                        std::string workspaceID, _tableType__getListResponse& response) {
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, "TableTypeWS.xml", "tableTypes");
    if (!data) return soap->error;
    tableType__TableTypeDetailArray* result = response._result = soap_new_tableType__TableTypeDetailArray(soap);
    result->status = vorntest::scopeStatus(soap, contextID, workspaceID);
    // An empty parent id selects the root element and thus the top types; another id is searched
    // at any depth.
    const pugi::xml_node parent = parentID.empty() ? data : vorntest::findById(data, "tableType", parentID);
    // A bad scope takes precedence over an unknown parent.
    if (result->status != "OK") return SOAP_OK;
    if (!parent) {
        result->status = "Unknown table type " + parentID;
        return SOAP_OK;
    }
    for (pugi::xml_node type : parent.children("tableType")) {
        tableType__TableTypeDetail* d = soap_new_tableType__TableTypeDetail(soap);
        d->id = type.attribute("id").value();
        d->name = vorntest::SampleCatalogue::name(type, contextID);
        d->isGroup = type.attribute("isGroup").as_bool();
        result->value.push_back(d);
    }
    return SOAP_OK;
}

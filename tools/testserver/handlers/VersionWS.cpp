// The version service of the test server, answered from "VersionWS.xml". A list that names an
// unknown version answers "Unknown version <id>" as its status, with the details of the others.

#include "SampleValues.h"
#include "soapH.h"

namespace {

// Answers a list of version ids with their details, each built from a version element and its
// layer mappings. The handler looks the ids up one after another and appends a detail for each
// hit, so the details follow the order of the request. Objects are allocated in the context, which
// owns them until the response has been sent. Attributes missing from the data become empty
// strings.
version__VersionDetail* versionDetail(struct soap* soap, pugi::xml_node version) {
    version__VersionDetail* d = soap_new_version__VersionDetail(soap);
    d->versionID = version.attribute("id").value();
    d->contextID = version.attribute("context").value();
    d->workspaceID = version.attribute("workspace").value();
    for (pugi::xml_node mapping : version.children("mapping")) {
        version__LayerMapping* m = soap_new_version__LayerMapping(soap);
        m->templateLayer = mapping.attribute("templateLayer").value();
        m->documentLayer = mapping.attribute("documentLayer").value();
        m->ownerVersionID = mapping.attribute("ownerVersion").value();
        m->ownerContextID = mapping.attribute("ownerContext").value();
        m->ownerWorkspaceID = mapping.attribute("ownerWorkspace").value();
        d->mappingList.push_back(m);
    }
    return d;
}

}  // namespace

int _version__getMapping(struct soap* soap, version__UserDetail*, version__VersionObjectArray* versionObjectArray,
                         _version__getMappingResponse& response) {
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, "VersionWS.xml", "versions");
    if (!data) return soap->error;
    version__VersionDetailArray* result = response._result = soap_new_version__VersionDetailArray(soap);
    result->status = "OK";
    // A request without a list is valid and answers "OK" with no details.
    if (!versionObjectArray) return SOAP_OK;
    for (const std::string& id : versionObjectArray->versionObjectID) {
        // Just the first unknown id reaches the status: for a, x, y with x and y unknown, the
        // answer holds the detail of a and "Unknown version x". An id sent twice gives two
        // details.
        if (const pugi::xml_node version = data.find_child_by_attribute("version", "id", id.c_str()))
            result->value.push_back(versionDetail(soap, version));
        else if (result->status == "OK")
            result->status = "Unknown version " + id;
    }
    return SOAP_OK;
}

// The reference type service of the test server, answered from "ReferenceTypeWS.xml": the four
// operations list the reference types of one kind of server object, named in the display context.

#include "SampleCatalogue.h"
#include "SampleValues.h"
#include "soapH.h"

namespace {

// Shared body of the four operations. The result is a reference to the response's own pointer, so
// the list allocated here is already in the response on return. When the data cannot be had, the
// pointer is left as it was and the soap error is returned.
int referenceTypes(struct soap* soap, const char* kind, const std::string& displayContext,
                   refType__ReferenceTypeDetailList*& result) {
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, "ReferenceTypeWS.xml", "referenceTypes");
    if (!data) return soap->error;
    // Allocated before the filter runs, so a kind without entries gives an empty list, not a null
    // one.
    result = soap_new_refType__ReferenceTypeDetailList(soap);
    for (pugi::xml_node type : data.children("referenceType")) {
        // Building a std::string makes this compare text; two plain C strings would compare
        // addresses. A type without a kind attribute reads as "" and is skipped.
        if (std::string(kind) != type.attribute("kind").value()) continue;
        refType__ReferenceTypeDetail* d = soap_new_refType__ReferenceTypeDetail(soap);
        d->id = type.attribute("id").value();
        d->name = vorntest::SampleCatalogue::name(type, displayContext);
        result->referenceTypeDetails.push_back(d);
    }
    return SOAP_OK;
}

}  // namespace

// Each operation contributes only its kind and hands on the helper's return code as its own.
int _refType__getAssetReferenceTypeDetailList(struct soap* soap, refType__UserDetail*, std::string displayContext,
                                              _refType__getAssetReferenceTypeDetailListResponse& response) {
    return referenceTypes(soap, "asset", displayContext, response._result);
}

int _refType__getClassificationReferenceTypeDetailList(
    struct soap* soap, refType__UserDetail*, std::string displayContext,
    _refType__getClassificationReferenceTypeDetailListResponse& response) {
    return referenceTypes(soap, "classification", displayContext, response._result);
}

int _refType__getEntityReferenceTypeDetailList(struct soap* soap, refType__UserDetail*, std::string displayContext,
                                               _refType__getEntityReferenceTypeDetailListResponse& response) {
    return referenceTypes(soap, "entity", displayContext, response._result);
}

// The kind must equal the attribute in the data file exactly, including case.
int _refType__getProductReferenceTypeDetailList(struct soap* soap, refType__UserDetail*, std::string displayContext,
                                                _refType__getProductReferenceTypeDetailListResponse& response) {
    return referenceTypes(soap, "product", displayContext, response._result);
}

// The context service of the test server, answered from "ContextWS.xml".

#include "SampleValues.h"
#include "soapH.h"

// Turns each "context" element of the sample data into one entry, in file order. The user detail
// is not read here, and a null data node ends the call with the context's error.
int _context__getContextList(struct soap* soap, context__UserDetail*, _context__getContextListResponse& response) {
    vorntest::SampleDocument document;
    // The node points into document, so document must outlive the loop below.
    const pugi::xml_node data = vorntest::serviceData(soap, document, "ContextWS.xml", "contexts");
    if (!data) return soap->error;
    response._result = soap_new_context__ContextDetailArray(soap);
    for (pugi::xml_node context : data.children("context")) {
        context__ContextDetail* d = soap_new_context__ContextDetail(soap);
        d->id = context.attribute("id").value();
        d->name = context.attribute("name").value();
        d->status = context.attribute("status").value();
        d->locale = context.attribute("locale").value();
        response._result->value.push_back(d);
    }
    return SOAP_OK;
}

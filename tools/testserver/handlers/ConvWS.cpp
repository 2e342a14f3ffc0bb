// The conversion table service of the test server, answered from "ConvWS.xml".

#include "SampleValues.h"
#include "soapH.h"

// Looks up one "format" element by name and answers its "conv" children in file order; the user
// detail is not read here.
int _conv__getConvDetail(struct soap* soap, conv__UserDetail*, std::string format,
                         _conv__getConvDetailResponse& response) {
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, "ConvWS.xml", "conversions");
    if (!data) return soap->error;
    response._result = soap_new_conv__ConvDetailArray(soap);
    // An unknown format yields a null node, whose children are an empty range: the caller gets an
    // empty array and SOAP_OK, not a fault.
    for (pugi::xml_node conv : data.find_child_by_attribute("format", "name", format.c_str()).children("conv")) {
        conv__ConvDetail* d = soap_new_conv__ConvDetail(soap);
        d->wrapInTags = vorntest::optionalFlag(soap, conv, "wrapInTags");
        // A missing number reads as 0.
        d->pubID = conv.attribute("pubID").as_int();
        d->convNo = conv.attribute("convNo").as_llong();
        d->name = conv.attribute("name").value();
        d->convStart = vorntest::optionalText(soap, conv, "start");
        d->convStop = vorntest::optionalText(soap, conv, "stop");
        response._result->value.push_back(d);
    }
    return SOAP_OK;
}

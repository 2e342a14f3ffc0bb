// Classifies a failed SOAP exchange for every stub of the binding.
#include "vornSoapFault.h"

#include "soapH.h"

#include <cstring>
#include <string_view>

namespace {

// "SOAP-ENV:Server.userException" -> "Server": the category left of the first dot of the
// local name, as SOAP 1.1 refines fault codes.
std::string_view faultCategory(const char* code) {
    std::string_view name(code);
    if (const auto colon = name.rfind(':'); colon != std::string_view::npos) name.remove_prefix(colon + 1);
    return name.substr(0, name.find('.'));
}

int classifyFault(struct soap* soap) {
    const char** code = soap_faultcode(soap);
    if (!code || !*code) return SOAP_FAULT;
    const std::string_view category = faultCategory(*code);
    if (category == "Server" || category == "Receiver") return SOAP_SVR_FAULT;
    if (category == "Client" || category == "Sender") return SOAP_CLI_FAULT;
    if (category == "MustUnderstand") return SOAP_MUSTUNDERSTAND;
    if (category == "VersionMismatch") return SOAP_VERSIONMISMATCH;
    return SOAP_FAULT;
}

}  // namespace

int vornSoapClassifyError(struct soap* soap, int code) {
    if (code == SOAP_OK || !soap) return code;
    int result = code;
    if (code == SOAP_FAULT || code == SOAP_SVR_FAULT || code == SOAP_CLI_FAULT)
        result = classifyFault(soap);
    else if (code >= 200 && code <= 299)
        result = SOAP_NO_DATA;
    soap->error = result;
    return result;
}

// Fuzz target: the object-retrieval service's answers beyond table mounts as the client reads and
// converts them, without downloads: object lists (and search results, which carry the same
// records), and mount settings. Which answer the bytes are is the reply's own element name.
#include "FuzzLogic.h"
#include "FuzzTarget.h"

#include "SoapContext.h"
#include "vornSoap.h"
#include "dtpObjectDetailAdaptor.h"

#include <sstream>

namespace {

// Reads the reply with a fresh context and hands what it read to use.
template <typename Response, typename Read, typename Use>
void readReply(const std::string& bytes, Read read, const char* tag, Use use) {
    SoapContext context;
    std::istringstream in(bytes);
    context->is = &in;
    Response response;
    if (soap_begin_recv(context.get()) == SOAP_OK && read(context.get(), &response, tag, nullptr)) use(response);
    context->is = nullptr;
}

}  // namespace

VORN_FUZZ_TARGET(object_reply) {
    FuzzLogicHost();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    readReply<_obj__getObjectListResponse>(
        bytes, soap_get__obj__getObjectListResponse, "obj:getObjectListResponse", [](auto& response) {
            dtpObjectDetailAdaptor::Downloads downloads;
            downloads.allowed = false;
            if (response._result) (void)dtpObjectDetailAdaptor::toObjectDetails(response._result->value, downloads);
        });
    readReply<_obj__searchResponse>(bytes, soap_get__obj__searchResponse, "obj:searchResponse", [](auto& response) {
        dtpObjectDetailAdaptor::Downloads downloads;
        downloads.allowed = false;
        if (response._result) (void)dtpObjectDetailAdaptor::toObjectDetails(response._result->objects, downloads);
    });
    readReply<_obj__getMountSettingsResponse>(
        bytes, soap_get__obj__getMountSettingsResponse, "obj:getMountSettingsResponse", [](auto& response) {
            dtpObjectDetailAdaptor::Downloads downloads;
            downloads.allowed = false;
            (void)dtpObjectDetailAdaptor::toMountResponse(response._result, dtpContextID(), dtpWorkspaceID(),
                                                          downloads);
        });
}

// Fuzz target: the table mount service's answer as the client reads it, converted into a server
// table (no downloads) and made ready for the document: grid checked, empty rows and columns
// merged, rules and text form worked out.
#include "FuzzLogic.h"
#include "FuzzTarget.h"

#include "SoapContext.h"
#include "vornSoap.h"
#include "dtpObjectDetailAdaptor.h"
#include "dtpTableRef.h"

#include <sstream>

VORN_FUZZ_TARGET(table_mount_reply) {
    FuzzLogicHost();
    SoapContext context;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    context->is = &in;
    struct _obj__tableMountResponse response;
    if (soap_begin_recv(context.get()) == SOAP_OK &&
        soap_get__obj__tableMountResponse(context.get(), &response, "obj:tableMountResponse", nullptr)) {
        dtpObjectDetailAdaptor::Downloads downloads;
        downloads.allowed = false;
        dtpTableMount::Response converted =
            dtpObjectDetailAdaptor::toTableMountResponse(response._result, dtpContextID(), dtpWorkspaceID(), downloads);
        dtpTable& table = converted.fTable;
        if (dtpTableRef::transformTableForDTP(table, nullptr)) {
            (void)table.getRowColumnRules();
            dtpTable again;
            again.fromXML(table.toXML());
        }
    }
    context->is = nullptr;
}

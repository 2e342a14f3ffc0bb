// Client of the table type service: the table types below a parent.
#include "dtpTableTypeInterface.h"

#include "dtpSoapClientCall.h"

using SU = dtpVORNStringUtils;

// Fetches the table types of one parent through a single web service call and turns the answer
// into detail objects. Identifiers go out as UTF-8 and the answer's texts come back as UTF-16, so
// callers never handle the service's own types.
dtpTableTypeInterface& dtpTableTypeInterface::getInstance() {
    static dtpTableTypeInterface instance;
    return instance;
}

std::vector<dtpTableTypeDetail> dtpTableTypeInterface::getTableTypeList(const dtpContextID& context,
                                                                       const dtpWorkspaceID& workspace,
                                                                       const std::u16string& parentID) {
    std::vector<dtpTableTypeDetail> types;
    dtpSoapClientCall call("TableTypeWS", "dtpTableTypeInterface::getTableTypeList", u"");
    _tableType__getListResponse response;
    // A failed call and an answer without a result leave by the same return, so the caller gets an
    // empty list just as for a parent without types.
    if (!call.run([&] {
            return soap_call___tableType__getList(call.soap(), call.endpoint(), nullptr,
                                                  call.credentials(soap_new_tableType__UserDetail),
                                                  SU::toUTF8(parentID), SU::toUTF8(context.id),
                                                  SU::toUTF8(workspace.id), response);
        }) ||
        !response._result)
        return types;
    // The status belongs to the whole answer, so it is converted once and copied into each entry;
    // an answer without entries loses it.
    const std::u16string status = SU::fromUTF8(response._result->status);
    types.reserve(response._result->value.size());
    for (const tableType__TableTypeDetail* entry : response._result->value) {
        if (!entry) continue;
        dtpTableTypeDetail& type = types.emplace_back(status);
        type.id = dtpAttribID(SU::fromUTF8(entry->id));
        type.name = SU::fromUTF8(entry->name);
        type.isGroup = entry->isGroup;
    }
    return types;
}

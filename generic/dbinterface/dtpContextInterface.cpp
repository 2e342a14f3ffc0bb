// Client of the context service: the list of server contexts.
#include "dtpContextInterface.h"

#include "dtpSoapClientCall.h"

// Keeps only the value, so a failed call and an empty list look alike to the caller.
std::vector<dtpContextDetail> dtpContextInterface::getContextList(const dtpConnectionData& connection) {
    return fetchContextList(connection).value;
}

dtpFetchResult<std::vector<dtpContextDetail>> dtpContextInterface::fetchContextList(const dtpConnectionData& connection) {
    dtpSoapClientCall call("ContextWS", "dtpContextInterface::getContextList", u"", connection);
    // Declared outside the lambda because the call fills it by reference and it is read after run
    // has returned.
    _context__getContextListResponse response;
    if (!call.run([&] {
            return soap_call___context__getContextList(call.soap(), call.endpoint(), nullptr,
                                                       call.credentials(soap_new_context__UserDetail), response);
        }))
        return dtpFetchResult<std::vector<dtpContextDetail>>::failure(call.failure());
    dtpFetchResult<std::vector<dtpContextDetail>> result;
    // A reply without a list is a success with an empty value; only a false return from run gives
    // a failure.
    if (!response._result) return result;
    result.value.reserve(response._result->value.size());
    // Null entries are left out, so the result can be shorter than the server's array. The
    // deserialised entries belong to the gSOAP context, so the result is built from converted
    // texts and holds no pointers to them.
    for (const context__ContextDetail* entry : response._result->value)
        if (entry)
            result.value.emplace_back(dtpVORNStringUtils::fromUTF8(entry->status),
                                      dtpContextID(dtpVORNStringUtils::fromUTF8(entry->id)),
                                      dtpVORNStringUtils::fromServerUTF8(entry->name));
    return result;
}

// Client of the conversion service: the "InDesign" conversion table, read once per connection.
#include "dtpConvInterface.h"

#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpSoapClientCall.h"

using SU = dtpVORNStringUtils;

dtpConvInterface& dtpConvInterface::getInstance() {
    static dtpConvInterface instance;
    return instance;
}

// Attaching here means notifications arrive only once the instance exists. None is missed before
// that, because reload starts as true.
dtpConvInterface::dtpConvInterface() { attach(&dtpDBInterface::getInstance()); }

// Only marks the table as outdated and empties it; the server is asked when a method next calls
// loadCache. Other subjects are ignored.
void dtpConvInterface::update(Subject* subject) {
    if (subject != &dtpDBInterface::getInstance()) return;
    reload = true;
    table.clear();
}

void dtpConvInterface::loadCache() {
    if (!reload) return;
    dtpSoapClientCall call("ConvWS", "dtpConvInterface::loadCache", u"");
    _conv__getConvDetailResponse response;
    if (!call.run([&] {
            return soap_call___conv__getConvDetail(call.soap(), call.endpoint(), nullptr,
                                                   call.credentials(soap_new_conv__UserDetail),
                                                   dtpObjectRetrievalClient::getFormatName(), response);
        }))
        return;
    // Cleared before the result is looked at: a successful reply without a table counts as read
    // and is not requested again until update sets the flag. The return above leaves it set, so a
    // failed call is repeated on next use.
    reload = false;
    table.clear();
    if (!response._result) return;
    table.reserve(response._result->value.size());
    for (const conv__ConvDetail* entry : response._result->value) {
        if (!entry) continue;
        dtpConvDetail& detail = table.emplace_back();
        detail.status = dtpDBInterface::getOKStatus();
        detail.pubID = entry->pubID;
        detail.convNo = static_cast<int32_t>(entry->convNo);
        detail.name = SU::fromUTF8(entry->name);
        // The start, stop and flag are optional pointers in the reply, so each is tested before it
        // is read; a missing text becomes an empty string.
        detail.convStart = entry->convStart ? SU::fromUTF8(*entry->convStart) : std::u16string();
        detail.convStop = entry->convStop ? SU::fromUTF8(*entry->convStop) : std::u16string();
        detail.wrapInTags = entry->wrapInTags && *entry->wrapInTags;
        DTP_LOG(3, "dtpConvDetail: %ls, %d, %d, %ls, %ls, %ls, %ls", detail.status.c_str(), detail.pubID,
                detail.convNo, detail.name.c_str(), detail.convStart.c_str(), detail.convStop.c_str(),
                detail.wrapInTags ? u"true" : u"false");
    }
}

// Returns a copy, which a later update or reload does not change.
std::vector<dtpConvDetail> dtpConvInterface::getConvDetails() {
    loadCache();
    return table;
}

dtpConvDetail dtpConvInterface::getConvDetailByName(const std::u16string& name) {
    if (reload) {
        loadCache();
        current = dtpConvDetail();
    }
    if (name == current.name) return current;
    // The assignment remembers the hit while returning it, so the test above answers a repeated
    // name without a scan.
    for (const dtpConvDetail& detail : table)
        if (detail.name == name) return current = detail;
    return current;
}

bool dtpConvInterface::isLessThanMapped() {
    loadCache();
    // The first "lt" entry decides and later ones are not consulted. A convStart containing \<
    // gives true, a plain < gives false.
    for (const dtpConvDetail& detail : table)
        if (detail.name == u"lt") return detail.convStart.find(u"\\<") != std::u16string::npos;
    return false;
}

// An unread table is empty and so counts as not mapped: the alert is also raised when loadCache
// failed.
bool dtpConvInterface::checkConvTableSettings() {
    if (isLessThanMapped()) return true;
    DTP_ERROR_ALERT("0xa7a00kVORNltTagMappingNotSetStringKey", false);
    return false;
}

// Client of the object type service: user type icons and user types, kept per context and workspace.
#include "dtpObjectTypeInterface.h"

#include "dtpBase64.h"
#include "dtpDBInterface.h"
#include "dtpSoapClientCall.h"

#include <map>

namespace {

// The user types read for one context and workspace.
struct UserTypeCache {
    // Keyed by user type alone, so the entries hold only for the context and workspace stored
    // beside them; whoever changes that pair must empty the map first.
    std::map<dtpUserTypeDetail::ID, dtpUserTypeDetail> details;
    dtpContextID context;
    dtpWorkspaceID workspace;
};

// Built on first use and handed out by reference, so update and getUserTypeDetail work on the same
// single cache.
UserTypeCache& userTypes() {
    static UserTypeCache cache;
    return cache;
}

// A null pointer gives a default Info rather than a failure, so callers can pass optional wire
// elements straight in.
dtpUserTypeDetail::Info infoOf(const objt__UserTypeInfo* wire) {
    dtpUserTypeDetail::Info info;
    if (!wire) return info;
    info.id = dtpUserTypeDetail::ID(dtpVORNStringUtils::fromUTF8Ptr(wire->userTypeID));
    info.name = dtpVORNStringUtils::fromUTF8(wire->name);
    return info;
}

}  // namespace

dtpObjectTypeInterface& dtpObjectTypeInterface::getInstance() {
    static dtpObjectTypeInterface instance;
    return instance;
}

dtpObjectTypeInterface::dtpObjectTypeInterface() {
    dtpDBInterface& db = dtpDBInterface::getInstance();
    attach(&db);
    if (db.isConnected()) update(&db);
}

// Clears on every notification from the database interface, whichever way the connection changed.
// The context and workspace stay as they are: the next request for the same pair finds an empty
// map and asks the server again.
void dtpObjectTypeInterface::update(Subject* subject) {
    if (subject == &dtpDBInterface::getInstance()) userTypes().details.clear();
}

std::vector<dtpObjectTypeDetail> dtpObjectTypeInterface::getObjectTypeList(const std::vector<std::u16string>& userTypeIDs,
                                                                           bool standardIcons) {
    std::vector<dtpObjectTypeDetail> icons;
    // Icons are asked for while panels draw their rows: a failure is logged, never alerted.
    const dtpSoapClientCall::LogOnlyFaults quiet;
    dtpSoapClientCall call("ObjectTypeWS", "dtpObjectTypeInterface::getObjectTypeList", u"");
    if (!call.isReady()) return icons;
    // Allocated in the call's soap context, which owns it, so nothing here deletes it; -1 asks
    // gSOAP for a single object, not an array.
    objt__StringList* list = soap_new_objt__StringList(call.soap(), -1);
    if (!list) return icons;
    for (const std::u16string& id : userTypeIDs) list->value.push_back(dtpVORNStringUtils::toUTF8(id));
    _objt__getObjectUserTypeIconResponse response;
    if (!call.run([&] {
            return soap_call___objt__getObjectUserTypeIcon(call.soap(), call.endpoint(), nullptr,
                                                           call.credentials(soap_new_objt__UserDetail), list,
                                                           standardIcons, response);
        }) ||
        !response._result)
        return icons;
    icons.reserve(response._result->value.size());
    // Null entries are skipped, so the result can be shorter than the reply: match icons by
    // userTypeID, not by position.
    for (const objt__ObjectUserTypeIcon* entry : response._result->value) {
        if (!entry) continue;
        dtpObjectTypeDetail& icon = icons.emplace_back(dtpVORNStringUtils::fromUTF8(entry->status));
        icon.userTypeID = dtpVORNStringUtils::fromUTF8Ptr(entry->objectUserTypeID);
        icon.iconName = dtpVORNStringUtils::fromUTF8Ptr(entry->iconName);
        // Text that is not base64 gives no icon, never the bytes of a part of it.
        if (entry->icon) icon.icon = base64DecodeStrict(*entry->icon);
    }
    return icons;
}

dtpUserTypeDetail dtpObjectTypeInterface::getUserTypeDetail(const dtpContextID& context,
                                                            const dtpWorkspaceID& workspace,
                                                            const dtpUserTypeDetail::ID& userTypeID) {
    UserTypeCache& cache = userTypes();
    // Only one pair is held at a time: going from workspace A to B and back to A reads A's user
    // types anew.
    if (context != cache.context || workspace != cache.workspace) {
        cache.details.clear();
        cache.context = context;
        cache.workspace = workspace;
    }
    const auto cached = cache.details.find(userTypeID);
    if (cached != cache.details.end()) return cached->second;

    dtpUserTypeDetail detail;
    dtpSoapClientCall call("ObjectTypeWS", "dtpObjectTypeInterface::getUserTypeDetail", u"");
    _objt__getUserTypeDetailResponse response;
    // A failed call or a missing result returns before the cache is written, which is what lets
    // the next request try again.
    if (!call.run([&] {
            return soap_call___objt__getUserTypeDetail(
                call.soap(), call.endpoint(), nullptr, call.credentials(soap_new_objt__UserDetail),
                dtpVORNStringUtils::toUTF8(context.id), dtpVORNStringUtils::toUTF8(workspace.id),
                dtpVORNStringUtils::toUTF8(userTypeID.id), response);
        }) ||
        !response._result)
        return detail;
    const objt__UserTypeDetail& reply = *response._result;
    detail.status = dtpVORNStringUtils::fromUTF8(reply.status);
    detail.info = infoOf(reply.info);
    detail.children.reserve(reply.children.size());
    // A null child is not skipped: it becomes an entry with an empty Info, keeping the number and
    // order of the reply.
    for (const objt__UserTypeInfo* child : reply.children) detail.children.push_back(infoOf(child));
    for (const std::string& attribute : reply.validAttr)
        if (!attribute.empty()) detail.validAttributes.emplace_back(dtpVORNStringUtils::fromUTF8(attribute));
    // Stored under the requested ID, not the one in the reply, so the same request finds it again
    // even if the server spells the ID differently.
    cache.details[userTypeID] = detail;
    return detail;
}

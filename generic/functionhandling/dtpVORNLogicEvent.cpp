// The logic events: payload, named values and the raise functions of the process-wide subject.
#include "dtpVORNLogicEvent.h"

#include "FilteredTableMount.h"
#include "dtpAttributeValue.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpObjectWriteDetail.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPlaceData.h"
#include "dtpTable.h"
#include "dtpTemplateItem.h"
#include "dtpVORNStringUtils.h"
#include "dtpVersionDetail.h"
#include "dtpVersionInterface.h"
#include "dtpXMLElement.h"

#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string_view>

namespace {

// Observers, value handlers and the raisers may raise and read events from within an event.
std::recursive_mutex& eventLock() {
    // raise holds this lock for the whole notification, so getValue, setValue and raise on another
    // thread wait until the event has ended. The raising thread may lock it again; with a plain
    // mutex the first getValue of an observer would deadlock.
    static std::recursive_mutex lock;
    return lock;
}

constexpr std::u16string_view kAttributePrefix = u"attribute:";
constexpr std::u16string_view kRestPrefix = u"/restapi/";
// What the buffer of a REST value reserves before the body arrives.
constexpr uint32_t kRestValueCapacity = 0;

// The attribute ID after "attribute:"; empty when the name is not longer than the prefix.
std::u16string attributeName(const std::u16string& name) {
    // "attribute:AB" gives "AB". The bare prefix gives the empty string just like a foreign name,
    // and callers take empty as "not an attribute name".
    if (name.size() <= kAttributePrefix.size() || !name.starts_with(kAttributePrefix)) return {};
    return name.substr(kAttributePrefix.size());
}

// A null document gives a null helper, so the raise functions that take a dtpDocument can be
// called without one.
dtpDocumentHelper* helperOf(dtpDocument* document) { return document ? document->getDocumentHelper() : nullptr; }

// -1 covers a null item as well as an item without a helper; pageID relies on the negative value
// to go on to its next source.
int32_t pageIndexOf(const dtpPageItem* item) {
    dtpPageItemHelper* helper = item ? item->getPageItemHelper() : nullptr;
    return helper ? helper->getPageIndex() : -1;
}

// A failed fetch becomes the empty string, so whoever reads the value cannot tell it from an
// attribute without content.
std::u16string joinedValue(const dtpFetchResult<dtpAttributeValue>& fetched) {
    return fetched.failed ? std::u16string() : fetched.value.getValueString(u", ", true);
}

}  // namespace

// The default suits handlers that only answer values: kNotHandled makes
// dtpVORNLogicEvent::setValue go on to the next handler and then to the built-in rules.
dtpVORNLogicEvent::ValueHandler::SetResult dtpVORNLogicEvent::ValueHandler::setValue(const std::u16string&,
                                                                                    const std::u16string&) {
    return kNotHandled;
}

// The name table is filled here and only read afterwards. kCustomEvent has no entry because
// getEventName answers it from fCustomEventName. A new code needs an entry here, or its name is
// the empty string.
dtpVORNLogicEvent::dtpVORNLogicEvent()
    : fEventNames{{kAfterAddPage, u"afterAddPage"},
                  {kAfterAutopage, u"afterAutopage"},
                  {kAfterMount, u"afterMount"},
                  {kAfterMountAdjust, u"afterMountAdjust"},
                  {kAfterMountPlan, u"afterMountPlan"},
                  {kAfterMountPlanCell, u"afterMountPlanCell"},
                  {kBeforeAddPage, u"beforeAddPage"},
                  {kBeforeMount, u"beforeMount"},
                  {kBeforeMountAdjust, u"beforeMountAdjust"},
                  {kBeforeMountPlan, u"beforeMountPlan"},
                  {kBeforeMountPlanCell, u"beforeMountPlanCell"},
                  {kCompletedMountItems, u"completedMountItems"},
                  {kBeforeDocumentWrite, u"beforeDocumentWrite"},
                  {kBeforeRelocateMountItems, u"beforeRelocateMountItems"},
                  {kAfterRelocateMountItems, u"afterRelocateMountItems"},
                  {kSplitMountedItem, u"splitMountedItem"},
                  {kSplitRemainderItem, u"splitRemainderItem"},
                  {kBeforeUnmount, u"beforeUnmount"},
                  {kBeforeInsertPages, u"beforeInsertPages"},
                  {kAfterInsertPages, u"afterInsertPages"},
                  {kBeforeParagraphStyleCreation, u"beforeParagraphStyleCreation"},
                  {kAfterParagraphStyleCreation, u"afterParagraphStyleCreation"},
                  {kBeforePagePickup, u"beforePagePickup"},
                  {kAfterPagePickup, u"afterPagePickup"},
                  {kBeforeLayoutPickup, u"beforeLayoutPickup"},
                  {kAfterLayoutPickup, u"afterLayoutPickup"},
                  {kNotifyItemPickup, u"notifyItemPickup"},
                  {kAfterApplyToTemplate, u"afterApplyToTemplate"},
                  {kBeforeTableMount, u"beforeTableMount"},
                  {kPerformTableMountPlugin, u"performTableMountPlugin"},
                  {kBeforeApplyToTemplate, u"beforeApplyToTemplate"},
                  {kStartApplyToTemplate, u"startApplyToTemplate"},
                  {kAfterColumnBalancing, u"afterColumnBalancing"},
                  {kBeforeCopyTemplateToDestination, u"beforeCopyTemplateToDestination"},
                  {kAfterCopyTemplateToDestination, u"afterCopyTemplateToDestination"},
                  {kAfterSetRowData, u"afterSetRowData"}} {}

dtpVORNLogicEvent& dtpVORNLogicEvent::getInstance() {
    static dtpVORNLogicEvent instance;
    return instance;
}

std::u16string dtpVORNLogicEvent::getEventName(int32_t code) const {
    // Tested ahead of the table because the name of a custom event changes with each customEvent
    // call.
    if (code == kCustomEvent) return fCustomEventName;
    const auto found = fEventNames.find(code);
    return found == fEventNames.end() ? std::u16string() : found->second;
}

// The pointer is borrowed: nothing here deletes it, so the owner has to remove the handler before
// destroying it. Handlers are asked in the order of registration, and the first that answers wins.
void dtpVORNLogicEvent::addValueHandler(ValueHandler* handler) {
    if (!handler) {
        DTP_ERROR_MESSAGE("Adding null Value Handler");
        return;
    }
    std::lock_guard lock(eventLock());
    // Compared by address, so two objects of one class can both be registered. Keeping each
    // pointer once is what lets removeValueHandler get by with a single erase.
    if (std::find(fValueHandlers.begin(), fValueHandlers.end(), handler) != fValueHandlers.end())
        DTP_ERROR_MESSAGE("Adding Value Handler that already exists");
    else
        fValueHandlers.push_back(handler);
}

void dtpVORNLogicEvent::removeValueHandler(ValueHandler* handler) {
    if (!handler) {
        DTP_ERROR_MESSAGE("Removing null Value Handler");
        return;
    }
    std::lock_guard lock(eventLock());
    // Erasing keeps the order of the remaining handlers, and with it their precedence.
    const auto found = std::find(fValueHandlers.begin(), fValueHandlers.end(), handler);
    if (found == fValueHandlers.end())
        DTP_ERROR_MESSAGE("Removing Value Handler - not found");
    else
        fValueHandlers.erase(found);
}

// Replaces the whole list, so an empty vector clears it. The value "handler" answers the first
// name; getHandlers gives them all.
void dtpVORNLogicEvent::setHandlers(const std::vector<std::u16string>& names) {
    std::lock_guard lock(eventLock());
    fHandlerNames = names;
}

dtpVersionDetail dtpVORNLogicEvent::getVersionDetail() const {
    const dtpPlaceData* placeData = fPayload.placeData;
    if (!placeData) return {};
    // A detail that already carries a version ID is used as it stands, without a lookup. Otherwise
    // the first of versionIDs is resolved, and the check for an empty list has to come before
    // front().
    if (!placeData->versionDetail.versionID.empty()) return placeData->versionDetail;
    if (placeData->versionIDs.empty()) return {};
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    // The result is not stored in the place data, so each call that gets here asks the version
    // interface again.
    return DTP_ASSERT(versions) ? versions->getVersionDetail(placeData->versionIDs.front()) : dtpVersionDetail();
}

// The order of the rules decides who answers: value handlers, the built-in event names, the
// platform, the server for "/restapi/" paths, and last the payload of a plan, a save or a
// placement. A value handler can therefore replace even "event", while the platform can replace
// "objectID" but not "event".
std::u16string dtpVORNLogicEvent::getValue(const std::u16string& name) {
    std::lock_guard lock(eventLock());
    for (ValueHandler* handler : fValueHandlers) {
        auto [found, value] = handler->getValue(name);
        // found alone ends the search, so a handler can deliberately answer with an empty value.
        if (found) return value;
    }
    if (name == u"event") return getEventName(fEventCode);
    if (name == u"handler") return fHandlerNames.empty() ? std::u16string() : fHandlerNames.front();
    if (name == u"pageID") return pageID();
    // The style name is borrowed from the raiser and is null outside the two paragraph style
    // events.
    if (name == u"paragraphStyleName") return fPayload.styleName ? *fPayload.styleName : std::u16string();
    if (name == u"pickupItemState") return fPickupItemState ? u"1" : u"0";
    // Without a table mount in the payload both table names fall through to the later rules
    // instead of failing here.
    if (fPayload.tableMount && name == u"tablePluginXML") return fPayload.tableMount->toXML();
    if (fPayload.tableMount && name == u"tablePluginData") return fPayload.tableMount->fFiltered.fMountPluginData;
    // The row is a member and not part of the payload, so it keeps the value of the last
    // afterSetRowData; before the first one it is 0.
    if (name == u"rowNumber") return dtpVORNStringUtils::sizeToString(fRowNumber);
    if (name == u"processID") return dtpVORNStringUtils::toString(static_cast<int32_t>(::getpid()), false);
    // The first of the pair decides, not the text: an empty platform value still counts as an
    // answer.
    if (auto [answered, value] = getPlatformValue(name); answered) return value;
    if (name.size() > kRestPrefix.size() && name.starts_with(kRestPrefix)) return restValue(name);
    const dtpPlaceData* placeData = fPayload.placeData;
    // True without place data and when currentItem points past the list, for example index 0 with
    // no place items. Then just "attribute:" names can be answered, from the plan's object if
    // there is one, else from the details of the save.
    if (!placeData || placeData->currentItem >= placeData->placeItems.size()) {
        const std::u16string attribute = attributeName(name);
        if (attribute.empty()) return {};
        if (fPayload.planDetail && !fPayload.planDetail->objectRef.isEmpty()) return planAttribute(attribute);
        return fPayload.saveDetails ? savedAttribute(attribute) : std::u16string();
    }
    // The check above guarantees a current place item, which placedObjectValue and objectType use
    // without testing.
    return placedObjectValue(name);
}

std::pair<bool, std::u16string> dtpVORNLogicEvent::getPlatformValue(const std::u16string& name) {
    Platform* platform = Platform::getInstance();
    // Without a platform the empty pair holds false, so getValue continues with its next rule.
    return platform ? platform->getPlatformValue(name) : std::pair<bool, std::u16string>();
}

bool dtpVORNLogicEvent::setPlatformValue(const std::u16string& name, const std::u16string& value) {
    Platform* platform = Platform::getInstance();
    // False without a platform, which lets setValue continue with the placement or save values.
    return platform && platform->setPlatformValue(name, value);
}

void dtpVORNLogicEvent::raisePlatformEvent() {
    if (Platform* platform = Platform::getInstance()) platform->raisePlatformEvent();
}

// The body of a server path, as text; empty when it cannot be fetched.
std::u16string dtpVORNLogicEvent::restValue(const std::u16string& path) const {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval)) return {};
    std::vector<uint8_t> body;
    // The path is passed on whole, "/restapi/" included, and encoded as UTF-8.
    retrieval->executeRestAPIGet(dtpVORNStringUtils::toUTF8(path), kRestValueCapacity, body);
    return dtpVORNStringUtils::fromUTF8(std::string(body.begin(), body.end()));
}

std::u16string dtpVORNLogicEvent::pageID() const {
    // An explicit page number wins, and 0 counts as one. Next comes the page of the event's own
    // item, and then the first of the event's items that lies on a page.
    int32_t page = fPayload.pageNumber >= 0 ? fPayload.pageNumber : pageIndexOf(fPayload.pageItem);
    if (page < 0 && fPayload.items) {
        for (const dtpTemplateItem* item : *fPayload.items) {
            // Null entries and items without a page item give -1 and are passed over.
            page = pageIndexOf(item ? item->getPageItem() : nullptr);
            if (page >= 0) break;
        }
    }
    // Other negative indexes are brought to -1, so -5 also answers "-1" and observers have one
    // value to test for "no page".
    return dtpVORNStringUtils::toString(std::max(page, -1), false);
}

// The attribute of the object above the plan's object: the next-to-last object of its first path.
std::u16string dtpVORNLogicEvent::planAttribute(const std::u16string& attribute) const {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval)) return {};
    const dtpObjectDetail& plan = *fPayload.planDetail;
    const auto paths = retrieval->getPathsToObject(
        dtpObjectDetailRequest(plan.workspace, plan.context, plan.objectRef, dtpContextID(), u"", u""));
    // A path of one object has nothing above it. The size check also protects the unsigned size()
    // - 2 below, which would wrap around for a shorter path.
    if (paths.failed || paths.value.empty() || paths.value.front().size() < 2) return {};
    const std::vector<dtpObjectDetail>& path = paths.value.front();
    // For a path A, B, C the size is 3 and index 1 is read, so the attribute comes from B while C
    // is the plan's object.
    return joinedValue(retrieval->fetchAttributeValue(plan.context, plan.workspace, path[path.size() - 2].objectRef,
                                                      dtpAttribID(attribute), u"", u""));
}

std::u16string dtpVORNLogicEvent::savedAttribute(const std::u16string& attribute) const {
    // An entry with no value or several is passed over and the search goes on: with {"1", "2"} and
    // later {"3"} under the same ID, the answer is "3".
    for (const dtpObjectWriteDetail::Attrib& entry : fPayload.saveDetails->attributes)
        if (entry.id.id == attribute && entry.values.size() == 1) return entry.values.front();
    return {};
}

// Needs place data with a valid current item, which getValue checks before calling.
std::u16string dtpVORNLogicEvent::placedObjectValue(const std::u16string& name) const {
    const dtpPlaceData& placeData = *fPayload.placeData;
    const dtpVORNObjectRef& object = placeData.getCurrentPlaceItem().objectRef;
    if (name == u"objectID") return object.objectID;
    if (name == u"objectBaseType") return object.objectTypeID;
    if (name == u"version") return getVersionDetail().versionID;
    if (name == u"objectType") return objectType();
    // Read from the live place data, so a "mountX" set earlier in the same event is what comes
    // back here.
    if (name == u"mountX") return dtpVORNStringUtils::doubleToString(placeData.position.x);
    if (name == u"mountY") return dtpVORNStringUtils::doubleToString(placeData.position.y);
    // The mount source is a template just for mount type 2, the type that setPlaceValue passes
    // when "templateID" is set. Other types answer empty.
    if (name == u"templateID") return placeData.mountType == 2 ? placeData.mountSource : std::u16string();
    const std::u16string attribute = attributeName(name);
    if (attribute.empty()) return {};
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval)) return {};
    // Kept in a local because getVersionDetail may ask the version interface on each call, and the
    // fetch needs the context, workspace and version ID of one and the same detail.
    const dtpVersionDetail version = getVersionDetail();
    return joinedValue(retrieval->fetchAttributeValue(version.context, version.workspace, object,
                                                      dtpAttribID(attribute), version.versionID, u""));
}

// The object's user type, fetched once and then answered from the retrieval cache.
std::u16string dtpVORNLogicEvent::objectType() const {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval)) return {};
    const dtpVORNObjectRef& object = fPayload.placeData->getCurrentPlaceItem().objectRef;
    if (!retrieval->isObjectTextCached(object))
        retrieval->cacheObjectText(retrieval->getSingleObjectDetail(dtpObjectDetailRequest(getVersionDetail(), object), true));
    // The cache is asked again after the fetch, so an object whose text did not get into it gives
    // the empty string.
    return retrieval->isObjectTextCached(object) ? retrieval->getCachedObjectText(object) : std::u16string();
}

// Value handlers come first and the first one that does not answer kNotHandled settles the call:
// kHandled gives true, kRefused gives false. Then follow the built-in names, the platform and the
// payload. A name that nobody knows is ignored and still gives true.
bool dtpVORNLogicEvent::setValue(const std::u16string& name, const std::u16string& value) {
    std::lock_guard lock(eventLock());
    for (ValueHandler* handler : fValueHandlers) {
        const ValueHandler::SetResult result = handler->setValue(name, value);
        if (result != ValueHandler::kNotHandled) return result == ValueHandler::kHandled;
    }
    // Refused here at the latest, so that neither the platform nor the payload rules see it.
    if (name == u"event") return false;
    if (name == u"handler") {
        // The single value replaces the whole list, also when setHandlers had named several
        // scripts.
        fHandlerNames = {value};
        return true;
    }
    if (name == u"pickupItemState") {
        // Exactly "1" switches the state on; other text, "true" included, switches it off.
        // notifyItemPickup hands the result back to its raiser.
        fPickupItemState = value == u"1";
        return true;
    }
    if (name == u"retriggerEvent") {
        // Kept after the event has returned, so that the raiser can ask getRetriggerEvent.
        fRetrigger = value == u"1";
        return true;
    }
    if (fPayload.tableMount && name == u"tablePluginXML") return fPayload.tableMount->fromXML(value);
    // The platform is offered the name before the payload, so a name it claims does not reach the
    // place data or the save details.
    if (setPlatformValue(name, value)) return true;
    // Place data takes precedence: while an event carries it, setSaveValue is not reached.
    if (fPayload.placeData) return setPlaceValue(name, value);
    if (fPayload.saveDetails) setSaveValue(name, value);
    return true;
}

bool dtpVORNLogicEvent::setPlaceValue(const std::u16string& name, const std::u16string& value) {
    dtpPlaceData& placeData = *fPayload.placeData;
    // The identity of the placed object is fixed during its placement; false tells the caller that
    // the value was not taken.
    if (name == u"objectID" || name == u"objectType") return false;
    // The raiser's own place data is changed, so "mountX" with "200" moves the position to x = 200
    // as soon as the event returns. Names not listed here, such as "attribute:AB", are accepted
    // without effect.
    if (name == u"mountX") placeData.position.x = dtpVORNStringUtils::toDouble(value);
    else if (name == u"mountY") placeData.position.y = dtpVORNStringUtils::toDouble(value);
    else if (name == u"templateID") placeData.setMountSource(value, 2);
    return true;
}

void dtpVORNLogicEvent::setSaveValue(const std::u16string& name, const std::u16string& value) {
    dtpObjectWriteDetail& details = *fPayload.saveDetails;
    // Writes an attribute of an object named in the value itself instead of the saved one. The
    // value is an XML element whose attributes O and OT identify the object, A the attribute and V
    // its new value.
    if (name == u"objSetAttrVal") {
        dtpXMLElement element;
        element.fromString(value);
        dtpObjectWriteDetail::AdditionalWrites write;
        write.objectRef = dtpVORNObjectRef(element.getStringAttribute(u"O"), element.getStringAttribute(u"OT"));
        write.attributes.emplace_back(dtpAttribID(element.getStringAttribute(u"A")),
                                      std::vector<std::u16string>{element.getStringAttribute(u"V")});
        // Each call appends a write of its own, even for an object already listed. The write is
        // moved from and must not be used afterwards.
        details.additionalWrites.push_back(std::move(write));
        return;
    }
    const std::u16string attribute = attributeName(name);
    if (attribute.empty()) return;
    // All entries with this ID are changed, not just the first. Each ends up with exactly one
    // value, so {"1", "2"} set to "9" becomes {"9"}, which savedAttribute can then answer.
    bool matched = false;
    for (dtpObjectWriteDetail::Attrib& entry : details.attributes) {
        if (entry.id.id != attribute) continue;
        entry.values = {value};
        matched = true;
    }
    // An unknown attribute is added, so an observer can have attributes saved that the raiser did
    // not list. An empty value is stored as one empty string and does not remove the attribute.
    if (!matched) details.attributes.emplace_back(dtpAttribID(attribute), std::vector<std::u16string>{value});
}

void dtpVORNLogicEvent::raise(Code code, Payload payload) {
    std::lock_guard lock(eventLock());
    // After the swap the parameter holds the payload of the outer event, or an empty one at the
    // outermost level; the second swap at the end puts it back.
    std::swap(fPayload, payload);
    // Gives the code to restore: kNoEvent at the outermost level, else that of the event from
    // within which this one was raised.
    const int32_t outerCode = std::exchange(fEventCode, code);
    // Cleared so that a request made in an earlier event is not taken for one of this event. It is
    // not restored below because the raiser reads it after the return.
    fRetrigger = false;
    // Observers run before the handler scripts, so scripts see the values that observers wrote and
    // can overwrite them. Both need the payload and code set above.
    Subject::notify();
    raisePlatformEvent();
    fEventCode = outerCode;
    std::swap(fPayload, payload);
}

// Payload fields that are not named keep their defaults, null or page number -1, which the value
// rules read as absent. The designators have to follow the order in which Payload declares its
// fields.
void dtpVORNLogicEvent::beforeAddPage(dtpDocumentHelper* document) { raise(kBeforeAddPage, {.document = document}); }
void dtpVORNLogicEvent::afterAddPage(dtpDocumentHelper* document) { raise(kAfterAddPage, {.document = document}); }

void dtpVORNLogicEvent::beforeInsertPages(dtpDocumentHelper* document) {
    raise(kBeforeInsertPages, {.document = document});
}

void dtpVORNLogicEvent::afterInsertPages(dtpDocumentHelper* document) {
    raise(kAfterInsertPages, {.document = document});
}

void dtpVORNLogicEvent::afterAutopage(dtpDocument* document, int32_t pageNumber) {
    // The page number answers "pageID" directly, so page 3 reads as "3" without a page item in the
    // payload.
    raise(kAfterAutopage, {.document = helperOf(document), .pageNumber = pageNumber});
}

void dtpVORNLogicEvent::beforeUnmount(dtpDocument* document, int32_t pageNumber) {
    raise(kBeforeUnmount, {.document = helperOf(document), .pageNumber = pageNumber});
}

void dtpVORNLogicEvent::beforeMount(dtpPlaceData& placeData, dtpDocument* document) {
    // Passed by address, so what observers set goes into the raiser's place data and needs no
    // copying back.
    raise(kBeforeMount, {.document = helperOf(document), .placeData = &placeData});
}

void dtpVORNLogicEvent::afterMount(dtpPlaceData& placeData, dtpDocument* document, dtpPlaceHandler* handler) {
    raise(kAfterMount, {.document = helperOf(document), .placeData = &placeData, .handler = handler});
}

// The adjustment events carry the items alone; "pageID" then comes from the first item that lies
// on a page.
void dtpVORNLogicEvent::beforeMountAdjust(TemplateItems& items) { raise(kBeforeMountAdjust, {.items = &items}); }
void dtpVORNLogicEvent::afterMountAdjust(TemplateItems& items) { raise(kAfterMountAdjust, {.items = &items}); }

void dtpVORNLogicEvent::raisePlanEvent(Code code, dtpDocument* document, const dtpObjectDetail& detail) {
    // Other codes are reported and not raised, because their observers would expect a payload that
    // this function does not supply.
    if (!DTP_ASSERT(code == kBeforeMountPlan || code == kAfterMountPlan || code == kBeforeMountPlanCell ||
                    code == kAfterMountPlanCell))
        return;
    // With planDetail and no place data, "attribute:" names are answered from the object above the
    // plan's object.
    raise(code, {.document = helperOf(document), .planDetail = &detail});
}

void dtpVORNLogicEvent::completedMountItems(TemplateItems& items, dtpPlaceHandler* handler) {
    raise(kCompletedMountItems, {.items = &items, .handler = handler});
}

void dtpVORNLogicEvent::beforeDocumentWrite(dtpDocument* document, dtpObjectWriteDetail& details) {
    // No place data goes along, which is what lets setValue reach setSaveValue and change details.
    raise(kBeforeDocumentWrite, {.document = helperOf(document), .saveDetails = &details});
}

void dtpVORNLogicEvent::beforeRelocateMountItems(TemplateItems& items, dtpPlaceHandler* handler) {
    raise(kBeforeRelocateMountItems, {.items = &items, .handler = handler});
}

void dtpVORNLogicEvent::afterRelocateMountItems(TemplateItems& items, dtpPlaceHandler* handler) {
    raise(kAfterRelocateMountItems, {.items = &items, .handler = handler});
}

void dtpVORNLogicEvent::splitMountedItem(dtpPageItem& item) { raise(kSplitMountedItem, {.pageItem = &item}); }
void dtpVORNLogicEvent::splitRemainderItem(dtpPageItem& item) { raise(kSplitRemainderItem, {.pageItem = &item}); }

void dtpVORNLogicEvent::beforeParagraphStyleCreation(dtpDocumentHelper* document, const std::u16string& styleName) {
    // The name is borrowed as const, so observers can read "paragraphStyleName" but cannot change
    // the style to be created.
    raise(kBeforeParagraphStyleCreation, {.document = document, .styleName = &styleName});
}

void dtpVORNLogicEvent::afterParagraphStyleCreation(dtpDocumentHelper* document, const std::u16string& styleName) {
    raise(kAfterParagraphStyleCreation, {.document = document, .styleName = &styleName});
}

void dtpVORNLogicEvent::beforePagePickup(dtpDocument* document, dtpPlaceData& placeData, dtpPlaceHandler* handler) {
    raise(kBeforePagePickup, {.document = helperOf(document), .placeData = &placeData, .handler = handler});
}

void dtpVORNLogicEvent::afterPagePickup(dtpDocument* document, dtpPlaceData& placeData) {
    // Unlike beforePagePickup this carries no place handler, so getPlaceHandler gives null to its
    // observers.
    raise(kAfterPagePickup, {.document = helperOf(document), .placeData = &placeData});
}

void dtpVORNLogicEvent::beforeLayoutPickup(dtpDocument* document, dtpPlaceData& placeData, dtpPlaceHandler* handler) {
    raise(kBeforeLayoutPickup, {.document = helperOf(document), .placeData = &placeData, .handler = handler});
}

void dtpVORNLogicEvent::afterLayoutPickup(dtpDocument* document, dtpPlaceData& placeData) {
    raise(kAfterLayoutPickup, {.document = helperOf(document), .placeData = &placeData});
}

void dtpVORNLogicEvent::notifyItemPickup(dtpPlaceHandler* handler, dtpPageItem& item, bool& pickup) {
    // Locked here and not just in raise, because the pickup state lives outside the payload:
    // another thread's event must not change it between the write, the event and the reading back.
    std::lock_guard lock(eventLock());
    fPickupItemState = pickup;
    raise(kNotifyItemPickup, {.pageItem = &item, .handler = handler});
    // If pickup comes in as true and an observer sets "pickupItemState" to "0", the raiser gets
    // false; without such a call the value returns unchanged.
    pickup = fPickupItemState;
}

void dtpVORNLogicEvent::beforeApplyToTemplate(dtpPlaceData& placeData, TemplateItems& items,
                                              dtpPlaceHandler* handler) {
    raise(kBeforeApplyToTemplate, {.placeData = &placeData, .items = &items, .handler = handler});
}

void dtpVORNLogicEvent::startApplyToTemplate(dtpPlaceData& placeData, TemplateItems& items, dtpPlaceHandler* handler) {
    raise(kStartApplyToTemplate, {.placeData = &placeData, .items = &items, .handler = handler});
}

void dtpVORNLogicEvent::afterApplyToTemplate(TemplateItems& items, dtpPlaceHandler* handler) {
    // Carries no place data, unlike the two events before it, so "mountX" or "objectID" have no
    // placement to act on here.
    raise(kAfterApplyToTemplate, {.items = &items, .handler = handler});
}

void dtpVORNLogicEvent::beforeTableMount(dtpTable& table) {
    // The mount exists for this one event, so observers must not keep the pointer from
    // getTableMount.
    FilteredTableMount mount(table);
    raise(kBeforeTableMount, {.tableMount = &mount});
    // Just this flag is taken over into the table by this function.
    table.fUseScriptMountPlugin = mount.fOriginal.fUseScriptMountPlugin;
}

void dtpVORNLogicEvent::performTableMountPlugin(dtpPageItem& table, FilteredTableMount& mount) {
    // The mount belongs to the caller, so a "tablePluginXML" set by an observer is in it when the
    // event returns.
    raise(kPerformTableMountPlugin, {.pageItem = &table, .tableMount = &mount});
}

void dtpVORNLogicEvent::afterSetRowData(dtpPageItem& table, uint64_t row) {
    // Taken before the row is stored, so that no other thread can replace the number before the
    // observers have read it.
    std::lock_guard lock(eventLock());
    fRowNumber = row;
    raise(kAfterSetRowData, {.pageItem = &table});
}

void dtpVORNLogicEvent::customEvent(dtpDocument* document, const std::u16string& eventName) {
    std::lock_guard lock(eventLock());
    // The name outlives the event, but a custom event raised inside another leaves the outer one
    // its own name.
    const bool nested = fEventCode != kNoEvent;
    // If an observer of "a" raises "b", the name is "b" during the inner event and "a" again
    // afterwards. At the outermost level "a" stays, so getEventName(kCustomEvent) still answers it
    // after the return.
    std::u16string outerName = std::exchange(fCustomEventName, eventName);
    raise(kCustomEvent, {.document = helperOf(document)});
    if (nested) fCustomEventName = std::move(outerName);
}

void dtpVORNLogicEvent::afterColumnBalancing(dtpDocument* document, dtpPlaceData& placeData) {
    raise(kAfterColumnBalancing, {.document = helperOf(document), .placeData = &placeData});
}

void dtpVORNLogicEvent::beforeCopyTemplateToDestination(dtpPlaceData& placeData, dtpPlaceHandler* handler) {
    // No document is passed in the copy events, so getDocument gives null to their observers.
    raise(kBeforeCopyTemplateToDestination, {.placeData = &placeData, .handler = handler});
}

void dtpVORNLogicEvent::afterCopyTemplateToDestination(dtpPlaceData& placeData, dtpPlaceHandler* handler) {
    raise(kAfterCopyTemplateToDestination, {.placeData = &placeData, .handler = handler});
}

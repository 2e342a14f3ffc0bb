// The handler scripts' event object: named values, page items, document, associate and destroy.
#include "inVORNLogicScriptEventProvider.h"

#include "IScript.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpModularPlaceHandler.h"
#include "dtpPageItemTable.h"
#include "dtpPerformance.h"
#include "dtpPlaceData.h"
#include "dtpTemplateItem.h"
#include "dtpVORNLogicEvent.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"
#include "inVORNLogicScriptUtils.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemTableHelper.h"
#include "indtpVORNLogicEvent.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using ScriptUtils = inVORNLogicScriptUtils;

// The scripting objects of a list answer, counted while the list is built.
class ScriptObjects {
public:
    // A page item's object, unless it is no host page item or a table (skipped silently).
    void addPageItem(const dtpPageItem* item) {
        // A null item and a helper of another kind both end up as a null pointer here, so one test
        // covers them.
        const auto* helper = dynamic_cast<const inVORNPageItemHelper*>(item ? item->getPageItemHelper() : nullptr);
        if (!helper || helper->isTableItem()) return;
        add(helper->getFrameUIDRef(), "No IScript for page item");
    }
    // The object of a host item; a missing one is reported with the text.
    void add(const UIDRef& item, const char* missing) {
        InterfacePtr<IScript> object(item, IID_ISCRIPT);
        if (!object) {
            DTP_ERROR_MESSAGE("%s", missing);
            return;
        }
        // The list keeps its own reference to each scripting object, independent of the page item
        // wrapper it was found through.
        objects.push_back(std::move(object));
    }
    // The pointers are borrowed from the list and valid while it lives, so the list must outlast
    // the call that receives them.
    std::vector<IScript*> pointers() const {
        std::vector<IScript*> raw;
        for (const InterfacePtr<IScript>& object : objects) raw.push_back(object.get());
        return raw;
    }

private:
    // Holds the references that pointers() lends out.
    std::vector<InterfacePtr<IScript>> objects;
};

// The mounted item's page items, then the page items tied to it, each once.
void addMountedItem(ScriptObjects& list, const dtpTemplateItem& item) {
    // The collected page items are plain pointers owned elsewhere; they are read here and not
    // kept.
    std::vector<dtpPageItem*> collected;
    item.collectPageItems(collected);
    const auto& attached = item.getAttachedItems();
    // The collection may contain attached items too, so those are left out here by pointer and
    // added once by the last loop. Collected A, B, C with attached C, D gives A, B, C, D.
    for (dtpPageItem* pageItem : collected)
        if (std::none_of(attached.begin(), attached.end(), [pageItem](const auto& a) { return a.get() == pageItem; }))
            list.addPageItem(pageItem);
    for (const auto& pageItem : attached) list.addPageItem(pageItem.get());
}

// The event page item: a table event's table shows as its frame.
void addEventPageItem(ScriptObjects& list, const dtpPageItem& item) {
    // The table test comes first because a table is listed through the frame that owns it. A table
    // without a matching helper falls through to the plain page item case.
    const auto* table = dynamic_cast<const dtpPageItemTable*>(&item);
    if (const auto* tableHelper = table ? dynamic_cast<inVORNPageItemTableHelper*>(table->getTableHelper()) : nullptr) {
        list.add(tableHelper->ownerFrame(), "No IScript for table");
        return;
    }
    // This does not use addPageItem(), which would silently skip an item whose helper reports a
    // table item; the event's own item is listed either way.
    if (const auto* helper = dynamic_cast<const inVORNPageItemHelper*>(item.getPageItemHelper()))
        list.add(helper->getFrameUIDRef(), "No IScript for page item");
}

// Gives -1 for no list at all, so the log messages can tell that from an empty list, which gives
// 0.
int32_t sizeOf(const dtpVORNLogicEvent::TemplateItems* items) {
    return items ? static_cast<int32_t>(items->size()) : -1;
}

}  // namespace

// Registers the event object with the preference base class, as a property of the application, so
// scripts can reach it without creating it.
inVORNLogicScriptEventProvider::inVORNLogicScriptEventProvider(Boss* boss) : PrefsScriptProvider(boss) {
    DefinePreference(kEventObject, kEventProperty, kApplicationScriptClass);
}

// Runs its own switch instead of inVORNLogicScriptCall::run(), but keeps the same rule that a
// generic kFailure reaches the script as kExtractError. The timing object lives until return and
// so also covers methods passed to the base class, whose codes are returned untouched.
ErrorCode inVORNLogicScriptEventProvider::HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) {
    dtpPerformance::Item timing(dtpPerformance::kScriptAction, ScriptUtils::getScriptMethodName(data, method), u"");
    ErrorCode result = kSuccess;
    switch (method) {
        case kGetValue: result = handleEvent_GetValue(method, data, script); break;
        case kSetValue: result = handleEvent_SetValue(data, script); break;
        case kAssociate: result = handleEvent_Associate(data, script); break;
        case kDestroy: result = handleEvent_Destroy(data, script); break;
        default: return PrefsScriptProvider::HandleMethod(method, data, script);
    }
    return result == kFailure ? ScriptUtils::kExtractError : result;
}

// Just the two computed properties are answered here; others, including those of the preference
// object itself, belong to the base class.
ErrorCode inVORNLogicScriptEventProvider::AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) {
    switch (property) {
        case kAllPageItems: return handleProperty_PageItemList(property, data, script);
        case kActiveDocument: return handleProperty_ActiveDoc(property, data, script);
        default: return PrefsScriptProvider::AccessProperty(property, data, script);
    }
}

ErrorCode inVORNLogicScriptEventProvider::handleEvent_GetValue(ScriptID method, IScriptRequestData* data,
                                                               IScript* script) {
    if (!data || !script) return ScriptUtils::kOperationFailed;
    // The preset is a fallback; a reader that fails replaces it with its own, more exact code.
    ErrorCode result = ScriptUtils::kOperationFailed;
    std::u16string name;
    if (!ScriptUtils::getWideText(kName, data, name, result)) return result;
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpVORNLogicEvent::kLogCategory, "enter getValue(%ls)\n", name.c_str());
    const std::u16string value = dtpVORNLogicEvent::getInstance().getValue(name);
    ScriptUtils::appendText(data, script, method, value);
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpVORNLogicEvent::kLogCategory, "done getValue(%ls)\n", name.c_str());
    return kSuccess;
}

ErrorCode inVORNLogicScriptEventProvider::handleEvent_SetValue(IScriptRequestData* data, IScript* script) {
    if (!data || !script) return ScriptUtils::kOperationFailed;
    ErrorCode result = ScriptUtils::kOperationFailed;
    std::u16string name, value;
    // The value is read after the name, and nothing is set unless both could be read.
    if (!ScriptUtils::getWideText(kName, data, name, result) || !ScriptUtils::getWideText(kValue, data, value, result)) return result;
    // The event decides whether it accepts the value. A refusal is logged with name and value and
    // reaches the script as kOperationFailed.
    if (dtpVORNLogicEvent::getInstance().setValue(name, value)) return kSuccess;
    DTP_LOG_CATEGORY(dtpLog::kError, dtpVORNLogicEvent::kLogCategory, "Unable to set value %ls to %ls", name.c_str(),
                     value.c_str());
    return ScriptUtils::kOperationFailed;
}

// Wraps the script's page item and hands it to the mounted item at the given index, then adjusts
// the layout of all mounted items. The result stays kOperationFailed until a wrapper exists, so a
// bad index, a missing list and an item that cannot be wrapped share one error and one log
// message.
ErrorCode inVORNLogicScriptEventProvider::handleEvent_Associate(IScriptRequestData* data, IScript* script) {
    if (!data || !script) return ScriptUtils::kOperationFailed;
    ErrorCode result = ScriptUtils::kOperationFailed;
    int32_t index = 0;
    InterfacePtr<IScript> object;
    if (!ScriptUtils::getInt32(kIndex, data, index, result) || !ScriptUtils::getObject(kPageItem, data, object, result)) return result;
    dtpVORNLogicEvent::TemplateItems* items = dtpVORNLogicEvent::getInstance().getPageItems();
    // The index counts from 0 and is tested before the cast, since a negative number would become
    // a huge unsigned one. With three items, 0 to 2 are valid, and 3 or -1 gives null.
    dtpTemplateItem* item = items && index >= 0 && index < sizeOf(items) ? (*items)[static_cast<size_t>(index)] : nullptr;
    // The mounted item must have a page item of its own, because the page for the adjustment is
    // read from it further down.
    std::unique_ptr<dtpPageItem> wrapper =
        item && item->getPageItem() ? inVORNLogicUtils::createPageItem(GetUIDRef(object.get())) : nullptr;
    if (wrapper) {
        result = kSuccess;
        // An item tied already is left as it is, without a new adjustment.
        if (item->addUniqueItem(std::move(wrapper))) {
            // The page comes from the mounted item, not from the newly tied one. Without a helper
            // or a valid page the adjustment is skipped with a warning, yet the item stays tied
            // and the call succeeds.
            dtpPageItemHelper* helper = item->getPageItem()->getPageItemHelper();
            const int32_t page = helper ? helper->getPageIndex() : -1;
            // The call fills all four edges, but the adjustment takes only the bottom one.
            double top = 0, left = 0, right = 0, bottom = 0;
            inVORNDocumentHelper document(indtpVORNLogicEvent::getDocumentRef());
            if (page < 0)
                DTP_LOG_CATEGORY(dtpLog::kWarning, dtpVORNLogicEvent::kLogCategory, "page item has invalid page index");
            else if (document.getPageDimensions(top, left, right, bottom, page))
                dtpModularPlaceHandler::adjustPasses(*items, bottom);
        }
    }
    // Failures of the parameter readers have returned earlier with their own code and are not
    // logged here.
    if (result == ScriptUtils::kOperationFailed)
        DTP_LOG_CATEGORY(dtpLog::kError, dtpVORNLogicEvent::kLogCategory, "Failed to associate index %d, list size %d",
                         index, sizeOf(items));
    return result;
}

// Finds the mounted item that holds the given page item and lets it remove that item. The search
// stops at the first one that reports a removal.
ErrorCode inVORNLogicScriptEventProvider::handleEvent_Destroy(IScriptRequestData* data, IScript* script) {
    if (!data || !script) return ScriptUtils::kOperationFailed;
    ErrorCode result = ScriptUtils::kOperationFailed;
    InterfacePtr<IScript> object;
    if (!ScriptUtils::getObject(kPageItem, data, object, result)) return result;
    const UIDRef target = GetUIDRef(object.get());
    dtpVORNLogicEvent::TemplateItems* items = dtpVORNLogicEvent::getInstance().getPageItems();
    // The wrapper serves as a search key for removeItem() and is released on return. Without an
    // event list none is made, and the call goes straight to the error.
    const std::unique_ptr<dtpPageItem> wrapper = items ? inVORNLogicUtils::createPageItem(target) : nullptr;
    if (wrapper)
        for (dtpTemplateItem* item : *items)
            if (item && item->removeItem(*wrapper)) return kSuccess;
    // Reached when there is no list, when the object cannot be wrapped, or when no mounted item
    // holds it. A size of -1 in the message points to the first case.
    DTP_LOG_CATEGORY(dtpLog::kError, dtpVORNLogicEvent::kLogCategory, "Item not destroyed, %d, %d",
                     static_cast<int32_t>(target.GetUID()), sizeOf(items));
    return ScriptUtils::kOperationFailed;
}

// Answers the page items the event is about, from the first source that exists: the mounted
// template items, else the event's single page item, else the document's items tagged with the
// object being placed.
ErrorCode inVORNLogicScriptEventProvider::handleProperty_PageItemList(ScriptID property, IScriptRequestData* data,
                                                                      IScript* script) {
    // A write is refused with an error, while a request that is neither read nor write succeeds
    // without an answer.
    if (!ScriptUtils::isSingleTargetRead(data, script)) return ScriptUtils::kExtractError;
    if (!data->IsPropertyGet()) return kSuccess;
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpVORNLogicEvent::kLogCategory, "enter allPageItems\n");
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    ScriptObjects list;
    // An existing list wins even when it is empty; the later sources are then not consulted and
    // the script gets an empty list.
    if (dtpVORNLogicEvent::TemplateItems* items = events.getPageItems()) {
        // Mounted entries without a page item of their own are passed over, together with anything
        // tied to them.
        for (const dtpTemplateItem* item : *items)
            if (item && item->getPageItem()) addMountedItem(list, *item);
    } else if (const dtpPageItem* item = events.getEventData()) {
        addEventPageItem(list, *item);
    } else if (dtpPlaceData* placeData = events.getPlaceData();
               placeData && placeData->currentItem < placeData->placeItems.size()) {
        // The current item's index was compared with the number of place items in the condition
        // above, which makes this access valid.
        const dtpVORNObjectRef& object = placeData->getCurrentPlaceItem().objectRef;
        const UIDRef document = indtpVORNLogicEvent::getDocumentRef();
        // Both are needed for the search: a document to look in and an object whose tag to look
        // for.
        if (document != UIDRef() && !object.isEmpty()) {
            inVORNDocumentHelper helper(document);
            // The wrappers are owned by this local list and go away with the block. That is
            // enough, since the answer keeps the scripting objects and not the wrappers.
            dtpDocumentHelper::PageItems tagged;
            helper.getItemsWithTag(tagged, object);
            for (const auto& pageItem : tagged) list.addPageItem(pageItem.get());
        }
    }
    // The answer is appended in every case, so a script reads an empty list when no source had
    // anything.
    ScriptUtils::appendObjectList(data, script, property, list.pointers());
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpVORNLogicEvent::kLogCategory, "done allPageItems\n");
    return kSuccess;
}

// Answers the document of the event being raised, which need not be the one in the front window.
ErrorCode inVORNLogicScriptEventProvider::handleProperty_ActiveDoc(ScriptID property, IScriptRequestData* data,
                                                                   IScript* script) {
    if (!ScriptUtils::isSingleTargetRead(data, script)) return ScriptUtils::kExtractError;
    if (!data->IsPropertyGet()) return kSuccess;
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpVORNLogicEvent::kLogCategory, "enter activeDocument\n");
    const UIDRef document = indtpVORNLogicEvent::getDocumentRef();
    InterfacePtr<IScript> object;
    // Without an event document the pointer stays null, and that null is what gets appended as the
    // answer.
    if (document != UIDRef()) object = InterfacePtr<IScript>(document, IID_ISCRIPT);
    ScriptUtils::appendObject(data, script, property, object.get());
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpVORNLogicEvent::kLogCategory, "done activeDocument\n");
    return kSuccess;
}

CREATE_PMINTERFACE(inVORNLogicScriptEventProvider, kinVORNLogicScriptEventProviderImpl);

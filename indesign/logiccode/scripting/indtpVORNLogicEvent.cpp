// Runs the event-handler scripts of a logic event and answers the values only the host knows.
#include "indtpVORNLogicEvent.h"

#include "HostSession.h"
#include "IScriptRunner.h"
#include "IScriptUtils.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpPerformance.h"
#include "dtpTemplateItem.h"
#include "dtpVORNStringUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"

namespace {

// Carries a logic event from the shared dtpVORNLogicEvent instance to the handler scripts on disk.
// raisePlatformEvent takes the event name and handler names from that instance, makes each script
// current in turn and lets handleScriptFile check the file and pass it to the host's script
// runner. The current script is kept as a name, and setPlatformValue uses it to decide whose event
// filter a call changes. A script has to be selected before it can be run or filtered.
const inVORNPageItemHelper* hostHelperOf(const dtpPageItem* item) {
    // A dynamic_cast of null gives null, so a missing item, an item without a helper and a helper
    // of another kind all end the same way.
    return dynamic_cast<const inVORNPageItemHelper*>(item ? item->getPageItemHelper() : nullptr);
}

// A switch goes off only for exactly "0".
bool switchValue(const std::u16string& value) { return value != u"0"; }

}  // namespace

indtpVORNLogicEvent::indtpVORNLogicEvent() = default;
indtpVORNLogicEvent::~indtpVORNLogicEvent() = default;

UIDRef indtpVORNLogicEvent::getDocumentRef() {
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    // A document helper that holds only the null reference does not end the search; the items are
    // asked next.
    if (const auto* document = dynamic_cast<const inVORNDocumentHelper*>(events.getDocument()))
        if (document->getDocument() != UIDRef()) return document->getDocument();
    // The first item with a host helper decides: the document of its frame is returned as found,
    // without trying later items.
    if (const dtpVORNLogicEvent::TemplateItems* items = events.getPageItems())
        for (const dtpTemplateItem* item : *items)
            if (const inVORNPageItemHelper* helper = hostHelperOf(item ? item->getPageItem() : nullptr))
                return inVORNLogicUtils::getDocumentUIDRef(helper->getFrameUIDRef());
    if (const inVORNPageItemHelper* helper = hostHelperOf(events.getEventData()))
        return inVORNLogicUtils::getDocumentUIDRef(helper->getFrameUIDRef());
    return UIDRef();
}

void indtpVORNLogicEvent::raisePlatformEvent() {
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    // Copied before any script runs, so all handlers of this event get the same name.
    const std::u16string eventName = events.getEventName(events.getEventCode());
    // The default handler stands in only for an empty list. A named handler that is not found is
    // logged and skipped, without falling back to it.
    if (events.getHandlers().empty()) {
        selectHandlerScript(kDefaultHandler);
        if (currentScript())
            handleScriptFile(eventName);
        else
            DTP_LOG_CATEGORY(dtpLog::kFinest, dtpVORNLogicEvent::kLogCategory, "defaultHandler not found");
        return;
    }
    // A script may change the handler names: the list is read again after each one.
    for (size_t i = 0; i < events.getHandlers().size(); ++i) {
        // A copy, because the script may change the list a reference would point into. If the
        // first of two handlers appends a name, the loop runs three times.
        const std::u16string name = events.getHandlers()[i];
        selectHandlerScript(name);
        if (currentScript())
            handleScriptFile(eventName);
        else
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpVORNLogicEvent::kLogCategory, "%ls script handler not found",
                             name.c_str());
    }
}

void indtpVORNLogicEvent::selectHandlerScript(const std::u16string& name) {
    if (!fFolder) fFolder = std::make_unique<dtpScriptFolderObserver>();
    // A failed lookup clears the earlier choice, so the previous handler cannot run under the
    // wrong name.
    fCurrentScript = !name.empty() && fFolder->find(name) ? name : std::u16string();
}

dtpScriptFolderObserver::Script* indtpVORNLogicEvent::currentScript() const {
    return fFolder && !fCurrentScript.empty() ? fFolder->find(fCurrentScript) : nullptr;
}

void indtpVORNLogicEvent::handleScriptFile(const std::u16string& eventName) {
    const dtpScriptFolderObserver::Script* script = currentScript();
    // The filter holds the names of events this script does not want; setEventFilter adds to it,
    // so it silences an event and does not select one.
    if (!script || script->filter.count(eventName)) return;
    // The script may rescan the folder: nothing of the entry is used once it runs.
    const std::string path = script->path;
    // Checked at every run, since the file can change or vanish after the folder was scanned. A
    // missing file is passed over silently, a refused one is logged.
    const dtpScriptFolderObserver::FileCheck check = dtpScriptFolderObserver::checkScriptFile(path);
    if (check == dtpScriptFolderObserver::FileCheck::kMissing) return;
    if (check == dtpScriptFolderObserver::FileCheck::kRefused) {
        DTP_LOG(dtpLog::kWarning, "'%s' is not run: a handler script must be a file of this user that nobody else "
                "can change\n", path.c_str());
        return;
    }
    if (path.ends_with(".jsxbin")) {
        DTP_LOG(dtpLog::kWarning, "'%s' is not run: compiled handler scripts cannot be checked\n", path.c_str());
        return;
    }
    dtpPerformance::Item timing(dtpPerformance::kScriptCall, eventName, u"");
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpVORNLogicEvent::kLogCategory, "calling script file %s event %ls\n",
                     path.c_str(), eventName.c_str());
    InterfacePtr<IScriptRunner> scriptRunner(Utils<IScriptUtils>()->QueryScriptRunner(path));
    if (!DTP_ASSERT(scriptRunner)) return;
    RunScriptParams params;
    // Both switches are read as the run starts, so a script that changes them affects the next
    // script and not itself.
    params.showErrorAlert = fShowError;
    params.invokeDebugger = fInvokeDebug;
    // A failing handler does not fail the event; what it set stays.
    params.error = [](const std::string& why) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpVORNLogicEvent::kLogCategory, "%s\n", why.c_str());
    };
    scriptRunner->RunFile(path, params);
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpVORNLogicEvent::kLogCategory, "done script file %s\n", path.c_str());
}

// The first member tells whether the name was answered. It is false for an unknown name and also
// for pageItemID when the event's page item has no host helper.
std::pair<bool, std::u16string> indtpVORNLogicEvent::getPlatformValue(const std::u16string& name) {
    if (name == u"showError") return {true, fShowError ? u"1" : u"0"};
    if (name == u"invokeDebug") return {true, fInvokeDebug ? u"1" : u"0"};
    if (name == u"pageItemID") {
        const inVORNPageItemHelper* helper = hostHelperOf(dtpVORNLogicEvent::getInstance().getEventData());
        if (helper)
            return {true, dtpVORNStringUtils::sizeToString(helper->getFrameUIDRef().GetUID())};
    }
    return {false, {}};
}

bool indtpVORNLogicEvent::setPlatformValue(const std::u16string& name, const std::u16string& value) {
    // The switches belong to this object and outlast both script and event. Since only "0" turns
    // them off, an empty value or "false" turns them on.
    if (name == u"showError") {
        fShowError = switchValue(value);
        return true;
    }
    if (name == u"invokeDebug") {
        fInvokeDebug = switchValue(value);
        return true;
    }
    // The selection stays after a run, so a filter call between two events changes the script
    // selected last. Without a current script the filter names are refused like unknown ones.
    dtpScriptFolderObserver::Script* script = currentScript();
    if (!script || (name != u"setEventFilter" && name != u"clearEventFilter")) return false;
    if (name == u"setEventFilter")
        script->filter.insert(value);
    else
        script->filter.erase(value);
    return true;
}

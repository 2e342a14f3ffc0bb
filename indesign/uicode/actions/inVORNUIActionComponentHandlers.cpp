// The menu actions that do more than open a dialog: on the selection (writing its edited values
// back among them), on the placed elements of an object, converting content to server links, saving to the server, the placement options, and
// running a script.
#include "inVORNUIActionComponent.h"

#include "dtpVORNTreeViewUtils.h"
#include "inVORNSaveDocToDBWidgetSupport.h"

#include "CAlert.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "IDocument.h"
#include "IScriptEngine.h"
#include "IScriptManager.h"
#include "IScriptRunner.h"
#include "IScriptUtils.h"
#include "ISelectionManager.h"
#include "IinVORNLogicCmd.h"
#include "IinVORNLogicDocCmd.h"
#include "IinVORNUISuite.h"
#include "InterfacePtr.h"
#include "dtpDBUpdateModel.h"
#include "dtpLog.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIActionRules.h"
#include "inVORNUIConvertToVORNLinksDialogController.h"
#include "inVORNUIObjectTreeSelection.h"
#include "inVORNStructureViewHidden.h"
#include "inVORNUIUtils.h"
#include "inVORNUIActionsID.h"
#include "inVORNUIConvertID.h"
#include "inVORNUISelectionID.h"

#include <algorithm>
#include <array>

namespace {

// Carries out the menu actions that take more than one call. Handlers read their input from the
// context's selection, the object tree's selection, the application settings or a dialog, then
// hand it to the logic plug-in through its general command or the command of the context's
// document. The conversion to links travels differently: it goes out as an XML request inside a
// script, and its reply comes back as the script's return value. Order matters in the longer
// handlers: write-back fills the shared update model before it writes and shows it, and the
// conversion prepares the dialog's shared values before showing the dialog and reads them
// afterwards.
constexpr int32_t kSaveToServerDialog = 3240;
// The document kind a conversion works in.
constexpr int32_t kConversionDocumentKind = 1;
constexpr char16_t kConvertRequest[] = u"convertToVORNLinks";
constexpr int16_t kOK = 1;

// The selection suite of the context's selection; null without one.
InterfacePtr<IinVORNUISuite> suiteOf(IActiveContext* ac) {
    return InterfacePtr<IinVORNUISuite>(ac ? ac->GetContextSelection() : nullptr, IID_IINVORNUISUITE);
}

// The status toggle: 1 and 4 swap, 2 and 3 swap, other values stay.
int32_t toggledStatus(int32_t status) {
    // Toggling twice gives the first value back. Each swap also crosses the line that the menu
    // text draws between set (1 and 3) and not set: 1 becomes 4, and 3 becomes 2.
    switch (status) {
    case 1: return 4;
    case 2: return 3;
    case 3: return 2;
    case 4: return 1;
    default: return status;
    }
}

// The update options of an update action on the selected range.
dtpUpdateOptions selectionUpdateOptions(ActionID action, int32_t start, int32_t end) {
    // The two cell actions do not count as table content; they get the same options as a plain
    // selection update and differ from it in the target that doSelectionAction asks for.
    const bool tableContent = action == kinVORNUIUpdateTableActionID || action == kinVORNUIForceUpdateTableActionID;
    dtpUpdateOptions options(true, true, !tableContent, start, end);
    options.tryTableContent = tableContent;
    // The forced flag is the only option that separates a force action from its plain counterpart.
    options.forced = action == kinVORNUIForceUpdateSelectionActionID || action == kinVORNUIForceUpdateCellsActionID ||
                     action == kinVORNUIForceUpdateTableActionID;
    return options;
}

// The update items that lie in the selected range (a caret: that hold it); the logic plug-in
// answers every item of the frame that holds the range.
dtpFrameUpdateDataMap itemsInRange(dtpFrameUpdateDataMap updates, int32_t start, int32_t end) {
    // Ranges are half-open. For an item from 5 to 10, a caret at 5 is inside and one at 10 is
    // outside; a selection from 9 to 12 overlaps it, one from 10 to 12 does not.
    const auto outside = [start, end](const dtpFrameUpdateData::UpdateItem& item) {
        return start == end ? !(item.start <= start && start < item.end) : !(item.start < end && start < item.end);
    };
    // Both loops advance only through the iterator that erase returns or through std::next,
    // because an erased element's iterator is no longer valid. A frame left without items goes,
    // then a record left without frames, so the result holds no empty entries.
    for (auto record = updates.begin(); record != updates.end();) {
        auto& frames = record->second.frames;
        for (auto frame = frames.begin(); frame != frames.end();) {
            std::erase_if(frame->second, outside);
            frame = frame->second.empty() ? frames.erase(frame) : std::next(frame);
        }
        record = frames.empty() ? updates.erase(record) : std::next(record);
    }
    return updates;
}

// Puts the document kind back on every path but a conversion's, where the document stays a
// template of kind 1.
class DocumentKindRestore {
public:
    // The command is borrowed, not owned, so this object must be declared after the InterfacePtr
    // that holds it: locals are destroyed in reverse order, and the destructor still calls the
    // command.
    DocumentKindRestore(IinVORNLogicDocCmd* logicDocCmd, int32_t former, bool changed)
        : logicDocCmd_(logicDocCmd), former_(former), changed_(changed) {}
    ~DocumentKindRestore() {
        if (!changed_ || kept_) return;
        // The record is read afresh instead of being kept from the start, so changes made to its
        // other fields in the meantime survive the restore.
        dtpVORNDocDataHolder record = logicDocCmd_->getVORNDocData();
        record.documentKind = former_;
        logicDocCmd_->setVORNDocData(record, false);
    }
    // A copy would put the kind back a second time and would not notice a keep() called on the
    // original.
    DocumentKindRestore(const DocumentKindRestore&) = delete;
    DocumentKindRestore& operator=(const DocumentKindRestore&) = delete;
    void keep() { kept_ = true; }

private:
    IinVORNLogicDocCmd* logicDocCmd_;
    int32_t former_;
    bool changed_;
    bool kept_ = false;
};

// The report of a conversion's counts, one line per count given; empty when none was.
std::u16string conversionReport(const dtpXMLElement& reply) {
    struct Count {
        const char16_t* attribute;
        const char* key;
    };
    static constexpr std::array<Count, 3> kCounts{{
        {u"numCreatedLinks", "0xa7b00kinVORNUIC2SLCreatedLinksKey"},
        {u"numFramesNoContent", "0xa7b00kinVORNUIC2SLFramesNoContentKey"},
        {u"numUnreferencedChars", "0xa7b00kinVORNUIC2SLUnreferencedCharsKey"},
    }};
    std::u16string report;
    for (const Count& count : kCounts) {
        // A missing attribute becomes -1 and is skipped, while a count of 0 is reported. A reply
        // with numCreatedLinks 3 and numFramesNoContent 0 but no third attribute gives two lines.
        const int32_t value = reply.hasAttribute(count.attribute) ? reply.getIntAttribute(count.attribute) : -1;
        if (value < 0) continue;
        report += inVORNRecordAccess::translateStringKey(count.key) + u" " +
                  dtpVORNStringUtils::fromUTF8(std::to_string(value)) + u"\n";
    }
    return report;
}

}  // namespace

// Works out the target once, then branches by action. Opening from the object tree is handled
// first because it needs no layout selection; all other actions end here without a selection
// suite.
void inVORNUIActionComponent::doSelectionAction(IActiveContext* ac, ActionID action) {
    InterfacePtr<IinVORNUISuite> suite = suiteOf(ac);
    if (action == kinVORNUIOpenTreeObjectInClientActionID) {
        dtpVORNPageItemDataHolder selected;
        inVORNUIObjectTreeSelection::current().selectedObject(selected);
        Utils<IinVORNLogicCmd> logicCmd;
        if (DTP_ASSERT(logicCmd)) logicCmd->openInDesktopClient(selected);
        return;
    }
    if (!suite) return;
    // The flag asks the suite for a table target instead of the ordinary one. It covers the plain
    // and forced forms of both the cell and the table update.
    const bool table = action == kinVORNUIUpdateCellsActionID || action == kinVORNUIForceUpdateCellsActionID ||
                       action == kinVORNUIUpdateTableActionID || action == kinVORNUIForceUpdateTableActionID;
    UIDRef item;
    int32_t start = 0, end = 0;
    // Fills the item and range used by the open, reveal, update and write-back cases. Mark as
    // place and the status toggle go through the suite itself and ignore them.
    suite->getSelectionTarget(table, item, start, end);
    switch (action.Get()) {
    case kinVORNUIOpenSelectionInClientActionID.Get(): {
        Utils<IinVORNLogicCmd> logicCmd;
        if (!DTP_ASSERT(logicCmd)) return;
        logicCmd->openInDesktopClient(
            logicCmd->getVORNPageItemData(item, static_cast<uint32_t>(start), static_cast<uint32_t>(end)));
        break;
    }
    case kinVORNUIRevealSelectionActionID.Get(): {
        Utils<IinVORNLogicCmd> logicCmd;
        if (!DTP_ASSERT(logicCmd)) return;
        dtpVORNTreeViewUtils::showObjectByReference(
            logicCmd->getVORNPageItemData(item, static_cast<uint32_t>(start), static_cast<uint32_t>(end)));
        break;
    }
    case kinVORNUIUpdateSelectionActionID.Get():
    case kinVORNUIForceUpdateSelectionActionID.Get():
    case kinVORNUIUpdateCellsActionID.Get():
    case kinVORNUIForceUpdateCellsActionID.Get():
    case kinVORNUIUpdateTableActionID.Get():
    case kinVORNUIForceUpdateTableActionID.Get(): {
        InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand(ac));
        if (!DTP_ASSERT(logicDocCmd)) return;
        // The update goes to the command of the context's document, not to the general logic
        // command that the neighbouring cases use.
        logicDocCmd->update(selectionUpdateOptions(action, start, end), item);
        break;
    }
    case kinVORNUIWriteBackSelectionActionID.Get(): {
        Utils<IinVORNLogicCmd> logicCmd;
        if (!DTP_ASSERT(logicCmd)) return;
        // The filter has to run before the model is loaded: everything in the model is checked and
        // written below, so items elsewhere in the frame would be written back too.
        const dtpFrameUpdateDataMap updates = itemsInRange(
            logicCmd->getUpdateDataForRange(item, static_cast<uint32_t>(start), static_cast<uint32_t>(end)), start, end);
        dtpDBUpdateModel& model = dtpDBUpdateModel::getInstance();
        model.loadWriteBackData(updates);
        // Nothing placed from the server in the range, or nothing edited: nothing to write or show.
        if (model.countEntries() == 0) break;
        // Checking comes before writing because the user gets no chance to pick entries: the
        // dialog opens only once the write has been started.
        model.checkAll();
        model.writeBackObjects(dtpWorkspaceID(), false);
        inVORNUIUtils::showDialog(kinVORNUIMWRDialogView, true);
        break;
    }
    case kinVORNUIMarkAsPlaceActionID.Get(): {
        dtpVORNPageItemDataHolder selected;
        // The object comes from the tree while the place comes from the layout selection. The menu
        // rule enables this action only with exactly one tree node that names an object.
        inVORNUIObjectTreeSelection::current().selectedObject(selected);
        suite->markAsPlaceOf(selected.object);
        break;
    }
    case kinVORNUIToggleStatusActionID.Get(): {
        dtpVORNPageItemDataHolder data;
        suite->getinVORNPageItemData(data);
        // Only the status changes; the rest of the record goes back as it was read.
        data.sr = toggledStatus(data.sr);
        suite->applyinVORNPageItemData(data);
        break;
    }
    default: break;
    }
}

// Any action other than replace unplaces, so callers must pass only these two.
void inVORNUIActionComponent::changePlacedItemAction(IActiveContext* ac, ActionID action) {
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand(ac));
    if (!DTP_ASSERT(logicDocCmd)) return;
    const dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    // The path is taken as a copy before the structure view guard below is created, so the change
    // works on the selection as it was at this point.
    const std::vector<dtpVORNObjectRef> path = inVORNUIObjectTreeSelection::current().selectedPath();
    // The guard needs a name: an unnamed temporary would be destroyed on this line, before the
    // placed item is changed.
    inVORNStructureViewHidden hidden;
    if (action == kinVORNUIReplaceActionID)
        logicDocCmd->changePlacedItem(path, settings.TN, settings.GP, settings.FS);
    else
        logicDocCmd->unplaceItem(path, settings.GP);
}

std::u16string inVORNUIActionComponent::xmlActionScript(const std::u16string& request) {
    // Attribute quotes in the request would otherwise end the script's string literal early, so
    // the request is escaped before it is put between the quotes.
    return u"app.activeDocument.xmlAction(\"" + dtpVORNStringUtils::escapeForJavaScript(request) + u"\");";
}

// Switches the document to the conversion kind, lets the dialog complete the request when exactly
// one node is selected, runs the request as a script and reports the counts. Every early return
// after the switch relies on the scope objects to undo it.
void inVORNUIActionComponent::doConvertToVORNLinks(IActiveContext* ac) {
    dtpXMLElement request;
    request.setName(kConvertRequest, true);
    const std::vector<dtpTreeModel::Node> nodes = inVORNUIObjectTreeSelection::current().selectedNodes();
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand(ac));
    if (!DTP_ASSERT(logicDocCmd)) return;

    dtpVORNDocDataHolder record = logicDocCmd->getVORNDocData();
    const int32_t formerKind = record.documentKind;
    const bool kindChanged = formerKind != kConversionDocumentKind;
    // A document already of the conversion kind is not written at all, and the restore below then
    // does nothing either.
    if (kindChanged) {
        record.documentKind = kConversionDocumentKind;
        logicDocCmd->setVORNDocData(record, false);
    }
    DocumentKindRestore restore(logicDocCmd.get(), formerKind, kindChanged);

    // The target suite is released however the action ends.
    using Dialog = inVORNUIConvertToVORNLinksDialogController;
    const Dialog::TargetRelease release;
    // With no node or several, no dialog opens and the request goes out with nothing but its name.
    if (nodes.size() == 1) {
        using Node = dtpTreeModel::Node;
        const Node& node = nodes.front();
        InterfacePtr<IinVORNUISuite> suite = suiteOf(ac);
        const bool valueNode = node.kind == Node::kAttribute || node.kind == Node::kAsset || node.kind == Node::kTable;
        // Decides between the two forms of request: a value node with a layout selection that can
        // take text or graphic data converts that selection; anything else takes the object form
        // with the current version.
        const bool content = suite && valueNode &&
                             (suite->canApplyinVORNTemplateTextFrameData() || suite->canApplyinVORNTemplateGraphicFrameData());
        Dialog::prepare(content ? suite.get() : nullptr, node);
        // A reference to the dialog's shared values, so what the dialog stores while it is open is
        // seen here afterwards. It follows prepare, which sets the dialog up for this node.
        Dialog::Values& data = Dialog::values();
        if (!inVORNUIUtils::showDialogTitled(kinVORNUIConvertToVORNLinksDialogView, true,
                                             inVORNUIActionRules::convertKey(convertToTags_)) ||
            data.result == Dialog::kCancelled)
            return;
        if (content) {
            data.placeData.toXML(request);
            // Set again after toXML so that the request goes out under this name whatever name the
            // place data leaves on it.
            request.setName(kConvertRequest, false);
            if (!suite->isTextSelectionInFrame()) request.setAttribute(u"pageItemData", data.pageItemData.toString());
            UIDRef item;
            int32_t start = 0, end = 0;
            suite->getSelectionTarget(false, item, start, end);
            // Each is left out when 0.
            const std::pair<const char16_t*, int32_t> target[] = {
                {u"pageItemID", static_cast<int32_t>(item.GetUID())}, {u"start", start}, {u"end", end}};
            // A selection from 0 to 12, for example, sends an end of 12 and no start.
            for (const auto& [name, value] : target)
                if (value != 0) request.setIntAttribute(name, value);
        } else {
            // Works on a copy, so the version added here does not end up in the dialog's shared
            // values.
            dtpPlaceData place = data.placeData;
            const dtpVersionDetail& version = getUIDBFacade().getCurrentVersion();
            place.addVersionID(version.versionID);
            // Only the detail: setVersion would also drop the dialog's place items.
            place.versionDetail = version;
            place.toXML(request);
            request.setName(kConvertRequest, false);
            // The XML writer escapes the swatch's name; no colour, no attribute.
            if (!data.backgroundColour.empty()) request.setAttribute(u"bgColour", data.backgroundColour);
        }
    }

    dtpXMLElement reply;
    // The same return value carries the reply, a plain "OK" and handleScript's own failure texts;
    // the name check that follows is what tells them apart.
    reply.startTagFromString(handleScript(xmlActionScript(request.toString(dtpXMLElement::kTree))));
    // Anything but a conversion's reply (an error text of the XML action) ends the action silently.
    if (reply.name != kConvertRequest) return;
    // From here on the document stays of the conversion kind, even when there are no counts to
    // report.
    restore.keep();
    const std::u16string report = conversionReport(reply);
    if (!report.empty())
        DTP_USER_ALERT_WITH_DETAIL(inVORNUIActionRules::convertKey(convertToTags_), report, dtpLog::kInfo);
}

// Each check can end the action before the next begins, and nothing is saved until all have
// passed.
void inVORNUIActionComponent::doSaveToDoc(IActiveContext* pActiveContext) {
    if (!DTP_ASSERT(pActiveContext)) return;
    IDocument* document = pActiveContext->GetContextDocument();
    if (!DTP_ASSERT(document)) return;
    if (!inVORNUIUtils::checkForUnSavedDocument(GetUIDRef(document))) return;
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand(pActiveContext));
    if (!DTP_ASSERT(logicDocCmd)) return;
    // The question appears only when some variant is not mounted; any answer but the first button
    // stops the save.
    if (!logicDocCmd->areAllVariantsMounted() &&
        CAlert::ModalAlert(PMString("0xa7b00kinVORNUIUnmountedVariantsKey"), PMString(u"OK", false),
                           PMString(u"Cancel", false), PMString(), kOK) != kOK)
        return;
    // The dialog records what its user confirms; the save run saves only that, whatever the outcome.
    inVORNUIUtils::showDialog(kSaveToServerDialog, true);
    inVORNSaveDocToDBWidgetSupport::performDTPSave(document);
}

void inVORNUIActionComponent::togglePersitantState(IActiveContext*, ActionID action) {
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    // Refers into the local copy, so nothing takes effect until the settings are written below.
    // Any action other than the SC and GP toggles flips FS. That GP and FS exclude each other is
    // kept by the menu rules, not here.
    bool& option = action == kinVORNUIToggleSCActionID   ? settings.SC
                   : action == kinVORNUIToggleGPActionID ? settings.GP
                                                         : settings.FS;
    option = !option;
    // The command's failure is cleared from the host's error state; the setting stays as it was.
    if (!inVORNRecordAccess::setVORNAppDataHolder(settings))
        DTP_LOG(dtpLog::kError, "The placement option 0x%x could not be changed\n", action.Get());
}

std::u16string inVORNUIActionComponent::handleScript(const std::u16string& script) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNUIActionComponent", "%ls", script.c_str());
    Utils<IScriptUtils> scriptUtils;
    // Manager, engine and runner are each obtained from the one before, and a missing link ends
    // the run with a text naming it.
    InterfacePtr<IScriptManager> scriptManager(scriptUtils ? scriptUtils->QueryScriptManager(kJavaScriptMgrBoss) : nullptr);
    if (!DTP_ASSERT(scriptManager)) return u"Failed to get IScriptManager interface";
    InterfacePtr<IScriptEngine> scriptEngine(scriptManager->QueryDefaultEngine());
    if (!DTP_ASSERT(scriptEngine)) return u"Failed to get IScriptEngine interface";
    InterfacePtr<IScriptRunner> scriptRunner(scriptEngine, IID_ISCRIPTRUNNER);
    if (!DTP_ASSERT(scriptRunner)) return u"Failed to get IScriptRunner interface";
    RunScriptParams params;
    if (scriptRunner->RunScript(script, params) != kSuccess) return u"handleScript failed to run script \"" + script + u"\"";
    if (params.requestData && params.target) {
        const std::vector<ScriptReturnData> returns = params.requestData->GetReturnData(params.target);
        PMString text;
        // Only the first return value counts. One that cannot be read as text falls through to
        // "OK", while an empty text is returned as empty.
        if (!returns.empty() && returns.front().GetReturnValue().GetPMString(text) == kSuccess) return text.GetText();
    }
    return u"OK";
}

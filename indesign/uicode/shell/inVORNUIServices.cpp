// The logic plug-in's questions in the alert dialog, the selection of the questioned page item with
// the tool that suits it, and the diagnostic steps.
#include "inVORNUIServices.h"

#include "HostSession.h"
#include "IIdleTaskMgr.h"
#include "IPanelMgr.h"
#include "ISelectionSuites.h"
#include "ISelectionUtils.h"
#include "ITableFrame.h"
#include "ITextFrameRange.h"
#include "ITextModel.h"
#include "ITool.h"
#include "PlugInRegistration.h"
#include "dtpDiagnosticDisplay.h"
#include "dtpDiagnosticInfo.h"
#include "dtpLog.h"
#include "inVORNUIShellID.h"
#include "inVORNUIUtils.h"

#include <algorithm>

namespace {

// Selects the story's text from start over length characters, without the story's end, which a
// frame showing the last of its story counts but no selection holds.
void selectText(ITextSelectionSuite& suite, const UIDRef& story, int32_t start, int32_t length) {
    InterfacePtr<ITextModel> model(story, IID_ITEXTMODEL);
    const int32_t end = model ? std::min(start + length, model->TotalLength() - 1) : start + length;
    suite.SetTextSelection(story, start, end, Selection::kScrollIntoView);
}

std::optional<std::string> keyOrNone(const char* key) {
    return key && *key ? std::optional<std::string>(key) : std::nullopt;
}

// Makes the host tool of that class the active tool of the tool group; asserted under name when
// the host has no such tool.
void activateTool(IToolUtils& tools, ClassID toolClass, const char* name) {
    InterfacePtr<ITool> tool(tools.QueryTool(toolClass));
    if (!tool) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, name);
        return;
    }
    tools.SetActiveTool(tool.get(), kToolGroup);
}

}  // namespace

void activateLayoutManipulationTool() {
    Utils<IToolUtils> tools;
    if (!DTP_ASSERT(tools)) return;
    InterfacePtr<ITool> active(tools->QueryActiveTool(kToolGroup));
    if (active && active->GetToolType() == ITool::kLayoutSelection) return;
    activateTool(*tools, kSelectionToolBoss, "tool");
}

void activateTextEditor() {
    Utils<IToolUtils> tools;
    if (!DTP_ASSERT(tools)) return;
    InterfacePtr<ITool> active(tools->QueryActiveTool(kToolGroup));
    const Boss* activeBoss = active ? GetBoss(active.get()) : nullptr;
    if (activeBoss && activeBoss->GetClass() == kTextToolBoss) return;
    activateTool(*tools, kTextToolBoss, "beamTool");
}

int32_t inVORNUIServices::showAlert(const char* messageKey, const char* button1, const char* button2,
                                    const char* button3, const UIDRef& pageItem) {
    // The question is asked even when the item cannot be selected.
    selectPageItem(pageItem);
    alertTexts = {keyOrNone(messageKey), keyOrNone(button1), keyOrNone(button2), keyOrNone(button3)};
    // A dialog that cannot be made leaves the result the caller set: its default answer.
    inVORNUIUtils::showDialog(kinVORNUIAlertDialogView, true);
    alertTexts = {};
    return alertResult;
}

void inVORNUIServices::selectPageItem(const UIDRef& pageItem) {
    Utils<ISelectionUtils> selectionUtils;
    if (!DTP_ASSERT(selectionUtils)) return;
    ISelectionManager* manager = selectionUtils->GetActiveSelection();
    if (!DTP_ASSERT(manager)) return;
    manager->DeselectAll();
    // A text frame's text is selected; an item anchored in text (a table) is selected as its anchor.
    InterfacePtr<ITextFrameRange> textFrame(pageItem, IID_ITEXTFRAMERANGE);
    const bool anchored = !textFrame && static_cast<bool>(InterfacePtr<ITableFrame>(pageItem, IID_ITABLEFRAME));
    if (textFrame || anchored) {
        activateTextEditor();
        InterfacePtr<ITextSelectionSuite> textSelectionSuite(manager, IID_ITEXTSELECTIONSUITE);
        if (!DTP_ASSERT(textSelectionSuite)) return;
        if (textFrame) {
            selectText(*textSelectionSuite, textFrame->GetStory(), textFrame->GetFirstCharacter(),
                       textFrame->GetCharacterCount());
            return;
        }
        InterfacePtr<IOwnedItem> ownedItem(pageItem, IID_IOWNEDITEM);
        if (!DTP_ASSERT(ownedItem)) return;
        selectText(*textSelectionSuite, UIDRef(pageItem.GetDataBase(), ownedItem->GetStoryUID()),
                   ownedItem->GetTextIndex(), ownedItem->GetLength());
        return;
    }
    activateLayoutManipulationTool();
    InterfacePtr<ILayoutSelectionSuite> layoutSelectionSuite(manager, IID_ILAYOUTSELECTIONSUITE);
    if (!DTP_ASSERT(layoutSelectionSuite)) return;
    if (pageItem.GetDataBase())
        layoutSelectionSuite->SelectPageItems(UIDList(pageItem), Selection::kReplace, Selection::kScrollIntoView);
}

const char* inVORNUIServices::getAlertText(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(alertTexts.size())) return nullptr;
    const std::optional<std::string>& text = alertTexts[static_cast<size_t>(index)];
    return text ? text->c_str() : nullptr;
}

void inVORNUIServices::diagnosticInfo(const dtpDiagnosticInfo& step, int32_t kind) {
    dtpDiagnosticDisplay::Controller::diagnosticInfo(step, kind);
    waitForDiagnosticContinue();
}

void inVORNUIServices::diagnosticMessage(const std::u16string& message) {
    dtpDiagnosticDisplay::Controller::diagnosticMessage(message);
    waitForDiagnosticContinue();
}

void waitForDiagnosticContinue() {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IIdleTaskMgr> mgr(session, IID_IIDLETASKMGR);
    if (!DTP_ASSERT(mgr)) return;
    InterfacePtr<IPanelMgr> panelMgr = inVORNUIUtils::queryPanelMgr();
    if (!DTP_ASSERT(panelMgr)) return;
    // The plug-in's idle task yields; the wait is no body of it, so each yield runs one round of the
    // host's loop (a session without the task yields the same way).
    InterfacePtr<IPMUnknown> idleTask(session, IID_IINVORNUIIDLETASK);
    IIdleTask* task = dynamic_cast<IIdleTask*>(idleTask.get());
    const dtpDiagnosticDisplay::Model& model = dtpDiagnosticDisplay::Model::getInstance();
    while (panelMgr->IsPanelWithWidgetIDShown(kinVORNUIDiagnosticPanelWidgetID) && model.isBreakPending()) {
        if (mgr->YieldToEventLoop(task, 0) & IIdleTask::kHostStopping) {
            DTP_LOG(dtpLog::kWarning, "The host stops while a traced run is held at a break: the run goes on");
            return;
        }
    }
}

CREATE_PMINTERFACE(inVORNUIServices, kinVORNUIServicesImpl);

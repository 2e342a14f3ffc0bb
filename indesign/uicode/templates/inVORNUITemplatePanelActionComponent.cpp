// The template panel's menu actions.
#include "inVORNUITemplatePanelActionComponent.h"

#include "IActionStateList.h"
#include "IActiveContext.h"
#include "IApplication.h"
#include "IDocumentList.h"
#include "IinVORNLogicDocCmd.h"
#include "IinVORNUISuite.h"
#include "HostSession.h"
#include "ISession.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpUIChangeSubjects.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNStructureViewHidden.h"
#include "inVORNUISelectionID.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUITemplatePanelObserver.h"
#include "inVORNUIUtils.h"

namespace {

// The question setTemplateType asks before it replaces a kind that is already set.
constexpr char kChangeTypeKey[] = "0xa7b00kChangeTemplateTypeKey";

// The template type an action sets; 0 for the other actions.
int32_t typeOf(ActionID action) {
    // Both callers use the result as the condition of their last branch, so a type constant of 0
    // would make its action look like none of the four.
    if (action == kinVORNTPPublicationTemplateActionID) return dtpVORNDocDataHolder::kPublicationTemplate;
    if (action == kinVORNTPPageTemplateActionID) return dtpVORNDocDataHolder::kPageTemplate;
    if (action == kinVORNTPProductTemplateActionID) return dtpVORNDocDataHolder::kProductTemplate;
    if (action == kinVORNTPPriceTemplateActionID) return dtpVORNDocDataHolder::kPriceTemplate;
    return 0;
}

// Uses the panel observer's own test, so that the menu and the panel agree on which documents are
// templates.
bool frontIsTemplate() {
    dtpVORNDocDataHolder record;
    inVORNRecordAccess::getFrontDocDataHolder(record);
    return inVORNUITemplatePanelObserver::isTemplateType(record.documentKind);
}

}  // namespace

// Reads the record, compares, asks, writes and then notifies. A document of kind 0 gets its type
// without a question; choosing the type it already has does nothing; going from one nonzero kind
// to another asks first, and a refusal leaves the document as it was.
void inVORNUITemplatePanelActionComponent::setTemplateType(int32_t type) {
    dtpVORNDocDataHolder record;
    if (!inVORNRecordAccess::getFrontDocDataHolder(record) || record.documentKind == type) return;
    if (record.documentKind != 0 && !DTP_USER_CONFIRM(kChangeTypeKey)) return;
    record.documentKind = type;
    // The whole record is written back with only its kind changed, which keeps its other fields.
    // If the write fails, nobody is notified of a change that did not happen.
    if (!inVORNRecordAccess::setVORNDocDataHolder(inVORNRecordAccess::frontDocument(), record)) return;
    // Comes after the write because the template panel answers by reading the front document's
    // record again; notified earlier, it would still find the old type.
    DbTemplateTypeChange::instance().notify();
}

void inVORNUITemplatePanelActionComponent::toggleShowAdornments() {
    // The setting is stored before any document is looked for, so the switch also takes effect
    // when none is open.
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    settings.SAD = !settings.SAD;
    inVORNRecordAccess::setVORNAppDataHolder(settings);
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nullptr);
    InterfacePtr<IDocumentList> documents(application ? application->QueryDocumentList() : nullptr);
    if (!documents || documents->GetDocCount() == 0) return;
    // A local outside the loop, so that it lasts over all the documents and ends on every way out,
    // the early returns included.
    const inVORNStructureViewHidden structureView;
    for (int32_t i = 0; i < documents->GetDocCount(); ++i) {
        IDataBase* doc = documents->GetNthDoc(i);
        if (!doc) return dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "doc");
        InterfacePtr<IinVORNLogicDocCmd> docVORNCmd(doc, doc->GetRootUID(), IID_IINVORNLOGICDOCCMD);
        if (!docVORNCmd) return dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "docVORNCmd");
        // Passes the new setting instead of inverting each document's state, so documents that
        // differed before end up alike.
        docVORNCmd->adornPageItems(settings.SAD);
    }
}

// Condition and repeat open the same dialog; the title key and the last argument, 0 or 1, tell
// them apart. The type lookup comes last, and an action it does not know does nothing.
void inVORNUITemplatePanelActionComponent::DoAction(IActiveContext*, ActionID action, const PMPoint&, IControlView*) {
    if (action == kinVORNTPInsertConditionActionID)
        inVORNUIUtils::showDialogWithData(kinVORNUITextTagOptionsDialogView, true, "0xa7b00kinVORNTPInsertCondKey", 0);
    else if (action == kinVORNTPInsertRepeatActionID)
        inVORNUIUtils::showDialogWithData(kinVORNUITextTagOptionsDialogView, true, "0xa7b00kinVORNTPInsertRepeatKey", 1);
    else if (action == kinVORNTPShowAdornmentsActionID)
        toggleShowAdornments();
    else if (const int32_t type = typeOf(action))
        setTemplateType(type);
}

// The front document's record is read once for the whole list, since the answer is the same for
// each entry.
void inVORNUITemplatePanelActionComponent::UpdateActionStates(IActiveContext* ac, IActionStateList* list, const PMPoint&,
                                                              IControlView*) {
    dtpVORNDocDataHolder record;
    const bool readable = inVORNRecordAccess::getFrontDocDataHolder(record);
    const bool isTemplate = frontIsTemplate();
    for (int32_t n = 0; n < list->Length(); ++n) {
        const ActionID action = list->GetNthAction(n);
        // Every branch starts from disabled and only raises the state when its conditions hold.
        int16_t state = IActionStateList::kDisabled_Unselected;
        if (action == kinVORNTPInsertConditionActionID || action == kinVORNTPInsertRepeatActionID) {
            // Tagging needs both a template in front and a text selection the suite can tag.
            // Without a context there is no suite, and the action stays disabled.
            InterfacePtr<IinVORNUISuite> suite(ac ? ac->GetContextSelection() : nullptr, IID_IINVORNUISUITE);
            if (suite && suite->canTagSelectedText() && isTemplate) state = IActionStateList::kEnabledAction;
        } else if (action == kinVORNTPShowAdornmentsActionID) {
            if (isTemplate)
                state = int16_t(IActionStateList::kEnabledAction |
                                (inVORNRecordAccess::getVORNAppDataHolder().SAD ? IActionStateList::kSelectedAction : 0));
        } else if (const int32_t type = typeOf(action)) {
            // Enabled for any readable document, template or not, because these actions are what
            // turn a plain document into a template. The tick marks the type it has now.
            if (readable)
                state = int16_t(IActionStateList::kEnabledAction |
                                (record.documentKind == type ? IActionStateList::kSelectedAction : 0));
        } else {
            // Skips the write below, so an entry this component does not know keeps its state;
            // falling through would disable it.
            continue;
        }
        list->SetNthActionState(n, state);
    }
}

CREATE_PMINTERFACE(inVORNUITemplatePanelActionComponent, kinVORNUITemplatePanelActionComponentImpl);

// The save-to-server choices on the dialog's widgets and the document's façade.
#include "inVORNSaveDocToDBWidgetSupport.h"

#include "IDataBase.h"
#include "IDocument.h"
#include "IinVORNLogicDocCmd.h"
#include "IinVORNLogicDocPersistData.h"
#include "dtpLog.h"
#include "dtpTreeModel.h"
#include "dtpUIDBFacade.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIITDialogController.h"
#include "inVORNUISaveDocID.h"
#include "inVORNUIUtils.h"

#include <set>

namespace {

// The document's façade; null (asserted) when a bound document lacks it.
InterfacePtr<IinVORNLogicDocCmd> docCommand(IDocument* document) {
    // No document is an ordinary state, since it is bound late and may stay null, so it gives null
    // without an assertion. Callers must test the result; the getters below answer with an empty
    // collection.
    if (!document) return {};
    InterfacePtr<IinVORNLogicDocCmd> docVORNCmd(document, IID_IINVORNLOGICDOCCMD);
    DTP_ASSERT(docVORNCmd);
    return docVORNCmd;
}

// Shared by the whole process and not owned: it only points at a support that some dialog
// controller holds.
inVORNSaveDocToDBWidgetSupport* currentSupport = nullptr;

}  // namespace

inVORNSaveDocToDBWidgetSupport::inVORNSaveDocToDBWidgetSupport(inVORNDropDownListWidget& choices,
                                                               inVORNStructureTreeWidget& tree)
    : choices_(choices), tree_(tree) {
    if (!currentSupport) currentSupport = this;
}

inVORNSaveDocToDBWidgetSupport::~inVORNSaveDocToDBWidgetSupport() {
    // Only the current support clears the pointer. If A was current and B has called makeCurrent
    // since, destroying A leaves B in place.
    if (currentSupport == this) currentSupport = nullptr;
}

inVORNSaveDocToDBWidgetSupport* inVORNSaveDocToDBWidgetSupport::current() { return currentSupport; }

void inVORNSaveDocToDBWidgetSupport::makeCurrent() { currentSupport = this; }

bool inVORNSaveDocToDBWidgetSupport::performDTPSave(IDocument* document) {
    if (!document) return false;
    SaveSettings& settings = saveSettings();
    if (!settings.requested) return true;
    // The settings are consumed by this run whatever its outcome: a later run without a newly
    // confirmed dialog saves nothing.
    settings.requested = false;
    InterfacePtr<IinVORNLogicDocCmd> docVORNCmd(document, IID_IINVORNLOGICDOCCMD);
    if (!DTP_ASSERT(docVORNCmd)) return false;
    // The confirmed record goes into the document first, so the search for invalid transformations
    // and the save both run on a document that already holds it.
    docVORNCmd->setVORNDocData(settings.documentData, false);
    const int32_t kind = settings.documentData.documentKind;
    // Only these four template kinds are searched for invalid transformations; other documents go
    // straight to the save.
    if (kind == kProductTemplate || kind == kPageTemplate || kind == kPublicationTemplate || kind == kPriceTemplate) {
        std::set<dtpAttribID> invalid;
        docVORNCmd->getInvalidTransformations(invalid);
        if (!invalid.empty()) {
            IDataBase* database = ::GetDataBase(document);
            // Noted before the dialog opens, to tell changes made during it from changes that were
            // already pending.
            const bool modifiedBefore = database && database->IsModified();
            inVORNUIITDialogController::loadInvalidTransformations(invalid);
            inVORNUIUtils::showDialog(kinVORNUIITDialogView, true);
            // A document that was unmodified before the dialog and is modified after it is saved
            // here. One that already had pending changes is not saved by this step.
            if (!modifiedBefore && database && database->IsModified()) inVORNUIUtils::saveDocument(GetUIDRef(document));
        }
    }
    return docVORNCmd->saveDocToDB(settings.dataChoice, settings.target, getUIDBFacade().getCurrentVersion().context,
                                   settings.closeAfterSave, settings.pagePlanStates);
}

const dtpVORNDocDataHolder& inVORNSaveDocToDBWidgetSupport::getVORNDocDataHolder() {
    // The method returns a reference, so its empty answer needs an object that outlives the call.
    // It serves for no document, no interface and no stored record alike.
    static const dtpVORNDocDataHolder empty;
    if (!document_) return empty;
    InterfacePtr<IinVORNLogicDocPersistData> logicDocData(document_, IID_IINVORNLOGICDOCPERSISTDATA);
    if (!DTP_ASSERT(logicDocData)) return empty;
    const dtpVORNDocDataHolder* record = logicDocData->get();
    return record ? *record : empty;
}

dtpSaveDocToDBWidgetSupport::PageItemData inVORNSaveDocToDBWidgetSupport::getPageItemDataHolders() {
    InterfacePtr<IinVORNLogicDocCmd> docVORNCmd = docCommand(document_);
    return docVORNCmd ? docVORNCmd->getPageItemDataHolders() : PageItemData();
}

dtpSaveDocToDBWidgetSupport::PagePlans inVORNSaveDocToDBWidgetSupport::getPageToPlanMap() {
    InterfacePtr<IinVORNLogicDocCmd> docVORNCmd = docCommand(document_);
    return docVORNCmd ? docVORNCmd->getPageToPlanMap() : PagePlans();
}

dtpSaveDocToDBWidgetSupport::LayerVersions inVORNSaveDocToDBWidgetSupport::getLayerVersionUsage() {
    InterfacePtr<IinVORNLogicDocCmd> docVORNCmd = docCommand(document_);
    return docVORNCmd ? docVORNCmd->getLayerVersionUsage() : LayerVersions();
}

void inVORNSaveDocToDBWidgetSupport::getTemplateSizes(dtpVORNDocDataHolder& record) {
    // Unlike the getters above, this expects a bound document and asserts without one. The record
    // is then left as the caller passed it.
    if (!DTP_ASSERT(document_)) return;
    if (InterfacePtr<IinVORNLogicDocCmd> docVORNCmd = docCommand(document_)) docVORNCmd->getTemplateSizes(record);
}

int32_t inVORNSaveDocToDBWidgetSupport::addDataChoiceEntry(int32_t choice) {
    // Taken before the string is added, so it is the new entry's index: with two entries present,
    // the new one gets 2.
    const int32_t index = choices_.getLength();
    if (const char* key = entryKey(choice)) choices_.addString(inVORNRecordAccess::translateStringKey(key));
    return index;
}

bool inVORNSaveDocToDBWidgetSupport::isDataChoiceApplicable(int32_t choice) const {
    // For a restricted product this answer is final, and the base class's own rules are not asked.
    if (inVORNUIUtils::isRestrictedProduct()) return choice == kPageData;
    return dtpSaveDocToDBWidgetSupport::isDataChoiceApplicable(choice);
}

int32_t inVORNSaveDocToDBWidgetSupport::getDataChoice() const {
    return choices_.isActive() ? getDataChoiceAt(choices_.getSelection()) : kNoDataChoice;
}

void inVORNSaveDocToDBWidgetSupport::refreshPagePlanState() {
    std::vector<dtpPagePlanState>& states = pagePlanStates();
    // A reference to the support's own list. It is cleared before the checks, so an early return
    // leaves it empty instead of holding the states of an earlier selection.
    states.clear();
    if (!DTP_ASSERT(document_)) return;
    const dtpIntPath path = getSelectedPath();
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    // getSelectedPath answers the root path for no node and for several, so one test covers both.
    // isValid then guards getNode against a path that the model does not have.
    if (path.isRoot() || !model.isValid(path)) return;  // no single node selected
    if (InterfacePtr<IinVORNLogicDocCmd> docVORNCmd = docCommand(document_))
        states = docVORNCmd->refreshPagePlanState(model.getNode(path).objectRef);
}

dtpIntPath inVORNSaveDocToDBWidgetSupport::getSelectedPath() const {
    std::vector<dtpIntPath> selected;
    tree_.getSelectedNodes(selected);
    // One selected node gives its path; none or two or more give the default path, which callers
    // recognise with isRoot.
    return selected.size() == 1 ? selected.front() : dtpIntPath();
}

// The source/target variant dialog's observer.
#include "inVORNUIVariantSourceTargetDialogObserver.h"

#include "IControlView.h"
#include "ISubject.h"
#include "IinVORNLogicDocCmd.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVariantHierarchyModel.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIVariantsID.h"
#include "inVORNUIUtils.h"
#include "inVORNUIVariantDialogSupport.h"
#include "inVORNUIVariantSourceTargetDialogController.h"

#include <algorithm>

namespace {

// Clears the ticks of nodes the current variant no longer lets the user change: a source cannot
// be its own target, nor a variant of the other level.
void clearDisallowedTicks(dtpVariantHierarchyModel& model) {
    // Walks the two levels of the tree, where a path {top, child} names a variant below a top
    // node. Only ticked nodes are touched, and the current variant must already be set because
    // isSelectable judges by it.
    for (int32_t top = 0; top < model.getNumChildren({}); ++top) {
        for (int32_t child = 0; child < model.getNumChildren({top}); ++child)
            if (model.getNode({top, child})->fChecked && !model.isSelectable({top, child}))
                model.setChecked({top, child}, false);
        if (model.getNode({top})->fChecked && !model.isSelectable({top})) model.setChecked({top}, false);
    }
}

}  // namespace

void inVORNUIVariantSourceTargetDialogObserver::AutoAttach() {
    ObserverIPanelControlDataAdaptor dialog(this);
    // Observing the drop-down is what brings its changes to Update; the tree is only activated, so
    // that sourceChosen can rebuild it.
    sources_.attachDefaultObserver(dialog);
    tree_.activate(dialog);
    CDialogObserver::AutoAttach();
}

void inVORNUIVariantSourceTargetDialogObserver::AutoDetach() {
    ObserverIPanelControlDataAdaptor dialog(this);
    // Undoes AutoAttach step by step, before the base class detaches.
    sources_.detachDefaultObserver(dialog);
    tree_.deactivate();
    CDialogObserver::AutoDetach();
}

void inVORNUIVariantSourceTargetDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol,
                                                       void* changedBy) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    // The selection test keeps a drop-down without a chosen line from reaching sourceChosen, where
    // a negative index would turn into a huge size_t. Every change still goes on to the base
    // class.
    if (controlView && controlView->GetWidgetID() == kinVORNVariantSourceWidgetID && sources_.getSelection() >= 0)
        sourceChosen();
    CDialogObserver::Update(theChange, subject, protocol, changedBy);
}

void inVORNUIVariantSourceTargetDialogObserver::sourceChosen() {
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand());
    if (!DTP_ASSERT(logicDocCmd)) return;
    dtpVariantHierarchyModel& model = dtpVariantHierarchyModel::getInstance();
    const dtpObjectDetail plannedPage = inVORNUIVariantDialogSupport::plannedPage();
    // Gives the same list in the same order as the one that filled the drop-down, as long as the
    // tree's mounted marks are unchanged, so the selected line can serve as an index into it.
    const std::vector<dtpVariantInfo> offered =
        inVORNUIVariantSourceTargetDialogController::sourceVariants(plannedPage);
    const size_t index = static_cast<size_t>(sources_.getSelection());
    // The line names a variant of the plan; the document's source/target list has its own order,
    // so the variant is looked up there by its version ID.
    const std::vector<dtpVariantInfo> sourceTargets = logicDocCmd->getVariantSourceTargets(plannedPage);
    // An index past the end gives an empty ID instead of reading outside the list.
    const std::u16string chosenID = index < offered.size() ? offered[index].versionObjectID : std::u16string();
    const auto found = std::find_if(sourceTargets.begin(), sourceTargets.end(),
                                    [&](const dtpVariantInfo& v) { return v.versionObjectID == chosenID; });
    if (found != sourceTargets.end()) {
        // The order matters: the ticks are judged against the new source, so it has to be current
        // first.
        model.setCurrentVariant(*found);
        clearDisallowedTicks(model);
    } else {
        DTP_LOG(dtpLog::kWarning, "The source variant %ls is not among the document's sources; %ls stays current\n",
                chosenID.c_str(), model.getCurrentVariant().versionObjectID.c_str());
    }
    // Follows the model rather than the drop-down, so when the lookup failed the tree still
    // matches the source that stayed current.
    if (model.getCurrentVariant().isDefault)
        tree_.changeRoot(true);
    else
        tree_.fullyExpandTree();
    // Comes last because clearing ticks may have removed the only one left, and OK must then be
    // disabled.
    inVORNUIVariantDialogSupport::enableOK(!model.getCheckedVariants().empty());
}

CREATE_PMINTERFACE(inVORNUIVariantSourceTargetDialogObserver, kinVORNUIVariantSourceTargetDialogObserverImpl);

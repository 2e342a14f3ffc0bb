// The layer version dialog's row observer.
#include "inVORNUILVUTreeViewNodeObserver.h"

#include "IControlView.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "UIIDs.h"
#include "dtpLayerVersionController.h"
#include "dtpLog.h"
#include "dtpUILayerVersionController.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUILVUDialogController.h"
#include "inVORNUIUpkeepWidgets.h"
#include "inVORNUIUpkeepID.h"

using LVC = dtpLayerVersionController;

namespace {

// Pairs each widget of the row that the user can change with the interface whose changes are
// observed. Update has a branch for each of them; a new entry needs one too, or its messages end
// in the final return there.
constexpr inVORNUIUpkeepWidgets::ObservedWidget kRowWidgets[] = {{kinVORNLVURowNewVersionWidgetID, IID_ISTRINGLISTCONTROLDATA},
                                     {kinVORNLVURowApplyWidgetID, IID_ITRISTATECONTROLDATA},
                                     {kinVORNLVURowClearOverrideWidgetID, IID_ITRISTATECONTROLDATA}};

}  // namespace

void inVORNUILVUTreeViewNodeObserver::attachWidgets(bool attach) {
    inVORNUIUpkeepWidgets::attachObserver(TreeViewNodeObserverIPanelControlDataAdaptor(this), kRowWidgets, attach);
}

// Besides attaching, brings the row in line with the table. A negative index means there is no row
// to show and is tested before the cast; an index beyond the table is turned away by
// showLayerChoice.
void inVORNUILVUTreeViewNodeObserver::AutoAttach() {
    attachWidgets(true);
    InterfacePtr<IControlView> row(this, IID_ICONTROLVIEW);
    const int32_t layer = inVORNUIUpkeepWidgets::rowIndex(this);
    if (row && layer >= 0) inVORNUILVUDialogController::showLayerChoice(row.get(), static_cast<size_t>(layer));
}

void inVORNUILVUTreeViewNodeObserver::AutoDetach() { attachWidgets(false); }

// Each change is first written into the table and the row is then painted from the table, so the
// screen does not keep a choice the table did not accept. Only this row is repainted.
void inVORNUILVUTreeViewNodeObserver::Update(ClassID change, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    const int32_t index = inVORNUIUpkeepWidgets::rowIndex(this);
    if (index < 0 || !LVC::isValidIndex(static_cast<size_t>(index))) return;
    const size_t layer = static_cast<size_t>(index);
    const WidgetID changed = controlView->GetWidgetID();
    if (changed == kinVORNLVURowNewVersionWidgetID && change == kPopupChangeStateMessage) {
        const int32_t selected = inVORNDropDownListWidget::selectionOf(controlView.get());
        const std::vector<std::u16string> names = LVC::getSelectableVersionNames();
        // Turns the position back into a name, which works because the drop-down was filled from
        // the same list in the same order. With three names, positions 0 to 2 find one, while -1
        // and 3 fail the range test.
        const std::u16string name =
            selected >= 0 && selected < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(selected)] : u"";
        LVC::setAppliedVersion(layer, name, dtpUILayerVersionController::getInstance());
    } else if (changed == kinVORNLVURowApplyWidgetID) {
        // Any message other than kTrueStateMessage counts as unticked, here and for the override
        // box below.
        LVC::setApply(layer, change == kTrueStateMessage);
    } else if (changed == kinVORNLVURowClearOverrideWidgetID) {
        LVC::setClearContextOverride(layer, change == kTrueStateMessage);
    } else {
        // Reached also by messages of the version drop-down that are not a changed selection; the
        // row is then not repainted.
        return;
    }
    // The row shows what the table made of the change (a refused one is undone on screen).
    InterfacePtr<IControlView> row(this, IID_ICONTROLVIEW);
    if (DTP_ASSERT(row)) inVORNUILVUDialogController::showLayerChoice(row.get(), layer);
}

CREATE_PMINTERFACE(inVORNUILVUTreeViewNodeObserver, kinVORNUILVUTreeViewNodeObserverImpl);

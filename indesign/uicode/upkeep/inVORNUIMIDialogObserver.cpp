// The unlock and remount dialog's observer.
#include "inVORNUIMIDialogObserver.h"

#include "HostSession.h"
#include "IControlView.h"
#include "ISelectionManager.h"
#include "ISelectionSuites.h"
#include "ISelectionUtils.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "UIDRef.h"
#include "UIIDs.h"
#include "dtpLog.h"
#include "dtpMountedItemList.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIUpkeepWidgets.h"
#include "inVORNUIServices.h"
#include "inVORNUIUpkeepID.h"

// Turns the selection in the list of mounted items into the rows OK acts on, and mirrors a single
// selected row in the layout. OK starts disabled and then follows the selection messages of the
// tree. Each such message stores the rows in the shared dtpMountedItemList, where the dialog
// controller finds them, and passes either one row's items or an empty set to selectInLayout.
// Messages of other widgets go to the base class.
void inVORNUIMIDialogObserver::AutoAttach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNTreeViewWidget list(kinVORNMIListWidgetID);
    list.attachObserver(adaptor, IID_ITREEVIEWCONTROLLER);
    inVORNWidget ok(kOKButtonWidgetID);
    ok.activate(adaptor);
    ok.disable();
    CDialogObserver::AutoAttach();
}

void inVORNUIMIDialogObserver::AutoDetach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNTreeViewWidget list(kinVORNMIListWidgetID);
    list.detachObserver(adaptor, IID_ITREEVIEWCONTROLLER);
    CDialogObserver::AutoDetach();
}

void inVORNUIMIDialogObserver::Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    if (controlView->GetWidgetID() != kinVORNMIListWidgetID)
        return CDialogObserver::Update(change, subject, protocol, changedBy);
    if (change != kTreeSelectionChangedMessage) return;
    ObserverIPanelControlDataAdaptor adaptor(this);
    const std::vector<int32_t> rows = inVORNUIUpkeepWidgets::selectedRows(adaptor, kinVORNMIListWidgetID);
    inVORNWidget ok(kOKButtonWidgetID);
    ok.activate(adaptor);
    ok.setEnabled(!rows.empty());
    dtpMountedItemList& items = dtpMountedItemList::getInstance();
    // Stored also when no row is selected, so that an earlier choice does not stay behind in the
    // shared list.
    items.choose(rows);
    // Only a single row is shown in the layout; none or two and more select nothing there.
    const dtpMountedItemList::Entry* entry = rows.size() == 1 ? items.entry(rows.front()) : nullptr;
    // Rows {4} pass the items of row 4; rows {1, 4}, no rows, or a row without an entry pass an
    // empty set, which clears the selection.
    selectInLayout(entry ? entry->items : std::set<dtpPageItemIDData>());
}

void inVORNUIMIDialogObserver::selectInLayout(const std::set<dtpPageItemIDData>& items) {
    Utils<ISelectionUtils> selectionUtils;
    if (!DTP_ASSERT(selectionUtils)) return;
    ISelectionManager* manager = selectionUtils->GetActiveSelection();
    if (!DTP_ASSERT(manager)) return;
    // Done before the test for an empty set, so that the items of a previously selected row do not
    // remain selected.
    manager->DeselectAll();
    activateLayoutManipulationTool();
    InterfacePtr<ILayoutSelectionSuite> layoutSelectionSuite(manager, IID_ILAYOUTSELECTIONSUITE);
    if (!DTP_ASSERT(layoutSelectionSuite) || items.empty()) return;
    // A UIDList belongs to one database, taken here from the first item, so all items have to lie
    // in the same document. This only sets the database; the loop appends the first item too.
    UIDList list(toUIDRef(*items.begin()).GetDataBase());
    for (const dtpPageItemIDData& item : items) list.Append(toUIDRef(item).GetUID());
    layoutSelectionSuite->SelectPageItems(list, Selection::kReplace, Selection::kScrollIntoView);
}

CREATE_PMINTERFACE(inVORNUIMIDialogObserver, kinVORNUIMIDialogObserverImpl);

// The observer of a panel's asset options widget.
#include "inVORNAssetOptionsObserver.h"

#include "IControlView.h"
#include "IDropDownListController.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "ITextControlData.h"
#include "IinVORNAssetOptions.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "UIIDs.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"
#include "inVORNUIID.h"

#include <iterator>

namespace {

// Links a drop-down and its value fields to the size option and the single size value stored on
// the same widget. Attaching first registers with the children and then shows what is stored;
// later changes flow the other way, from the child into the store. Everything rests on the order
// of the children: the drop-down is child 0 and the field of entry n is child n + 1.
constexpr int32_t kDropDownChild = 0;

// Attaching, testing and detaching must name the same protocol for a child, so all of them ask
// here.
PMIID protocolOfChild(int32_t index) { return index == kDropDownChild ? IID_ISTRINGLISTCONTROLDATA : IID_ITEXTCONTROLDATA; }

}  // namespace

// Code 5 is found at entry 2; code 2 is in no entry and gives kUnknownOptionEntry.
int32_t inVORNAssetOptionsObserver::entryOfOption(int32_t option) {
    for (int32_t entry = 0; entry < static_cast<int32_t>(std::size(kOptionOfEntry)); ++entry)
        if (kOptionOfEntry[entry] == option) return entry;
    return kUnknownOptionEntry;
}

IPanelControlData* inVORNAssetOptionsObserver::queryPanelControlData() const {
    InterfacePtr<IPanelControlData> pcd(this, IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(pcd)) return nullptr;
    // forget() passes the reference on to the caller, who has to hold it in an InterfacePtr so
    // that it is released.
    return pcd.forget();
}

void inVORNAssetOptionsObserver::attachChildren(bool attach) {
    InterfacePtr<IPanelControlData> pcd(queryPanelControlData());
    if (!pcd) return;
    for (int32_t index = 0; index < pcd->Length(); ++index) {
        InterfacePtr<ISubject> subject(pcd->GetWidget(index), IID_ISUBJECT);
        if (!DTP_ASSERT(subject)) continue;
        // The IsAttached tests make a repeated attach or detach harmless: no child is registered
        // twice or removed when it is not registered.
        if (attach && !subject->IsAttached(this, protocolOfChild(index)))
            subject->AttachObserver(ISubject::kRegularAttachment, this, protocolOfChild(index));
        else if (!attach && subject->IsAttached(this, protocolOfChild(index)))
            subject->DetachObserver(ISubject::kRegularAttachment, this, protocolOfChild(index));
    }
}

void inVORNAssetOptionsObserver::AutoAttach() {
    attachChildren(true);
    InterfacePtr<IinVORNAssetOptions> assetOptions(this, IID_IINVORNASSETOPTIONS);
    if (!DTP_ASSERT(assetOptions)) return;
    InterfacePtr<IPanelControlData> pcd(queryPanelControlData());
    if (!pcd) return;
    InterfacePtr<IDropDownListController> ddlc(pcd->GetWidget(kDropDownChild), IID_IDROPDOWNLISTCONTROLLER);
    if (!DTP_ASSERT(ddlc)) return;
    // The entry that gave the stored code; a code no entry gives shows the original size.
    const int32_t entry = entryOfOption(assetOptions->getAssetSizeOption());
    // The children are already attached at this point, so the selection is made without a
    // notification; otherwise it would come back through Update as if the user had chosen.
    ddlc->Select(entry, true, false);
    // A stored code of 5 selects entry 2 and shows child 3.
    showWidget(entry + 1);
    setWidgetValue(entry + 1, assetOptions->getAssetSizeValue());
}

void inVORNAssetOptionsObserver::AutoDetach() { attachChildren(false); }

void inVORNAssetOptionsObserver::Update(ClassID change, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> view(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(view)) return;
    InterfacePtr<IPanelControlData> pcd(queryPanelControlData());
    if (!pcd) return;
    InterfacePtr<IinVORNAssetOptions> assetOptions(this, IID_IINVORNASSETOPTIONS);
    if (!DTP_ASSERT(assetOptions)) return;
    // The child's index decides the meaning of the change: 0 is a choice of option, anything above
    // it a typed value.
    const int32_t index = pcd->GetIndex(view.get());
    if (index == kDropDownChild && change == kPopupChangeStateMessage) {
        InterfacePtr<IDropDownListController> ddlc(view, IID_IDROPDOWNLISTCONTROLLER);
        if (!DTP_ASSERT(ddlc)) return;
        const int32_t entry = ddlc->GetSelected();
        // With nothing selected, an entry of -1 shows child 0, which hides all value fields; the
        // range test below then keeps the stored option.
        showWidget(entry + 1);
        if (entry >= 0 && entry < static_cast<int32_t>(std::size(kOptionOfEntry)))
            assetOptions->setAssetSizeOption(kOptionOfEntry[entry]);
    } else if (index > kDropDownChild && index < pcd->Length() && change == kTextChangeStateMessage) {
        InterfacePtr<ITextControlData> tv(view, IID_ITEXTCONTROLDATA);
        if (!DTP_ASSERT(tv)) return;
        double value = 0.0;
        // The value is stored only if the text reads as a number, and whichever field it was typed
        // in, it goes to the same stored value.
        if (dtpVORNStringUtils::readNumber(tv->GetString().GetText(), value)) {
            assetOptions->setAssetSizeValue(value);
            return;
        }
        // Text that is no number changes nothing: the field shows the stored value again.
        DTP_LOG(dtpLog::kWarning, "The asset size \"%ls\" is no number; it stays %g\n",
                tv->GetString().GetText().c_str(), assetOptions->getAssetSizeValue());
        // The text is put back without a notification, so this does not call Update again.
        setWidgetValue(index, assetOptions->getAssetSizeValue());
    }
}

void inVORNAssetOptionsObserver::showWidget(int32_t k) const {
    InterfacePtr<IPanelControlData> pcd(queryPanelControlData());
    if (!pcd) return;
    // The loop starts after the drop-down, which therefore stays visible whatever k is.
    for (int32_t index = kDropDownChild + 1; index < pcd->Length(); ++index)
        if (IControlView* field = pcd->GetWidget(index)) field->Show(index == k);
}

void inVORNAssetOptionsObserver::setWidgetValue(int32_t k, double value) const {
    InterfacePtr<IPanelControlData> pcd(queryPanelControlData());
    // A panel with fewer fields than the drop-down has entries is tolerated: a missing child is
    // passed over.
    if (!pcd || k < 0 || k >= pcd->Length()) return;
    InterfacePtr<ITextControlData> tv(pcd->GetWidget(k), IID_ITEXTCONTROLDATA);
    if (!DTP_ASSERT(tv)) return;
    tv->SetString(PMString(dtpVORNStringUtils::doubleToString(value)), true, false);
}

CREATE_PMINTERFACE(inVORNAssetOptionsObserver, kinVORNAssetOptionsObserverImpl);

// The user-interface plug-in's responder boss: the service provider that subscribes it to the
// document signals, the responder that attaches the document observer and checks the front
// document's layer versions, and the observer that keeps the placed items' adornment in step.
#include "CObserver.h"
#include "CPMUnknown.h"
#include "DocumentIDs.h"
#include "HostSession.h"
#include "ICommand.h"
#include "IDocument.h"
#include "IIntData.h"
#include "IK2ServiceProvider.h"
#include "ILayoutUIUtils.h"
#include "IResponder.h"
#include "ISubject.h"
#include "IinVORNLogicCmd.h"
#include "IinVORNLogicDocCmd.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpUILayerVersionController.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIShellID.h"

namespace {

// The item states of the item-state command after which the adornment is brought in step.
constexpr int32_t kItemsPlacedState = 2, kItemsChangedState = 3;

class inVORNUIServiceProvider : public CPMUnknown<IK2ServiceProvider> {
public:
    explicit inVORNUIServiceProvider(Boss* boss) : CPMUnknown<IK2ServiceProvider>(boss) {}
    void GetName(PMString* name) override {
        if (name) *name = PMString("inVORNUI Responder Service");
    }
    ServiceID GetServiceID() override { return ServiceID(0); }
    bool IsDefaultServiceProvider() override { return false; }
    bool GetInstantiationPolicy() override { return false; }
    bool HasMultipleIDs() const override { return true; }
    void GetServiceIDs(std::vector<ServiceID>& serviceIDs) override {
        serviceIDs = {kAfterNewDocSignalResponderService, kAfterOpenDocSignalResponderService,
                      kBeforeCloseDocSignalResponderService, kAfterFrontDocSignalResponderService};
    }
};
CREATE_PMINTERFACE(inVORNUIServiceProvider, kinVORNUIServiceProviderImpl);

class inVORNUIResponder : public CPMUnknown<IResponder> {
public:
    explicit inVORNUIResponder(Boss* boss) : CPMUnknown<IResponder>(boss) {}

    void Respond(ISignalMgr* signalMgr) override {
        if (!signalMgr) return;
        const ServiceID service = signalMgr->GetServiceID();
        if (service == kAfterNewDocSignalResponderService || service == kAfterOpenDocSignalResponderService)
            observeDocument(signalMgr, true);
        else if (service == kBeforeCloseDocSignalResponderService)
            observeDocument(signalMgr, false);
        else if (service == kAfterFrontDocSignalResponderService)
            frontDocumentChanged();
    }

private:
    // Attaches the boss's observer to the signal's document (once, however many signals say the
    // document came), or detaches it.
    void observeDocument(ISignalMgr* signalMgr, bool attach) {
        InterfacePtr<IDocumentSignalData> docData(
            static_cast<IDocumentSignalData*>(signalMgr->QuerySignalData(IID_IDOCUMENTSIGNALDATA)));
        if (!DTP_ASSERT(docData)) return;
        InterfacePtr<IDocument> doc(docData->GetDocument(), IID_IDOCUMENT);
        if (!DTP_ASSERT(doc)) return;
        InterfacePtr<IObserver> observer(this, IID_IOBSERVER);
        if (!DTP_ASSERT(observer)) return;
        InterfacePtr<ISubject> subject(doc.get(), IID_ISUBJECT);
        if (!DTP_ASSERT(subject)) return;
        if (!attach)
            subject->DetachObserver(observer.get(), IID_IITEMSTATE_DOCUMENT);
        else if (!subject->IsAttached(observer.get(), IID_IITEMSTATE_DOCUMENT))
            subject->AttachObserver(observer.get(), IID_IITEMSTATE_DOCUMENT);
    }

    // The layer check first (it needs no document), then the adornment of the front document's
    // placed items as the setting says.
    static void frontDocumentChanged() {
        const dtpVORNAppDataHolder& settings = inVORNRecordAccess::getVORNAppDataHolder();
        if (settings.ASVU) dtpUILayerVersionController::getInstance().checkLayerVersions(true);
        Utils<ILayoutUIUtils> layout;
        IDocument* doc = layout ? layout->GetFrontDocument() : nullptr;
        if (!DTP_ASSERT(doc)) return;
        InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(doc, IID_IINVORNLOGICDOCCMD);
        if (!DTP_ASSERT(logicDocCmd)) return;
        logicDocCmd->adornPageItems(inVORNRecordAccess::getVORNAppDataHolder().SAD);
    }
};
CREATE_PMINTERFACE(inVORNUIResponder, kinVORNUIResponderImpl);

class inVORNUIObserver : public CObserver {
public:
    explicit inVORNUIObserver(Boss* boss) : CObserver(boss) {}

    void Update(ClassID change, ISubject*, PMIID, void* changedBy) override {
        if (change != kItemStateChangedMessage || !changedBy) return;
        auto* command = static_cast<ICommand*>(changedBy);
        Boss* originator = ::GetBoss(command);
        if (!originator || originator->GetClass() != kItemStateCmdBoss) return;
        InterfacePtr<IIntData> cmdData(command, IID_IITEMSTATECMDDATA);
        if (!DTP_ASSERT(cmdData)) return;
        const int32_t state = cmdData->GetInt();
        if (state != kItemsPlacedState && state != kItemsChangedState) return;
        Utils<IinVORNLogicCmd> logicCmd;
        if (!DTP_ASSERT(logicCmd)) return;
        logicCmd->adornPageItems(command->GetItemList(), inVORNRecordAccess::getVORNAppDataHolder().SAD);
    }
};
CREATE_PMINTERFACE(inVORNUIObserver, kinVORNUIObserverImpl);

}  // namespace

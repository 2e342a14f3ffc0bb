// The alert dialog's observer: the button pressed becomes the question's answer (1 to 3); the
// second and third buttons close the dialog themselves, OK through the host's handling.
#include "HostSession.h"
#include "IBooleanControlData.h"
#include "IControlView.h"
#include "ISubject.h"
#include "IinVORNUIServices.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNButtonWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUICloseableDialogObserver.h"
#include "inVORNUIShellID.h"

#include <array>

namespace {

// The three buttons are attached and detached together with whatever the base class observes. A
// press is first recorded as the answer in the shared services and then passed on to the base
// class.
class inVORNUIAlertDialogObserver : public inVORNUICloseableDialogObserver {
public:
    // The order is the answer order: index 0 is OK and answers 1, index 2 is the third button and
    // answers 3.
    explicit inVORNUIAlertDialogObserver(Boss* boss)
        : inVORNUICloseableDialogObserver(boss),
          buttons{inVORNButtonWidget(kOKButtonWidgetID), inVORNButtonWidget(kinVORNUIAlertButton2WidgetID),
                  inVORNButtonWidget(kinVORNUIAlertButton3WidgetID)} {}

    void AutoAttach() override {
        ObserverIPanelControlDataAdaptor adaptor(this);
        for (inVORNButtonWidget& button : buttons) button.attachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
        inVORNUICloseableDialogObserver::AutoAttach();
    }
    void AutoDetach() override {
        ObserverIPanelControlDataAdaptor adaptor(this);
        for (inVORNButtonWidget& button : buttons) button.detachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
        inVORNUICloseableDialogObserver::AutoDetach();
    }

    // Messages from widgets other than the three buttons match nothing in the loop and simply go
    // on to the base class.
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override {
        InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
        if (DTP_ASSERT(controlView)) {
            const WidgetID pressed = controlView->GetWidgetID();
            for (int32_t i = 0; i < 3; ++i)
                if (pressed == buttons[static_cast<size_t>(i)].getWidgetID()) buttonPressed(change, i + 1);
        }
        // The base class gets every message, also when the subject has no control view, and only
        // after the answer was stored, so handling of OK there finds the result already set.
        inVORNUICloseableDialogObserver::Update(change, subject, protocol, changedBy);
    }

private:
    void buttonPressed(ClassID change, int32_t button) {
        // Only the change to the pressed state counts; other messages from the same button must
        // not set an answer.
        if (change != kTrueStateMessage) return;
        InterfacePtr<IinVORNUIServices> uiService(GetUtilsBoss(), IID_IINVORNUISERVICES);
        if (!DTP_ASSERT(uiService)) return;
        // The answer is stored before the dialog closes, so that it is there for whoever reads it
        // once the dialog is gone. Without the services nothing is stored and this method does not
        // close the dialog.
        uiService->setAlertResult(button);
        if (button > 1) CloseDialog(false);
    }

    std::array<inVORNButtonWidget, 3> buttons;
};
CREATE_PMINTERFACE(inVORNUIAlertDialogObserver, kinVORNUIAlertDialogObserverImpl);

}  // namespace

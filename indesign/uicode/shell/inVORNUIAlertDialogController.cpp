// The alert dialog's controller: shows the question's message and labels a button per answer key,
// hiding the buttons without one.
#include "CDialogController.h"
#include "HostSession.h"
#include "IinVORNUIServices.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNTextWidget.h"
#include "inVORNUIShellID.h"

namespace {

// Text 0 of the services is the message and texts 1 to 3 are the button labels, all of them string
// keys that are translated before they are shown.
class inVORNUIAlertDialogController : public CDialogController {
public:
    explicit inVORNUIAlertDialogController(Boss* boss) : CDialogController(boss) {}

    void InitializeDialogFields(IActiveContext*) override {
        InterfacePtr<IinVORNUIServices> uiService(GetUtilsBoss(), IID_IINVORNUISERVICES);
        if (!DTP_ASSERT(uiService)) return;  // the fields stay as laid out
        DialogControllerIPanelControlDataAdaptor adaptor(this);
        inVORNTextWidget message(kinVORNUIAlertMessageWidgetID);
        message.activate(adaptor);
        message.setString(translated(uiService->getAlertText(0)), false);
        // The position in this array ties a button to its text and to its answer: index 1 is the
        // second button, shows text 2, and the dialog's observer reports it as 2. Both lists of
        // buttons must keep the same order.
        const WidgetID buttons[] = {kOKButtonWidgetID, kinVORNUIAlertButton2WidgetID, kinVORNUIAlertButton3WidgetID};
        for (int32_t i = 0; i < 3; ++i) {
            inVORNTextWidget button(buttons[i]);
            button.activate(adaptor);
            const char* key = uiService->getAlertText(i + 1);
            // A null key and an empty one both mean that the question has no such button.
            if (!key || !*key) {
                button.hide();
                continue;
            }
            button.setString(translated(key), false);
            // Showing is explicit so that a button hidden for one question is visible again if the
            // same widgets serve another.
            button.show();
        }
    }

private:
    // The message key arrives here unchecked, unlike the button keys, so null is turned into an
    // empty text instead of being passed on to the translation.
    static std::u16string translated(const char* key) {
        return key ? inVORNRecordAccess::translateStringKey(key) : std::u16string();
    }
};
CREATE_PMINTERFACE(inVORNUIAlertDialogController, kinVORNUIAlertDialogControllerImpl);

}  // namespace

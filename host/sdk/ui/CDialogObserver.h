#pragma once
// Base of a dialog's observer, on the dialog's panel: it watches the OK and Cancel buttons. OK
// validates through the dialog's controller (a widget ID keeps the dialog open with that field
// selected), then applies and closes; Cancel tells the controller and closes.

#include "CObserver.h"
#include "UIIDs.h"

class IControlView;

class CDialogObserver : public CObserver {
public:
    explicit CDialogObserver(Boss* boss) : CObserver(boss) {}
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;

protected:
    // Closes the dialog without asking the controller; confirmed tells OK from cancel.
    void CloseDialog(bool confirmed);

private:
    void attachButton(WidgetID button, bool attach);
    IControlView* refused_ = nullptr;  // the field the last validation selected
};

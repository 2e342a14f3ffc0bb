#pragma once
// The observer of the connect dialog: a user name other than the last log-in's empties the password
// fields, another proxy user empties the proxy password, and the proxy box shows or hides the proxy
// group; OK and Cancel go to the base.

#include "CDialogObserver.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNTextWidget.h"

class inVORNUIConnectDBDialogObserver : public CDialogObserver {
public:
    explicit inVORNUIConnectDBDialogObserver(Boss* boss);
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    inVORNCheckBoxWidget useProxy_;
    inVORNTextWidget user_;
    inVORNTextWidget proxyUser_;
};

#pragma once
// A double click on a widget inside a dialog: the widget handles it as usual, then the dialog closes
// as its OK button closes it (validation first). A dialog without an OK button stays open.

#include "inVORNUIDelegateEH.h"

class inVORNUIWidgetDblClickCloseDialogEH : public inVORNUIDelegateEH {
public:
    using inVORNUIDelegateEH::inVORNUIDelegateEH;
    bool ButtonDblClk(IEvent* e) override;
};

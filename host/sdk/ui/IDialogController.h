#pragma once
// A dialog's controller: fills the fields when the dialog opens, validates them on OK (a widget ID
// keeps the dialog open with that field selected), applies them, or hears that the user cancelled.

#include "IPMUnknown.h"
#include "UIIDs.h"

class IActiveContext;

class IDialogController : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDIALOGCONTROLLER.value };
    virtual void InitializeDialogFields(IActiveContext* context) = 0;
    // kInvalidWidgetID when the fields are good.
    virtual WidgetID ValidateDialogFields(IActiveContext* context) = 0;
    virtual void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) = 0;
    virtual void UserCancelled() = 0;
};

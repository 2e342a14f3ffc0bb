// The type-ahead search dialog's panel.
#include "inVORNUITypeaheadSearchDialogControlView.h"

#include "PlugInRegistration.h"
#include "inVORNUIID.h"

CREATE_PMINTERFACE(inVORNUITypeaheadSearchDialogControlView, kinVORNUITypeaheadSearchDialogControlViewImpl);

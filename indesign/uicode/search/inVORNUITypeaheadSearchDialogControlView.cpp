// The type-ahead search dialog's panel.
#include "inVORNUITypeaheadSearchDialogControlView.h"

#include "PlugInRegistration.h"
#include "inVORNUISearchID.h"

CREATE_PMINTERFACE(inVORNUITypeaheadSearchDialogControlView, kinVORNUITypeaheadSearchDialogControlViewImpl);

// The host's dialog controller, for dialogs that need no controller of their own.
#include "CDialogController.h"

#include "PlugInRegistration.h"

CREATE_PMINTERFACE(CDialogController, kDialogControllerImpl);

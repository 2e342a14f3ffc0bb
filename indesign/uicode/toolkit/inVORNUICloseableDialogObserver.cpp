// Registers the plug-in's dialog observer base, for dialogs that need no observer of their own.
#include "inVORNUICloseableDialogObserver.h"

#include "PlugInRegistration.h"
#include "inVORNUIID.h"

CREATE_PMINTERFACE(inVORNUICloseableDialogObserver, kinVORNUICloseableDialogObserverImpl);

// The task panel's coloured static text, registered under its own implementation.
#include "inVORNTaskColouredStaticTextView.h"

#include "PlugInRegistration.h"
#include "inVORNUIID.h"

CREATE_PMINTERFACE(inVORNTaskColouredStaticTextView, kinVORNTaskColouredStaticTextViewImpl);

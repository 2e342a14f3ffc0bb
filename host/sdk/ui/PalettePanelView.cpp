// The host's palette panel view, for panels that lay out nothing themselves.
#include "PalettePanelView.h"

#include "PlugInRegistration.h"

CREATE_PMINTERFACE(PalettePanelView, kPalettePanelViewImpl);

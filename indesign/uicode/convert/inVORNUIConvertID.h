#pragma once
// The identifiers of the convert-to-links dialog (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// The convert-to-links dialog (view 4730): its controller and observer, its class, and the colour
// label and list of object mode. Its content rows use the widgets of the text tag options dialog's
// rows and of the transformation row, its frame rows those of the template frame palette.
constexpr ImplementationID kinVORNUIConvertToVORNLinksDialogControllerImpl{0xa7b43};
constexpr ImplementationID kinVORNUIConvertToVORNLinksDialogObserverImpl{0xa7b44};
constexpr ClassID kinVORNUIConvertToVORNLinksDialogBoss{0xa7b43};
constexpr int32_t kinVORNUIConvertToVORNLinksDialogView = 4730;
constexpr WidgetID kinVORNC2SLColourLabelWidgetID{0xa7c00};
constexpr WidgetID kinVORNC2SLColourWidgetID{0xa7c01};

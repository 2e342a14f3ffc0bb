#pragma once
// The identifiers of the drop into the layout (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// Drag sources: the object tree's, the attribute tree's and the image grid's, the data-exchange
// handler of the plug-in's drag flavour (its boss carries the logic plug-in's place request), and
// that flavour, under which every source offers its place request.
constexpr ImplementationID kinVORNTreeDDDataExHandlerImpl{0xa7b04};
constexpr ClassID kinVORNTreeDDDataExHandlerBoss{0xa7b04};

// The drop into the layout: the layout drop target's flavour helper for the plug-in's flavour, and
// the asset options of a panel (the persistent choice and value with the observer of its widgets).
constexpr ImplementationID kinVORNTreeDDLayoutFlavHlprImpl{0xa7b05};
constexpr ClassID kinVORNTreeDDLayoutFlavHlprBoss{0xa7b05};

#pragma once
// Identifiers of the stand-in's buttons: the button (appearance item) class, its behaviour list,
// behaviours with their URL data, and the command that sets a behaviour's URL. Numbers the
// plug-ins name are those numbers; the stand-in's own lie in its block from 0xf3600 on.

#include "HostTypes.h"

// Interfaces the plug-ins name by number.
constexpr PMIID IID_IBEHAVIORLIST{87553};
constexpr PMIID IID_IBEHAVIORDATA{87559};

// Classes the plug-ins name by number.
constexpr ClassID kAppearanceItemBoss{83212};
constexpr ClassID kBehaviorBoss{87555};
constexpr ClassID kSetBehaviorURLCmdBoss{87582};

// Implementations (all the stand-in's own).
constexpr ImplementationID kBehaviorListImpl{0xf3600};
constexpr ImplementationID kBehaviorDataImpl{0xf3601};
constexpr ImplementationID kBehaviorCmdDataImpl{0xf3602};
constexpr ImplementationID kSetBehaviorURLCmdImpl{0xf3603};

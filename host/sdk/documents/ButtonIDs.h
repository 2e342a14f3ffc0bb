#pragma once
// Identifiers of the stand-in's buttons and multi-state objects: the appearance item classes, their
// behaviour lists and state lists, behaviours with their data, the behaviour commands and the
// appearance-item utilities. Numbers the plug-ins name are those numbers; the stand-in's own lie in
// its block from 0xf3600 on.

#include "HostTypes.h"

// Interfaces the plug-ins name by number.
constexpr PMIID IID_IBEHAVIORLIST{87553};
constexpr PMIID IID_IBEHAVIOREVENTDATA{87557};
constexpr PMIID IID_IBEHAVIORDATA{87559};
constexpr PMIID IID_IAPPEARANCELIST{83215};
constexpr PMIID IID_IAPPEARANCEITEMFACADE{83255};

// Classes the plug-ins name by number.
constexpr ClassID kAppearanceItemBoss{83212};
constexpr ClassID kBehaviorBoss{87555};
constexpr ClassID kSetBehaviorURLCmdBoss{87582};
constexpr ClassID kBehaviorCmdBoss{87616};
constexpr ClassID kAdoptBehaviorCmdBoss{87782};

// The stand-in's own classes.
constexpr ClassID kMultiStateObjectBoss{0xf3600};
constexpr ClassID kAppearanceStateBoss{0xf3601};  // holds the items of one state

// Implementations (all the stand-in's own).
constexpr ImplementationID kBehaviorListImpl{0xf3600};
constexpr ImplementationID kBehaviorDataImpl{0xf3601};
constexpr ImplementationID kBehaviorCmdDataImpl{0xf3602};
constexpr ImplementationID kSetBehaviorURLCmdImpl{0xf3603};
constexpr ImplementationID kBehaviorEventDataImpl{0xf3604};
constexpr ImplementationID kBehaviorCmdImpl{0xf3605};
constexpr ImplementationID kAdoptBehaviorCmdImpl{0xf3606};
constexpr ImplementationID kAppearanceListImpl{0xf3607};
constexpr ImplementationID kAppearanceItemFacadeImpl{0xf3608};

// The event on which a behaviour runs: the stand-in knows the release of the mouse only.
constexpr int32_t kBehaviorEventMouseUp = 1;

#pragma once
// Identifiers of actions, menus, shortcuts, events and idle tasks. Numbers the plug-ins name are
// theirs; the stand-in's own lie in the block 0xf0a00-0xf0aff.

#include "HostTypes.h"

struct ActionIDTag;
// An action: a menu item, a panel-menu item or a shortcut's target; 0 is none.
using ActionID = HostID<ActionIDTag>;
constexpr ActionID kInvalidActionID{0};

// Host actions the plug-ins perform or bind by number.
constexpr ActionID kToggleStructureViewActionID{0x1333d};  // shows or hides the structure view
constexpr ActionID kHostShortcutActionID{0x196};            // bound by the plug-ins; does nothing here

// The creator of the host's interface-preferences command, as interceptors compare it.
constexpr PluginID kUIPrefsCreatorID{0x1648e};

// Interfaces the plug-ins name by number.
constexpr PMIID IID_IIDLETASKMGR{0x14f};
constexpr PMIID IID_IMENUSTOREDSTATE{0x15e};
constexpr PMIID IID_IPANELMENUDATA{0x617};
constexpr PMIID IID_ISHORTCUTMANAGER{0xd203};
constexpr PMIID IID_IMENUMANAGER{0xd204};
constexpr PMIID IID_ISTRUCTUREVIEWSTATE{0x1331d};
constexpr PMIID IID_ISHORTCUTUTILS{0x1610b};
constexpr PMIID IID_ISTRUCTUREVIEWUTILS{0x16422};
// The stand-in's own.
constexpr PMIID IID_IACTIONMANAGER{0xf0a00};
constexpr PMIID IID_IACTIONCOMPONENT{0xf0a01};
constexpr PMIID IID_IEVENTHANDLER{0xf0a02};
constexpr PMIID IID_IIDLETASK{0xf0a03};
constexpr PMIID IID_ISHORTCUTTABLE{0xf0a04};
constexpr PMIID IID_IDYNAMICMENU{0xf0a05};

constexpr ClassID kHostActionComponentBoss{0xf0a00};
constexpr ClassID kSetUIPrefsCmdBoss{0xf0a01};

constexpr ImplementationID kActionManagerImpl{0xf0a00};
constexpr ImplementationID kMenuManagerImpl{0xf0a01};
constexpr ImplementationID kShortcutManagerImpl{0xf0a02};
constexpr ImplementationID kShortcutUtilsImpl{0xf0a03};
constexpr ImplementationID kShortcutTableImpl{0xf0a04};
constexpr ImplementationID kHostActionComponentImpl{0xf0a05};
constexpr ImplementationID kStructureViewUtilsImpl{0xf0a06};
constexpr ImplementationID kStructureViewStateImpl{0xf0a07};
constexpr ImplementationID kPanelMenuDataImpl{0xf0a08};
constexpr ImplementationID kEventHandlerImpl{0xf0a09};
constexpr ImplementationID kIdleTaskMgrImpl{0xf0a0a};
constexpr ImplementationID kSetUIPrefsCmdImpl{0xf0a0b};
constexpr ImplementationID kMenuStoredStateImpl{0xf0a0c};

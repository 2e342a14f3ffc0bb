/*
 * Ties together three parts of the menu actions by plain numbers: the class that carries the
 * action component, the actions a menu item can trigger, and the menus that hold them. The
 * resource table binds the class to its implementation, and inVORNUIActionRules::decide receives
 * an ActionID to tell which rule applies, so no two actions may share a value. The values ascend
 * with gaps, for example from 0xa7b08 to 0xa7b0b, so code must name an action and not count
 * through a range.
 */
#pragma once
// The identifiers of the menu actions and their menus (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// The menu actions: the action component's class and implementation, the actions it performs and
// decides the states of, and the menus they sit in.
constexpr ImplementationID kinVORNUIActionComponentImpl{0xa7b0f};
// Carries the same number as the implementation above; the two stay apart because ClassID and
// ImplementationID are separate types.
constexpr ClassID kinVORNUIActionComponentBoss{0xa7b0f};
constexpr ActionID kinVORNUIAboutActionID{0xa7b00};
constexpr ActionID kinVORNUIPanelAboutActionID{0xa7b03};
constexpr ActionID kinVORNUIConnectActionID{0xa7b05};
constexpr ActionID kinVORNUIChangeContextActionID{0xa7b06};
constexpr ActionID kinVORNUIUpdateDocumentActionID{0xa7b07};
constexpr ActionID kinVORNUILayerVersionsActionID{0xa7b08};
constexpr ActionID kinVORNUIToggleSCActionID{0xa7b0b};
constexpr ActionID kinVORNUIToggleGPActionID{0xa7b0c};
constexpr ActionID kinVORNUIToggleFSActionID{0xa7b0d};
constexpr ActionID kinVORNUIRevealSelectionActionID{0xa7b18};
constexpr ActionID kinVORNUIOpenSelectionInClientActionID{0xa7b19};
constexpr ActionID kinVORNUIOpenTreeObjectInClientActionID{0xa7b1a};
constexpr ActionID kinVORNUIUpdateSelectionActionID{0xa7b1b};
constexpr ActionID kinVORNUIUpdateDialogActionID{0xa7b1c};
constexpr ActionID kinVORNUIUnplaceActionID{0xa7b1d};
constexpr ActionID kinVORNUIReplaceActionID{0xa7b1e};
constexpr ActionID kinVORNUIWriteBackSelectionActionID{0xa7b1f};
constexpr ActionID kinVORNUISaveToServerActionID{0xa7b20};
constexpr ActionID kinVORNUIPreferencesActionID{0xa7b21};
constexpr ActionID kinVORNUILineStylesActionID{0xa7b22};
constexpr ActionID kinVORNUIMarkAsPlaceActionID{0xa7b23};
constexpr ActionID kinVORNUIConvertToLinksActionID{0xa7b34};
// A forced update is an action of its own, not a flag on the plain one. This one lies far from its
// plain partner 0xa7b1b, while the cell pair 0xa7b53 and 0xa7b54 and the table pair 0xa7b56 and
// 0xa7b57 are neighbours.
constexpr ActionID kinVORNUIForceUpdateSelectionActionID{0xa7b36};
constexpr ActionID kinVORNUIDocumentFilterActionID{0xa7b38};
constexpr ActionID kinVORNUIRefreshFilterActionID{0xa7b39};
constexpr ActionID kinVORNUIWriteBackDialogActionID{0xa7b3a};
constexpr ActionID kinVORNUITidyTagsActionID{0xa7b3b};
constexpr ActionID kinVORNUIOpenDocumentActionID{0xa7b4d};
constexpr ActionID kinVORNUIReloadActionID{0xa7b4e};
constexpr ActionID kinVORNUIDisplayStatusActionID{0xa7b4f};
constexpr ActionID kinVORNUIToggleStatusActionID{0xa7b50};
constexpr ActionID kinVORNUIUpdateCellsActionID{0xa7b53};
constexpr ActionID kinVORNUIForceUpdateCellsActionID{0xa7b54};
constexpr ActionID kinVORNUITemplateListActionID{0xa7b55};
constexpr ActionID kinVORNUIUpdateTableActionID{0xa7b56};
constexpr ActionID kinVORNUIForceUpdateTableActionID{0xa7b57};
constexpr ActionID kinVORNUIAutoPlaceBelowActionID{0xa7b5c};
constexpr ActionID kinVORNUIExportXMLActionID{0xa7b5d};
constexpr ActionID kinVORNUITaskLinkActionID{0xa7b5e};
constexpr ActionID kinVORNUIRelinkAssetsActionID{0xa7b5f};
constexpr ActionID kinVORNUIUnlockItemsActionID{0xa7b60};
constexpr ActionID kinVORNUIRemountItemsActionID{0xa7b61};
constexpr ActionID kinVORNUISaveTemplateActionID{0xa7b69};
constexpr ActionID kinVORNUISearchActionID{0xa7b6d};

// The plug-in's main menu with its placement and selection submenus, and the object tree's menu.
inline constexpr char kinVORNUIMainMenuPath[] = "Main:VORN";
// A submenu path repeats the main menu's path and adds one more part after a colon, so a change to
// "Main:VORN" has to be made in all three strings. The object tree's path has no "Main:" part.
inline constexpr char kinVORNUIPlacementMenuPath[] = "Main:VORN:Placement";
inline constexpr char kinVORNUISelectionMenuPath[] = "Main:VORN:Selection";
inline constexpr char kinVORNUIObjectTreeMenuPath[] = "inVORNObjectTreeMenu";

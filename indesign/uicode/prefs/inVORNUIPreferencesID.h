/*
 * Gives the preferences dialog's parts one shared set of numbers: the class registration, the view
 * builder and the observer meet only through these constants. A widget gets its ID in the view,
 * and the observer finds or recognises it by that same ID. The constants hold no state, and the
 * widget values must stay distinct from each other, or a lookup could not tell two widgets apart.
 */
#pragma once
// The identifiers of the preferences dialog (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// The preferences dialog (view 2320): its controller and observer, its class, one widget per
// setting, the three folder buttons and the export button, and the time-out group's two labels.
constexpr ImplementationID kinVORNUIPreferencesDialogControllerImpl{0xa7b3d};
// Implementation and widget numbers are counted separately: 0xa7b3e is also the value of
// kinVORNPrefsSTWidgetID.
constexpr ImplementationID kinVORNUIPreferencesDialogObserverImpl{0xa7b3e};
// The view's root widget names this class, which is how the dialog gets the controller and
// observer registered for it.
constexpr ClassID kinVORNUIPreferencesDialogBoss{0xa7bea};
constexpr int32_t kinVORNUIPreferencesDialogView = 2320;
constexpr WidgetID kinVORNPrefsBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNPrefsMGWidgetID{0xa7be0};
constexpr WidgetID kinVORNPrefsMDCCWidgetID{0xa7b3d};
constexpr WidgetID kinVORNPrefsDataFolderWidgetID{0xa7b3f};
constexpr WidgetID kinVORNPrefsTemplateFolderWidgetID{0xa7b2f};
constexpr WidgetID kinVORNPrefsCSWidgetID{0xa7b31};
constexpr WidgetID kinVORNPrefsGPWidgetID{0xa7b2c};
constexpr WidgetID kinVORNPrefsFSWidgetID{0xa7b2d};
constexpr WidgetID kinVORNPrefsTFWidgetID{0xa7b39};
constexpr WidgetID kinVORNPrefsSDWidgetID{0xa7b32};
constexpr WidgetID kinVORNPrefsUDAPWidgetID{0xa7b3b};
constexpr WidgetID kinVORNPrefsAssetLocationWidgetID{0xa7b33};
constexpr WidgetID kinVORNPrefsNoteLayerWidgetID{0xa7b35};
constexpr WidgetID kinVORNPrefsEDNWidgetID{0xa7b43};
constexpr WidgetID kinVORNPrefsPFVWidgetID{0xa7b36};
constexpr WidgetID kinVORNPrefsSAWidgetID{0xa7b2a};
constexpr WidgetID kinVORNPrefsSTWidgetID{0xa7b3e};
constexpr WidgetID kinVORNPrefsSIWidgetID{0xa7b2b};
constexpr WidgetID kinVORNPrefsSIDANWidgetID{0xa7b41};
constexpr WidgetID kinVORNPrefsNoteColourWidgetID{0xa7b37};
constexpr WidgetID kinVORNPrefsCTOWidgetID{0xa7bff};
constexpr WidgetID kinVORNPrefsSTOWidgetID{0xa7bfe};
constexpr WidgetID kinVORNPrefsASVUWidgetID{0xa7b3a};
constexpr WidgetID kinVORNPrefsASBDBWidgetID{0xa7b42};
constexpr WidgetID kinVORNPrefsARAWidgetID{0xa7b44};
// Each folder button has its own ID beside that of its text field; Update in the observer maps the
// one to the other.
constexpr WidgetID kinVORNPrefsDataFolderButtonWidgetID{0xa7b40};
constexpr WidgetID kinVORNPrefsTemplateFolderButtonWidgetID{0xa7b30};
constexpr WidgetID kinVORNPrefsAssetLocationButtonWidgetID{0xa7b34};
constexpr WidgetID kinVORNPrefsExportButtonWidgetID{0xa7b38};
// These two captions have IDs because they are hidden and shown together with their fields; the
// other row captions use kInvalidWidgetID.
constexpr WidgetID kinVORNPrefsCTOLabelWidgetID{0xa7c00};
constexpr WidgetID kinVORNPrefsSTOLabelWidgetID{0xa7c01};

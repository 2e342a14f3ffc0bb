// The resources of the preferences dialog.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUIPreferencesID.h"
#include "inVORNUIPreferencesViews.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

// Fills one PlugInResources value by position, so the empty braces are needed: dropping one would
// shift the lists after it into the wrong member. The class entry builds on kDialogPanelBoss and
// adds the two interfaces that make the dialog work. The string keys must match, letter for
// letter, those used by the view builder for captions and by the observer for chooser titles;
// "0xa7b00kinVORNPrefsExportKey", for instance, is what puts "Export..." on the button. The view
// is built by a call to preferences(), so each call of this function makes a fresh widget tree.
PlugInResources prefsResources() {
    return {
        // Classes.
        {
            // The preferences dialog.
            {kinVORNUIPreferencesDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIPreferencesDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUIPreferencesDialogObserverImpl}},
             kDialogPanelBoss},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            {"0xa7b00kinVORNPrefsNotAFolderKey", "Choose an existing folder"},
            {"0xa7b00kinVORNPrefsDataFolderInUseKey",
             "Choose an empty folder or one the VORN plug-ins made for their data: this one holds other files"},
            // The preferences dialog.
            {"0xa7b00kinVORNPrefsDialogTitleKey", "VORN Preferences"},
            {"0xa7b00kinVORNPrefsDataFolderKey", "Data folder"},
            {"0xa7b00kinVORNPrefsTemplateFolderKey", "Templates"},
            {"0xa7b00kinVORNPrefsAssetLocationKey", "Assets"},
            {"0xa7b00kinVORNPrefsNoteLayerKey", "Note layer"},
            {"0xa7b00kinVORNPrefsNoteColourKey", "Note colour"},
            {"0xa7b00kinVORNPrefsPresentationKey", "Presentation"},
            {"0xa7b00kinVORNPrefsSDLocalKey", "Local"},
            {"0xa7b00kinVORNPrefsSDServerDefaultKey", "Server default"},
            {"0xa7b00kinVORNPrefsSDServerRulesKey", "Server rules"},
            {"0xa7b00kinVORNPrefsAssetsKey", "Asset display"},
            {"0xa7b00kinVORNPrefsSANoneKey", "None"},
            {"0xa7b00kinVORNPrefsSAStandardKey", "Standard"},
            {"0xa7b00kinVORNPrefsSAAllKey", "All"},
            {"0xa7b00kinVORNPrefsMarginKey", "Margin"},
            {"0xa7b00kinVORNPrefsDocCacheCountKey", "Documents kept"},
            {"0xa7b00kinVORNPrefsCacheSizeKey", "Cache size"},
            {"0xa7b00kinVORNPrefsConnectTimeOutKey", "HTTP time-out"},
            {"0xa7b00kinVORNPrefsSOAPTimeOutKey", "Call time-out"},
            {"0xa7b00kinVORNPrefsGPKey", "Group placed items"},
            {"0xa7b00kinVORNPrefsFSKey", "Fit frames to content"},
            {"0xa7b00kinVORNPrefsTFKey", "Text frames follow their content"},
            {"0xa7b00kinVORNPrefsUDAPKey", "Prefer the server's asset path"},
            {"0xa7b00kinVORNPrefsEDNKey", "Edit document names"},
            {"0xa7b00kinVORNPrefsPFVKey", "Preview placed frames"},
            {"0xa7b00kinVORNPrefsSTKey", "Show tables in the object tree"},
            {"0xa7b00kinVORNPrefsSIKey", "Show images in the object tree"},
            {"0xa7b00kinVORNPrefsSIDANKey", "Show display names of attributes"},
            {"0xa7b00kinVORNPrefsASVUKey", "Check layer versions"},
            {"0xa7b00kinVORNPrefsASBDBKey", "Save documents to the server"},
            {"0xa7b00kinVORNPrefsARAKey", "Relink assets when a document is opened"},
            {"0xa7b00kinVORNPrefsExportKey", "Export..."},
            {"0xa7b00kinVORNPrefsProcessFolderSelectKey", "Choose the data folder"},
            {"0xa7b00kinVORNTemplateFolderSelectKey", "Choose the template folder"},
            {"0xa7b00kinVORNPrefsAssetLocationSelectKey", "Choose the asset folder"},
            {"0xa7b00kinVORNPrefsExportTextFileFilterKey", "Text files"},
        },
        {},
        // Views.
        {
            inVORNUIPreferencesViews::preferences(),
        },
        {},
        // Actions.
        {},
        {},
        {},
    };
}

// Hands over the function itself and not its result, so inVORNUIResourcePart decides when the
// resources are built. The constant is local to this source and nothing here refers to it again:
// its effect lies in its constructor, which runs during static initialisation. That has two
// consequences: the object file must really be linked into the plug-in, and the constructor must
// not count on namespace-scope objects of other sources, whose order of initialisation is not
// fixed.
const inVORNUIResourcePart prefsPart("prefs", prefsResources);

}  // namespace

#pragma once
// The user-interface plug-in's static helpers that its panels, dialogs and actions share: its
// dialogs by view resource, the logic plug-in's façade of the front document, the document's
// settings record, saving, turning a template into a plain document, the product test of the
// host's locale and a panel's pop-up menu. A missing host or logic object is reported by a
// software assertion naming it, and the helper then ends without effect (or with the default
// answer said below).

#include "InterfacePtr.h"
#include "PMRect.h"
#include "UIDRef.h"

#include <cstdint>
#include <optional>
#include <string>

class IActiveContext;
class IPMUnknown;
class IPanelMgr;
class IinVORNLogicDocCmd;
class dtpAssetDetail;
class dtpContextID;
class dtpVORNDocDataHolder;
class dtpWorkspaceID;

class inVORNUIUtils {
public:
    // Dialogs of the plug-in by view resource; with wait, returns once the user closed it. False
    // (asserted) when the dialog could not be opened, for one when the host has no such resource.
    static bool showDialog(int32_t resource, bool wait);
    static bool showDialogTitled(int32_t resource, bool wait, const char* titleKey);
    // The dialog's boolean data becomes value != 0.
    static bool showDialogWithData(int32_t resource, bool wait, const char* titleKey, int32_t value);
    static void showDBUpdateDialog(bool writeBack);
    static void showMIDialog(bool remount);
    // Whether the resource's dialog is made resizable.
    static bool isResizableDialog(int32_t resource);

    // The logic plug-in's façade of the context's document, or of the front document; counted (the
    // caller releases it), null without one.
    static IinVORNLogicDocCmd* queryDocCommand(IActiveContext* context);
    static IinVORNLogicDocCmd* queryDocCommand();

    // The front document's settings; a process-wide default record without one.
    static const dtpVORNDocDataHolder& getVORNDocDataHolder();
    // Stores the record on the front document; false without one or when the command failed.
    static bool setVORNDocData(const dtpVORNDocDataHolder& record);

    // Saves the document to its file with the interface suppressed; false (reported) on failure.
    static bool saveDocument(const UIDRef& document);
    // True when the document may be used for a server operation: it was saved to a file and has no
    // unsaved changes (with the setting "ASBDB", pending changes are saved first). Otherwise the
    // alert "save to disk first" and false.
    static bool checkForUnSavedDocument(const UIDRef& document);
    // Binds the front template to a file the user chooses and makes it a plain document (kind 3,
    // no object); nothing is written. A document that is no template gets an alert.
    static void saveTemplateAsDocument(IActiveContext* context);

    // Shows the page of that number (as the page list names it) in the context's layout view;
    // nothing happens when no page has the number.
    static void scrollToPage(IActiveContext* context, int32_t pageNumber);

    // Shows the pop-up menu of the panel around the widget at the global position, its actions
    // invoked for the widget; true when handled (also when the panel has no menu), false when the
    // widget or the host's menu objects are missing (reported).
    static bool popUpPanelMenu(IPMUnknown* widget, const PMPoint& where);
    // The application's panel manager; null (reported) without it.
    static InterfacePtr<IPanelMgr> queryPanelMgr();

    // The existing file at the relative path below the server's asset folder (as the logic plug-in
    // names it); empty when the path leaves the folder or names no file.
    static std::u16string serverAssetFile(const std::u16string& relative);
    // The local file of an asset: below the server's asset folder for one with a relative path,
    // else its bytes written into the data folder's "tmp" under its object's ID and its name; empty
    // (logged) when neither gives a file.
    static std::u16string assetFile(const dtpAssetDetail& asset);
    // The local low-resolution file of an asset in the context and workspace: below the server's
    // asset folder (as the logic plug-in names it) for one with a relative path, else its bytes
    // written into the data folder's "tmp/LowRes"; empty (logged) when refused or not written.
    static std::u16string lowResolutionAssetFile(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                 const dtpAssetDetail& asset);

    // Whether the host's structure view is shown; false without the front document's façade, true
    // (asserted) when the view's state cannot be read.
    static bool structureViewShown();
    // Shows or hides the host's structure view.
    static void toggleStructureView();

    // Gives the plug-in's main actions and one host action their default shortcuts in
    // "DefaultContext", all or none: nothing when any of them has a shortcut already (the user's
    // or an earlier run's), or when any of the keys is taken in that context.
    static void addShortcuts();

    // True for a product of restricted abilities: a locale outside the standard feature set.
    static bool isRestrictedProduct();

private:
    static bool showDialogImpl(int32_t resource, bool wait, const char* titleKey, std::optional<int32_t> value);
};

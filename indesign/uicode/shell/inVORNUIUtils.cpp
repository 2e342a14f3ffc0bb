// The user-interface plug-in's helpers: dialogs, the document's façade and record, saving,
// scrolling and the structure view.
#include "inVORNUIUtils.h"

#include "CAlert.h"
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "IActionManager.h"
#include "IApplication.h"
#include "IBoolData.h"
#include "IDataBase.h"
#include "IDialogMgr.h"
#include "IDocument.h"
#include "IDocumentCommands.h"
#include "IHierarchy.h"
#include "ILayoutCmdData.h"
#include "ILayoutControlData.h"
#include "IPageList.h"
#include "ISpread.h"
#include "IUIDData.h"
#include "IShortcutManager.h"
#include "IShortcutUtils.h"
#include "IStructureViewUtils.h"
#include "IWindow.h"
#include "IWidgetParent.h"
#include "ISession.h"
#include "IPanelMenuData.h"
#include "IPanelMgr.h"
#include "IMenuManager.h"
#include "IinVORNLogicCmd.h"
#include "IinVORNLogicDocCmd.h"
#include "SDKFileSaveChooser.h"
#include "SelectionIDs.h"
#include "UIIDs.h"
#include "ViewResources.h"
#include "dtpAssetDetail.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNAssetUtils.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIShellID.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <vector>

namespace {

// The dialogs made resizable.
constexpr int32_t kResizableDialogs[] = {251, 2140, 2400, 3200, 3240, 4310, 4320, 4321, 4710, 4724, 4725, 4800, 4802};
// The host's value for "no user interface" of document commands.
constexpr int32_t kSuppressUI = 2;
// Document kinds (the record's DL) that are templates.
constexpr int32_t kTemplateKinds[] = {dtpVORNDocDataHolder::kProductTemplate, dtpVORNDocDataHolder::kPageTemplate,
                                      dtpVORNDocDataHolder::kPublicationTemplate, dtpVORNDocDataHolder::kPriceTemplate};
// The restricted products' feature sets: the high byte of the locale's first 16-bit value.
constexpr PMLocaleId kRestrictedFeatureSets[] = {0x02, 0xFF};
// How far above a page its spread may lie.
constexpr int32_t kMaxSpreadDepth = 8;
// The default shortcuts, in the order they are added, and their context.
struct DefaultShortcut {
    ActionID action;
    const char* text;
};
// The order matters: addShortcuts collects the parsed keys in a second list and pairs the two by
// index. The last entry binds an action of the host, not one of the plug-in's.
constexpr DefaultShortcut kDefaultShortcuts[] = {
    {kinVORNUIShortcutAction1ID, "Shift+Ctrl+1"}, {kinVORNUIShortcutAction2ID, "Shift+Ctrl+2"},
    {kinVORNUIShortcutAction3ID, "Shift+Ctrl+3"}, {kinVORNUIShortcutAction4ID, "Shift+Ctrl+4"},
    {kinVORNUIShortcutAction5ID, "Shift+Ctrl+5"}, {kHostShortcutActionID, "Shift+Ctrl+6"},
};
constexpr char kShortcutContext[] = "DefaultContext";

// Null without a context or a document. The pointer is borrowed: the callers here do not wrap it
// in an InterfacePtr, which would release a reference they do not own.
IDocument* contextDocument(IActiveContext* context) { return context ? context->GetContextDocument() : nullptr; }

}  // namespace

// Decides the resizable argument when showDialogImpl creates a dialog: 3200 and 4725 are in the
// list, the connect dialog 2100 is not. A new dialog stays at a fixed size until its view number
// is added there.
bool inVORNUIUtils::isResizableDialog(int32_t resource) {
    return std::find(std::begin(kResizableDialogs), std::end(kResizableDialogs), resource) !=
           std::end(kResizableDialogs);
}

// True means that the dialog was opened, not that the user confirmed it. With wait false the call
// returns while the dialog is still open, which the start-up command relies on.
bool inVORNUIUtils::showDialog(int32_t resource, bool wait) { return showDialogImpl(resource, wait, nullptr, std::nullopt); }

bool inVORNUIUtils::showDialogTitled(int32_t resource, bool wait, const char* titleKey) {
    return showDialogImpl(resource, wait, titleKey, std::nullopt);
}

// The value reaches the dialog as a yes or no: 0 becomes false and anything else, such as 3,
// becomes true. The dialog's panel must carry IID_IBOOLDATA, or the dialog is not opened.
bool inVORNUIUtils::showDialogWithData(int32_t resource, bool wait, const char* titleKey, int32_t value) {
    return showDialogImpl(resource, wait, titleKey, value);
}

// One view serves both directions, so the title and the flag are chosen from the same argument and
// must stay in step. The call returns after the dialog has closed, and a failure to open it is not
// passed on.
void inVORNUIUtils::showDBUpdateDialog(bool writeBack) {
    showDialogWithData(3200, true,
                       writeBack ? "0xa7b00kinVORNUIDBUWritebackDialogTitleKey" : "0xa7b00kinVORNUIDBUDialogTitleKey",
                       writeBack);
}

// Works like showDBUpdateDialog: view 4725 both unlocks and remounts, and the flag tells it which.
void inVORNUIUtils::showMIDialog(bool remount) {
    showDialogWithData(4725, true,
                       remount ? "0xa7b00kinVORNUIMIRemountItemsDlgTitleKey" : "0xa7b00kinVORNUIMIUnlockItemsDlgTitleKey",
                       remount);
}

// The common end of the showDialog family. The dialog is created, given its flag and title where
// there are any, and opened last, so that what it reads while opening is already in place. A
// missing host interface ends the call with false before anything is shown.
bool inVORNUIUtils::showDialogImpl(int32_t resource, bool wait, const char* titleKey, std::optional<int32_t> value) {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> application(session ? session->QueryApplication() : nullptr);
    if (!DTP_ASSERT(application)) return false;
    InterfacePtr<IDialogMgr> dialogMgr(application, IID_IDIALOGMGR);
    if (!DTP_ASSERT(dialogMgr)) return false;
    // The view number is looked up among this plug-in's own views for the current locale. The
    // dialog is movable modal whether or not the caller waits; wait only decides when this method
    // returns.
    IDialog* dialog = dialogMgr->CreateNewDialog({LocaleSetting::GetLocale(), kinVORNUIPluginID, kViewRsrcType, resource},
                                                 IDialog::kMovableModal, true, true, isResizableDialog(resource));
    if (!DTP_ASSERT(dialog)) return false;
    // Tests whether a value was given, not whether it is non-zero: a given 0 still sets the flag
    // to false, while no value leaves the panel alone and does not require the interface.
    if (value) {
        InterfacePtr<IBoolData> boolData(dialog->GetDialogPanel(), IID_IBOOLDATA);
        if (!DTP_ASSERT(boolData)) return false;
        boolData->Set(*value != 0);
    }
    if (titleKey) {
        InterfacePtr<IWindow> window(dialog, IID_IWINDOW);
        if (!DTP_ASSERT(window)) return false;
        window->SetTitle(PMString(titleKey));
    }
    dialog->Open();
    if (wait) dialog->WaitForDialog();
    return true;
}

// The result carries a reference that the caller must release, so callers put it in an
// InterfacePtr. Having no context or document is an ordinary case here and gives null without an
// assertion; callers that need the command check for themselves.
IinVORNLogicDocCmd* inVORNUIUtils::queryDocCommand(IActiveContext* context) {
    IDocument* document = contextDocument(context);
    if (!document) return nullptr;
    return static_cast<IinVORNLogicDocCmd*>(document->QueryInterface(IID_IINVORNLOGICDOCCMD));
}

// Takes the session's active context; if there is none, the null context passes through the
// overload above and gives null.
IinVORNLogicDocCmd* inVORNUIUtils::queryDocCommand() {
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    return queryDocCommand(context.get());
}

// Without an active context or document the caller gets a reference to a default record that lives
// as long as the program, so the reference is valid in either case. The record itself does not
// show which case it was.
const dtpVORNDocDataHolder& inVORNUIUtils::getVORNDocDataHolder() {
    static const dtpVORNDocDataHolder fallback;
    InterfacePtr<IActiveContext> activeContext(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    if (!DTP_ASSERT(activeContext)) return fallback;
    IDocument* document = activeContext->GetContextDocument();
    if (!DTP_ASSERT(document)) return fallback;
    return inVORNRecordAccess::getVORNDocDataHolder(GetUIDRef(document));
}

// Unlike the getter this has no fallback: without an active document nothing is stored and the
// result is false.
bool inVORNUIUtils::setVORNDocData(const dtpVORNDocDataHolder& record) {
    InterfacePtr<IActiveContext> activeContext(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    if (!DTP_ASSERT(activeContext)) return false;
    IDocument* document = activeContext->GetContextDocument();
    if (!DTP_ASSERT(document)) return false;
    return inVORNRecordAccess::setVORNDocDataHolder(GetUIDRef(document), record);
}

bool inVORNUIUtils::saveDocument(const UIDRef& document) {
    Utils<IDocumentCommands> documentCommands;
    if (!DTP_ASSERT(documentCommands)) return false;
    InterfacePtr<ICommand> saveCmd(documentCommands->CreateSaveCommand(document, kSuppressUI));
    if (!DTP_ASSERT(saveCmd)) return false;
    const ErrorCode code = CmdUtils::ProcessCommand(saveCmd.get());
    if (code == kSuccess) return true;
    // The text is copied before the code is reset, while the error it describes is still current.
    // The reset is needed because the host refuses further commands while a global error is
    // pending.
    const std::string text = ErrorUtils::PMGetGlobalErrorString().GetPlatformString();
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    DTP_ERROR_MESSAGE("Process Command failed (%d : %s)\n", code, text.c_str());
    return false;
}

// True only when the document lies in a file and has no unsaved changes. An unmodified file passes
// at once. A modified one is saved first if the ASBDB setting is on, and otherwise gets the alert
// and false, as does a document that was never saved. If the automatic save fails the result is
// false without this alert, since saveDocument has already reported the error.
bool inVORNUIUtils::checkForUnSavedDocument(const UIDRef& document) {
    IDataBase* db = document.GetDataBase();
    const bool inFile = db && !db->GetFilePath().empty();
    if (inFile && db->IsModified() && inVORNRecordAccess::getVORNAppDataHolder().ASBDB && !saveDocument(document))
        return false;
    // The modified state is asked again after the save, so a document that still counts as
    // modified ends in the alert even if the save reported success.
    if (inFile && !db->IsModified()) return true;
    DTP_ERROR_ALERT("0xa7b00kinVORNUISave2DiskB4DBkey", false);
    return false;
}

// Turns an open template into an ordinary document: it checks the kind, asks for a file, then
// changes the record. Up to the choice of a file nothing is altered, so cancelling the chooser
// leaves both document and record as they were.
void inVORNUIUtils::saveTemplateAsDocument(IActiveContext* context) {
    if (!DTP_ASSERT(context)) return;
    InterfacePtr<IinVORNLogicDocCmd> docCmd(queryDocCommand());
    if (!docCmd) return;
    // A copy, so the changes below reach the document only through setVORNDocData at the end.
    dtpVORNDocDataHolder record = docCmd->getVORNDocData();
    if (std::find(std::begin(kTemplateKinds), std::end(kTemplateKinds), record.documentKind) == std::end(kTemplateKinds)) {
        CAlert::ModalAlert(PMString("0xa7b00kinVORNUIDocumentNotATemplateKey"), PMString("OK"), PMString(),
                           PMString(), 1);
        return;
    }
    IDocument* document = context->GetContextDocument();
    if (!DTP_ASSERT(document)) return;
    SDKFileSaveChooser chooser;
    PMString proposed("document");
    // Marks the name as plain text; otherwise the host would treat it as a string key to
    // translate.
    proposed.SetTranslatable(false);
    chooser.SetFilename(proposed);
    chooser.AddFilter(0, PMString("indd"), PMString("0xa7b00kinVORNXMLFileFilterKey"));
    chooser.ShowDialog();
    if (!chooser.IsChosen()) return;
    document->SetFile(chooser.GetPath().GetPlatformString());
    record.documentKind = dtpVORNDocDataHolder::kDocumentAndPageData;
    // Clearing both references detaches the new document from the objects the template stood for.
    record.object = dtpVORNObjectRef();
    record.parentObject = dtpVORNObjectRef();
    docCmd->setVORNDocData(record, false);
}

// Goes by the number shown on the page, not by its place in the document: with numbering that
// starts at 5, page number 5 is the first page. A number that no page shows ends the call quietly.
void inVORNUIUtils::scrollToPage(IActiveContext* context, int32_t pageNumber) {
    IDocument* document = contextDocument(context);
    if (!DTP_ASSERT(document)) return;
    const UIDRef documentRef = GetUIDRef(document);
    IDataBase* db = documentRef.GetDataBase();
    InterfacePtr<IPageList> pageList(document, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return;
    UID page = kInvalidUID;
    for (int32_t i = 0; i < pageList->GetPageCount() && page == kInvalidUID; ++i) {
        const UID candidate = pageList->GetNthPageUID(i);
        const std::string text = pageList->GetPageString(candidate, false).GetPlatformString();
        int32_t number = 0;
        // The whole text must be a number: "12" matches 12, while "iv", "A-12" and "12a" match
        // nothing. Where sections repeat a number, the first page found wins, as the loop stops
        // there.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc() && end == text.data() + text.size() && number == pageNumber) page = candidate;
    }
    if (page == kInvalidUID) return;
    InterfacePtr<IHierarchy> pageHier(db, page, IID_IHIERARCHY);
    if (!DTP_ASSERT(pageHier)) return;
    // The spread the page lies on: the nearest ancestor that is one.
    UID spreadUID = pageHier->GetParentUID();
    InterfacePtr<ISpread> spread;
    // Climbs from the page's parent, looking at no more than kMaxSpreadDepth ancestors, so an odd
    // hierarchy cannot keep it going. The break comes before spreadUID moves on, because the
    // command below needs the number of the spread just found.
    for (int32_t depth = 0; depth < kMaxSpreadDepth && spreadUID != kInvalidUID && !spread; ++depth) {
        spread = InterfacePtr<ISpread>(db, spreadUID, IID_ISPREAD);
        if (spread) break;
        InterfacePtr<IHierarchy> parent(db, spreadUID, IID_IHIERARCHY);
        spreadUID = parent ? parent->GetParentUID() : kInvalidUID;
    }
    if (!DTP_ASSERT(spread)) return;
    // The context needs no check of its own here: a null one would have given no document above.
    InterfacePtr<ILayoutControlData> layoutControlData(context->GetContextView(), IID_ILAYOUTCONTROLDATA);
    if (!DTP_ASSERT(layoutControlData)) return;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kScrollPageCmdBoss));
    if (!DTP_ASSERT(cmd)) return;
    // The command gets the spread as its item, the page through IUIDData, and the document with
    // the view to scroll through ILayoutCmdData.
    cmd->SetItemList(UIDList(UIDRef(db, spreadUID)));
    InterfacePtr<IBoolData> boolData(cmd, IID_IBOOLDATA);
    if (!DTP_ASSERT(boolData)) return;
    boolData->Set(false);
    InterfacePtr<ILayoutCmdData> layoutCmdData(cmd, IID_ILAYOUTCMDDATA);
    if (!DTP_ASSERT(layoutCmdData)) return;
    layoutCmdData->Set(documentRef, layoutControlData.get());
    InterfacePtr<IUIDData> uidData(cmd, IID_IUIDDATA);
    if (!DTP_ASSERT(uidData)) return;
    uidData->Set(UIDRef(db, page));
    // A failed scroll is not reported, but its error must be cleared or the host would refuse the
    // commands that follow.
    if (CmdUtils::ProcessCommand(cmd.get()) != kSuccess) ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

// The refresh command toggles the view twice only if this returns true. No state object means
// hidden; a state object without the state interface is asserted and counts as shown.
bool inVORNUIUtils::structureViewShown() {
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(queryDocCommand());
    if (!DTP_ASSERT(logicDocCmd)) return false;
    Utils<IStructureViewUtils> structureViews;
    InterfacePtr<IPMUnknown> holder(structureViews ? structureViews->QueryStructureViewState() : nullptr);
    if (!holder) return false;
    InterfacePtr<IStructureViewState> structureIsShown(holder, IID_ISTRUCTUREVIEWSTATE);
    if (!DTP_ASSERT(structureIsShown)) return true;
    return structureIsShown->GetState() == IStructureViewState::kShown;
}

// Flips whatever state the view is in, so a caller that wants a certain state must ask
// structureViewShown first, and two calls in a row end where they began.
void inVORNUIUtils::toggleStructureView() {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    if (!DTP_ASSERT(app)) return;
    InterfacePtr<IActionManager> actions(app->QueryActionManager());
    if (!DTP_ASSERT(actions)) return;
    InterfacePtr<IActiveContext> context(session, IID_IACTIVECONTEXT);
    actions->PerformAction(context.get(), kToggleStructureViewActionID);
}

// Adds the whole set or nothing. Two passes only check and parse, and the adding starts once both
// have gone through, so an early return leaves the host's shortcuts untouched.
void inVORNUIUtils::addShortcuts() {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    if (!DTP_ASSERT(app)) return;
    InterfacePtr<IActionManager> actionMgr(app->QueryActionManager());
    if (!DTP_ASSERT(actionMgr)) return;
    InterfacePtr<IShortcutManager> shortCutMgr(actionMgr, IID_ISHORTCUTMANAGER);
    if (!DTP_ASSERT(shortCutMgr)) return;
    // One action that already has a shortcut, whether set by the user or added earlier, is enough
    // to leave them all as they are.
    for (const DefaultShortcut& shortcut : kDefaultShortcuts)
        if (!shortCutMgr->GetShortcutsOfAction(shortcut.action).empty()) return;
    Utils<IShortcutUtils> shortcutUtils;
    if (!DTP_ASSERT(shortcutUtils)) return;
    PMString context(kShortcutContext);
    context.SetTranslatable(false);
    struct Key {
        VirtualKey key;
        int16_t modifiers = 0;
    };
    std::vector<Key> keys;
    for (const DefaultShortcut& shortcut : kDefaultShortcuts) {
        Key parsed;
        if (!shortcutUtils->ParseShortcutString(PMString(shortcut.text), parsed.key, parsed.modifiers)) return;
        // A key combination already taken in this context also stops the whole set: if
        // Shift+Ctrl+4 belongs to another action, the first three are not added either.
        if (shortCutMgr->GetActionOfShortcut(context, parsed.key, parsed.modifiers).IsValid()) return;
        keys.push_back(parsed);
    }
    // keys[i] belongs to kDefaultShortcuts[i], since the loop above either stored a key for an
    // entry or returned.
    for (size_t i = 0; i < keys.size(); ++i)
        shortCutMgr->AddShortcut(kDefaultShortcuts[i].action, context, keys[i].key, keys[i].modifiers);
}

bool inVORNUIUtils::isRestrictedProduct() {
    // Takes the second-lowest byte: 0x0201 gives 0x02, which is in the list, and 0x0101 gives
    // 0x01, which is not.
    const PMLocaleId featureSet = (LocaleSetting::GetLocale() >> 8) & 0xFF;
    return std::ranges::find(kRestrictedFeatureSets, featureSet) != std::end(kRestrictedFeatureSets);
}

// Finds a file below the server's asset folder. An unset asset path, a path that leads out of the
// folder and a name that is no regular file give the same empty result.
std::u16string inVORNUIUtils::serverAssetFile(const std::u16string& relative) {
    namespace fs = std::filesystem;
    Utils<IinVORNLogicCmd> logic;
    const std::u16string root = logic ? logic->getAssetPath() : u"";
    std::error_code ec;
    const fs::path folder = fs::weakly_canonical(fs::path(dtpVORNStringUtils::toUTF8(root)), ec);
    const fs::path file = fs::weakly_canonical(folder / dtpVORNStringUtils::toUTF8(relative), ec);
    // The comparison is by text alone, so both paths are made canonical first, which resolves
    // links and dots. With the folder /assets, "a/../b.jpg" becomes "b.jpg" and passes, while
    // "../b.jpg" keeps its leading ".." and is refused. An absolute argument replaces the folder
    // when joined and is caught the same way.
    const fs::path inside = file.lexically_relative(folder);
    if (root.empty() || ec || inside.empty() || *inside.begin() == ".." || !fs::is_regular_file(file, ec)) return u"";
    return dtpVORNStringUtils::fromUTF8(file.string());
}

// An asset with a relative path is looked up in the server's folder; one without has its content
// written to the temporary working folder. The result is the file's path, or empty after a logged
// error. A missing server file does not fall back to the content.
std::u16string inVORNUIUtils::assetFile(const dtpAssetDetail& asset) {
    if (!asset.relativePath.empty()) {
        std::u16string file = serverAssetFile(asset.relativePath + u"/" + asset.name);
        if (file.empty()) DTP_LOG(dtpLog::kError, "No file of the server's asset folder for %ls\n", asset.name.c_str());
        return file;
    }
    namespace fs = std::filesystem;
    const std::u16string folder =
        inVORNRecordAccess::getVORNAppDataHolder().getWorkingFolder(dtpVORNAppDataHolder::kTmpFolder);
    // The name keeps its extension, by which previews and people know the file.
    const size_t dot = asset.name.rfind(u'.');
    // The object's ID in front keeps assets of the same name apart: ID 17 and "logo.png" give
    // "[17]logo.png", if the cleaning changes nothing. Stem and extension are split at the last
    // dot and cleaned separately; a name without a dot is used whole.
    const std::u16string name =
        dtpVORNAppDataHolder::makeValidFileName(u"[" + asset.assetRef.objectID + u"]" + asset.name.substr(0, dot)) +
        (dot == std::u16string::npos ? u"" : u"." + dtpVORNAppDataHolder::makeValidFileName(asset.name.substr(dot + 1)));
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(dtpVORNStringUtils::toUTF8(folder)), ec);
    const fs::path file = fs::weakly_canonical(root / dtpVORNStringUtils::toUTF8(name), ec);
    // The write stands last so that it runs only after the other tests have passed. The parent
    // test demands a file directly in the folder, which also refuses an existing link that leads
    // elsewhere. Empty content counts as a failure and leaves no empty file.
    if (folder.empty() || ec || asset.content.empty() || file.parent_path() != root ||
        !dtpMessageRecorder::writePrivateFile(file.string(), asset.content.data(), asset.content.size())) {
        DTP_LOG(dtpLog::kError, "The asset %ls cannot be written into %ls\n", asset.name.c_str(), folder.c_str());
        return u"";
    }
    return dtpVORNStringUtils::fromUTF8(file.string());
}

std::u16string inVORNUIUtils::lowResolutionAssetFile(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                     const dtpAssetDetail& asset) {
    Utils<IinVORNLogicCmd> logic;
    // The server's root is passed on only for an asset that has a relative path; otherwise the
    // root is empty.
    const std::u16string root = logic && !asset.relativePath.empty() ? logic->getAssetPath() : u"";
    return dtpVORNAssetUtils::getAssetDetailIncID(context, workspace, asset, true, root);
}

// The returned pointer owns its reference, so the caller has nothing to release but must check for
// null.
InterfacePtr<IPanelMgr> inVORNUIUtils::queryPanelMgr() {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    if (!DTP_ASSERT(app)) return {};
    InterfacePtr<IPanelMgr> panelMgr(app, IID_IPANELMGR);
    DTP_ASSERT(panelMgr);
    return panelMgr;
}

// False means that a host interface was missing. A widget with no menu to show is not a failure
// and gives true.
bool inVORNUIUtils::popUpPanelMenu(IPMUnknown* widget, const PMPoint& where) {
    InterfacePtr<IWidgetParent> widgetParent(widget, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return false;
    // Asks upwards through the widget's parents, so a tree node finds the menu of the panel it
    // sits in.
    InterfacePtr<IPanelMenuData> menuData(static_cast<IPanelMenuData*>(widgetParent->QueryParentFor(IID_IPANELMENUDATA)));
    if (!menuData) return true;
    const PMString menuPath = menuData->GetMenuPath();
    if (menuPath.IsEmpty()) return true;
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> theApp(session ? session->QueryApplication() : nullptr);
    if (!DTP_ASSERT(theApp)) return false;
    InterfacePtr<IActionManager> actionMgr(theApp->QueryActionManager());
    if (!DTP_ASSERT(actionMgr)) return false;
    InterfacePtr<IMenuManager> menuMgr(actionMgr, IID_IMENUMANAGER);
    if (!DTP_ASSERT(menuMgr)) return false;
    menuMgr->HandlePopupMenu(menuPath, where, where, widget);
    return true;
}

// The host's identifier numbers: the ones the plug-ins name are theirs, the rest keep clear of them.
#include "ActionIDs.h"
#include "ButtonIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "GraphicIDs.h"
#include "HostIDs.h"
#include "PDFExportIDs.h"
#include "PageItemIDs.h"
#include "ScriptingIDs.h"
#include "SelectionIDs.h"
#include "TableIDs.h"
#include "TextIDs.h"
#include "UIDrawingIDs.h"
#include "UIIDs.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <vector>
#include <string>

namespace {

// Pairs an identifier from the host's headers with the number expected of it. The template
// parameter keeps the kinds of identifier apart, so an interface ID cannot slip into the class
// table. Entries are plain aggregates and cheap to copy, which joined() relies on when it merges
// tables.
template <class ID>
struct Named {
    // The constant as the headers define it; checkSpace reads its number with Get().
    ID id;
    // The expected number is written out here rather than derived from the constant. That makes
    // the comparison independent: renumbering a constant in its header fails the test until this
    // table is changed on purpose.
    uint32_t number;
    // Failure messages quote this text and not the constant's name, so it should be distinct
    // enough to find the row by searching for it. It points to a string literal, so copies of the
    // row stay valid.
    const char* source;  // where the plug-ins use the number
};

// Interface numbers that are fixed from outside: the constant must equal the number in its row,
// and the number must lie outside the host's own block. For IID_ISUBJECT, Get() has to return
// 0x119, which is 281. Some rows are written in decimal, which makes neighbours harder to spot:
// 46671 is 0xb64f, close to the table rows 0xb606 and 0xb62e. Row order matters only for a
// duplicate, where the later row is the one reported.
const Named<PMIID> kNamedInterfaces[] = {
    {IID_ISUBJECT, 0x119, "change subject, as the set-data commands announce their changes through it"},
    {IID_IOBSERVER, 0x11a, "observer, as the UI responder finds the observer on its own boss"},
    {IID_ILAYERLIST, 0x301, "layer list of a document, as the layer lookup by name asks it"},
    {IID_IDOCUMENTLAYER, 0x302, "document layer, as the layer utilities read name, lock and visibility"},
    {IID_ISPREADLIST, 0x501, "spread list of a document, as the page-item placement walks it"},
    {IID_ISPREAD, 0x502, "spread, as the page mover asks an item's hierarchy for its spread ancestor"},
    {IID_IMARGINS, 0x513, "page margins, as the page geometry of the document helper reads them"},
    {IID_ICOLUMNS, 0x514, "page columns, as the page geometry of the document helper reads them"},
    {IID_IDOCUMENT, 0xe02, "document, as the document command facade and the document helper query it"},
    {IID_IINTDATA, 0x1002, "integer command data, as the break-character command sets it"},
    {IID_IBOOLDATA, 0x1003, "boolean command data, as the section and layer commands and dialogs set it"},
    {IID_IUIDDATA, 0x1004, "UID command data, as the move-to-spread and move-to-layer commands set it"},
    {IID_ISTRINGDATA, 0x1007, "string command data, as the delete-file command reads its path from it"},
    {IID_ICOMMANDINTERCEPTOR, 0x100a, "command interceptor, as the UI start-up queries it on its own boss"},
    {IID_ICOMMANDCOLLECTION, 0x100f, "command collection, as the button helper gathers its behaviour commands"},
    {IID_IRANGEDATA, 0x1015, "range data, as the inline-graphic command gets the anchor's position"},
    {IID_IARRANGEUTILS, 0x849, "arrangement utilities, as a multi-state object is brought to the front"},
    {IID_IAPPEARANCELIST, 83215, "state list, as the multi-state helper makes each state active"},
    {IID_IAPPEARANCEITEMFACADE, 83255, "appearance-item utilities, as buttons and states are made"},
    {IID_IBEHAVIORLIST, 87553, "behaviour list, as the button helper collects its behaviours"},
    {IID_IBEHAVIOREVENTDATA, 87557, "event data of the adopt command, as a show-state behaviour is adopted"},
    {IID_IBEHAVIORDATA, 87559, "behaviour data, as the button helper reads and sets URLs"},
    {IID_IMASTERSPREADLIST, 0x1401, "master spread list, as the master-page utilities walk it"},
    {IID_IMASTERSPREAD, 0x1402, "master spread, as the master-page utilities read its name"},
    {IID_IMASTERPAGE, 0x1407, "master information of a page, as the master-page utilities read and set it"},
    {IID_IGEOMETRY, 0x16c8, "geometry of a page or page item, as the page helper reads bounds"},
    {IID_IWORKSPACE, 0x2201, "workspace, as the set-data commands reach the workspace subject"},
    {IID_IHIERARCHY, 0x2c04, "hierarchy, as the enclosing-frame walk climbs it"},
    // Layer versions and the alert dialog.
    {IID_IDOCUMENTSIGNALDATA, 0xe1e, "document signal data, as the UI responder finds the document"},
    {IID_IITEMSTATECMDDATA, 0x2c0c, "state of an item-state command, as the UI observer reads it"},
    {IID_IITEMSTATE_DOCUMENT, 0x1012, "item-state protocol of a document, as the UI responder attaches its observer"},
    {IID_IADORNMENTSHAPE, 0x2c24, "adornment shape, as the session facade tells the placed-item adornment apart"},
    {IID_IPAGEITEMADORNMENTLIST, 0x2c25, "adornment list of a page item, as the session facade reads it"},
    {IID_ICLASSIDDATA, 0x16c, "class data of the adornment commands, as the session facade sets it"},
    {IID_IWINDOWLISTUTILS, 0x7715,
     "script utilities that also list windows, as the user question checks them and the event handlers find "
     "the scripts folder and runner"},
    {IID_IPDFEXPORTPREFS, 0x2507, "PDF export preferences, as the export actions set the command's"},
    {IID_IPDFSECURITYPREFS, 0x2510, "PDF security preferences, as the export actions copy the session's"},
    {IID_IPDFEXPORTPRESETLIST, 0x2513, "PDF export presets of the workspace, as the export actions look one up"},
    {IID_IUIFLAGDATA, 0xe20, "interface flag of a command, as the export actions suppress the dialog"},
    {IID_IOUTPUTPAGES, 0x16318, "output pages, as the export actions choose the pages"},
    {IID_ISCRIPT, 0x7703, "script object, as the script providers hand documents, pages and page items to scripts"},
    {IID_ISCRIPTERRORUTILS, 0x770c, "script error utilities, as the list parameter reader reports a wrong type"},
    {IID_ISERVERSESSIONSERVICE, 0x1dbff, "session service, as start-up and the server-edition test ask the session"},
    {IID_ITEXTMODEL, 0x202, "text model, as the text import reads the imported story through it"},
    {IID_ISTYLEINFO, 0x218, "style information, as the create-paragraph-style command carries the name"},
    {IID_ISTYLEGROUPHIERARCHY, 0xca0b, "style group hierarchy, as the paragraph-style drop-down walks it"},
    {IID_IPARASTYLEGROUPMANAGER, 0xca0c, "paragraph style group manager, as the paragraph-style drop-down finds the root"},
    {IID_IFRAMELISTCOMPOSER, 0x241, "composer of a frame list, as the text frame helper recomposes"},
    {IID_ITEXTCOLUMNSIZER, 0x256, "text column settings of a text frame, as the split part copies them"},
    {IID_ITEXTTARGET, 0x27e, "text target, as the tagged-text export is given its range"},
    {IID_ITEXTMODELCMDS, 0x2fe, "text-model commands, as the text helpers insert, delete, paste and style"},
    {IID_IITEMLOCKDATA, 0x2c50, "item lock data of a story, as the text helper asks whether it may change it"},
    {IID_IIMPORTPROVIDER, 0x7301, "tagged-text import provider, as the text import command runs it"},
    {IID_ITAGGEDTEXTEXPORTPREFS, 0x8b01, "tagged-text export preferences, as the export-settings command sets them"},
    {IID_IMULTICOLUMNTEXTFRAME, 0xca12, "multi-column text frame, as the text frame helper finds its frame"},
    {IID_IEXPORTPROVIDER, 0x16317, "tagged-text export provider, as the formatted text export runs it"},
    {IID_IPAGELIST, 0x52c, "page list, as the document helper counts, finds and numbers pages"},
    {IID_ISECTIONLIST, 0x4c02, "section list, as the document helper counts pages per section"},
    {IID_ISECTION, 0x4c01, "section, as the document helper reads names and start numbers"},
    {IID_ISECTIONNAMEUTILS, 0x4c0c, "section-name utilities, as the page count filters layouts"},
    {IID_IPAGEUTILS, 0x832, "page utilities, as the document helper asks a page's side"},
    {IID_IMASTERITEMUTILS, 0x1413, "master-item utilities, as the page walk adds master items"},
    {IID_IPAGESETUPPREFS, 0x515, "page-setup preferences, as the column data widens right-hand pages"},
    {IID_IMEASUREMENTSYSTEM, 0x1203, "measurement system, as the millimetre conversions ask it"},
    {IID_INEWLAYERCMDDATA, 0x304, "new-layer data, as layers are created"},
    {IID_ILAYERPAIRCMDDATA, 0x30a, "duplicate-layer data, as layer mappings duplicate content"},
    {IID_IPAGECMDDATA, 0x504, "new-page data, as pages are created and inserted"},
    {IID_IAPPLYMASTERCMDDATA, 0x533, "apply-master data of the new-page and new-spread commands"},
    {IID_INEWSPREADCMDDATA, 0x516, "new-spread data, as documents are appended"},
    {IID_IBINDINGLOCATIONDATA, 0x530, "binding location of the new-spread command"},
    {IID_ISPREADPAIRCMDDATA, 0x50f, "duplicate-spread data, as documents are appended"},
    {IID_ISECTIONCMDDATA, 0x4c03, "section data, as the section start is set"},
    {IID_IPAGECOLUMNSCMDDATA, 0x511, "page-columns data, as a page's columns are set"},
    {IID_IPAGESIZECMDDATA, 0x50e, "page-size data, as the page height is set"},
    {IID_IDOCUMENTUTILS, 0x15f, "document utilities, as the document helper saves and closes"},
    {IID_IOPENFILECMDDATA, 0x730b, "open-file data, as the document helper opens a file or a copy"},
    {IID_IXMLELEMENTCOMMANDS, 0xbf30, "XML element commands, as place elements are created, moved and deleted"},
    {IID_IDOCUMENTLOG, 0x16f, "document history, as the document-open responder reads the last platform"},
    {IID_IFONTMGR, 0x3e01, "font manager, as the adornment finds the default font"},
    {IID_IFRAMETYPE, 0x16201, "frame type, as the adornment decides whether a label applies"},
    {IID_ICOPYCMDDATA, 0xf01, "copy data, as the page-item helper duplicates an item"},
    {IID_IGRAPHICFRAMEDATA, 0x16cd, "graphic frame, as the page-item helper classifies image frames"},
    {IID_ILOCKPOSITION, 0x2c19, "lock position of an item, as the page-item helper asks whether it may move"},
    {IID_IBOUNDSCMDDATA, 0x2c1d, "set-bounding-box data, as the page-item helper moves top and bottom"},
    {IID_IMOVERELATIVECMDDATA, 0x2c28, "move-relative (transform) data, as the page-item helper moves an item and the asset helper scales an image"},
    {IID_IPLACEPIDATA, 0x2c02, "place data, as the asset helper places an image into its frame"},
    {IID_ITRANSFORM, 0x2c07, "transform of a graphic, as the asset helper finds its frame location"},
    {IID_IIMPORTCMDDATA, 0x7307, "import command data, as the asset helper imports a file by URI"},
    {IID_ILINKMANAGER, 0x8c41, "link manager of a document, as the asset helper finds a graphic's link"},
    {IID_ILINKOBJECT, 0x8c42, "link object, as the asset helper finds the placed graphics of a frame"},
    {IID_ILINK, 0x8c3c, "link, as the link responder finds a link's item and resource"},
    {IID_ILINKCMDSIGNALDATA, 0x8c26, "update-link signal data, as the link responder finds the command"},
    {IID_IPAGETYPEUTILS, 0x2c38, "page-type utilities, as the page-item helper classifies items"},
    {IID_ITEXTWRAPUTILS, 0x3734, "text-wrap utilities, as the text frame helper ignores text wrap"},
    {IID_ISWATCHUTILS, 0x16d9, "swatch utilities, as the layout selection suite tints the frames it gave data"},
    {IID_ITABLEMODEL, 0xb606, "table model, as the page-item helper classifies tables"},
    {IID_ITABLEFRAME, 0xb62e, "table frame, as the page-item helper classifies tables"},
    {IID_ITABLETEXTCONTAINER, 46671, "table text container, as the table helper finds a table's holding frame"},
    {IID_IPMUNKNOWNDATA, 0x1018, "object slot of a command, as the index import hands over its data object"},
    {IID_IXMLIMPORTOPTIONS, 0xbf27, "XML import options, as the index import copies the document's"},
    {IID_IIMPORTXMLDATA, 0xbf60, "XML import data, as the index import names its file and element"},
    {IID_ILAYOUTTARGET, 0x17f, "layout target, as the layout selection suite lists the selected items"},
    {IID_ILAYOUTSELECTIONSUITE, 0x180, "layout selection suite, as a page item is selected for the user"},
    {IID_ISELECTIONMANAGER, 0x182, "selection manager of a context, as the selection actions find their suite"},
    {IID_ITOOLUTILS, 0x19b, "tool utilities, as the selection and text tools are activated"},
    {IID_IOWNEDITEM, 0x282, "owned item of a table, as a table is selected through its anchor"},
    {IID_IEDITSELECTIONTEST, 0x28e, "edit test of a concrete selection, as the text and table suites ask it"},
    {IID_ISPREADLAYER, 0x303, "spread layer, as the drop reads the active layer's name"},
    {IID_ITABLETARGET, 0xb617, "table target, as the table suite finds its table model"},
    {IID_IXMLREFERENCEDATA, 0xbf08, "XML reference of a table, as the suites recognise a server table"},
    {IID_ISELECTIONUTILS, 0x16103, "selection utilities, as the active selection is cleared"},
    {IID_ILAYOUTCONTROLDATA, 0x1d00c, "layout control data, as the drop reads the active layer"},
    {IID_ITEXTSELECTIONSUITE, 0x1d30f, "text selection suite, as a frame's text is selected for the user"},
    {IID_ILAYOUTUIUTILS, 0x1d03e, "layout utilities, as the front document is found and a drop point converted"},
};

// Class numbers form a space of their own and may repeat interface numbers: 0x304 is both
// IID_INEWLAYERCMDDATA and kNewLayerCmdBoss, and 0x1018 is both IID_IPMUNKNOWNDATA and
// kCommandCollectionCmdBoss. Messages such as kItemStateChangedMessage are class IDs too, so they
// must not share a number with a boss or a command in this table or in the other class lists.
const Named<ClassID> kNamedClasses[] = {
    {kGroupItemBoss, 0x401, "group, as the outermost-group walk of the placed-items structure compares it"},
    {kApplicationScriptClass, 0x770a, "application script class, as the preference providers define their objects on it"},
    {kSplineItemBoss, 0x6201, "frame, as the enclosing-frame walk compares the classes it climbs"},
    {kTextStoryBoss, 0x201, "story, as a place element's content is compared with it"},
    {kCreateParaStyleCmdBoss, 0x20c, "create-paragraph-style command, as a missing style is created"},
    {kTextLinkCmdBoss, 0x213, "link command, as a split part is threaded"},
    {kTextUnlinkCmdBoss, 0x214, "unlink command, as a thread is duplicated as one frame"},
    {kImportXMLFileCmdBoss, 0xbf0d, "XML import command, as the index import runs it"},
    {kImportXMLDataBoss, 0xbf9c, "XML import data object, as the index import creates it"},
    {kToolGroup, 0x1d010, "tool group, as the active tool is read and set"},
    {kSelectionToolBoss, 0x1d016, "selection tool, as it is activated"},
    {kLayoutWidgetBoss, 0x1d003, "layout view, as the publication view's actions compare a context's view"},
    {kTextToolBoss, 0x1d303, "text tool, as it is activated and compared"},
    {kInsertBreakCharacterCmdBoss, 0x29c, "insert-break command, as the text helper adds a break character"},
    {kTextTargetBoss, 0x2c0, "text target, as the tagged-text export is given its range"},
    {kTaggedTextImportProviderBoss, 0x8a01, "tagged-text import provider, as the text import command creates it"},
    {kTaggedTextExportProviderBoss, 0x8a14, "tagged-text export provider, as the formatted text export creates it"},
    {kMillimetersBoss, 0x1205, "millimetre unit, as the unit conversions look it up"},
    {kNewLayerCmdBoss, 0x304, "new-layer command"},
    {kShowHideLayerCmdBoss, 0x308, "show/hide-layer command"},
    {kRenameLayerCmdBoss, 0x309, "rename-layer command"},
    {kMoveToLayerCmdBoss, 0x30a, "move-to-layer command"},
    {kDeleteLayerCmdBoss, 0x30b, "delete-layer command"},
    {kDuplicateLayerCmdBoss, 0x318, "duplicate-layer command"},
    {kNewSpreadCmdBoss, 0x505, "new-spread command"},
    {kDeleteSpreadCmdBoss, 0x506, "delete-spread command"},
    {kNewPageCmdBoss, 0x508, "new-page command"},
    {kDeletePageCmdBoss, 0x509, "delete-page command"},
    {kDuplicateSpreadCmdBoss, 0x52a, "duplicate-spread command"},
    {kModifySectionSettingsCmdBoss, 0x4c04, "modify-section-settings command"},
    {kSetPageColumnsCmdBoss, 0x50d, "set-page-columns command"},
    {kSetPageSizeCmdBoss, 0x502, "set-page-size command"},
    {kOpenDocCmdBoss, 0xe05, "open-file command, as the document helper opens documents"},
    {kAddPageItemAdornmentCmdBoss, 0x2c3b, "add-adornment command, as the session facade adorns placed items"},
    {kItemStateCmdBoss, 0x2c01, "item-state command, as the UI observer adorns the items it names"},
    {kItemStateChangedMessage, 0x1006, "item-state change, as the UI observer reacts to it"},
    {kRemovePageItemAdornmentCmdBoss, 0x2c3c, "remove-adornment command, as the session facade takes it off"},
    {kDeleteCmdBoss, 0xf02, "delete command, as the page-item helper destroys an item"},
    {kCopyCmdBoss, 0xf0c, "copy command, as the page-item helper duplicates an item"},
    {kSetBoundingBoxCmdBoss, 0x2c26, "set-bounding-box command, as the page-item helper resizes"},
    {kMoveRelativeCmdBoss, 0x2c44, "move-relative command, as the page-item helper moves"},
    {kSendBackwardCmdBoss, 0x2c76, "send-backward command, as a split part goes behind its frame"},
    {kMoveToSpreadCmdBoss, 0x541, "move-to-spread command, as the document helper moves items to a page's spread"},
    {kChangeILGCmdBoss, 0x20a, "inline-graphic command, as a new image frame is anchored in text"},
    {kCommandCollectionCmdBoss, 0x1018, "command collection, as the button helper runs its behaviour commands"},
    {kAppearanceItemBoss, 83212, "appearance item, as the button helper's create makes a button"},
    {kBehaviorBoss, 87555, "behaviour, as the adopt command names the class it adopts"},
    {kSetBehaviorURLCmdBoss, 87582, "set-URL command, as the button helper sets a behaviour's URL"},
    {kBehaviorCmdBoss, 87616, "behaviour command, as the button helper makes a show-state behaviour"},
    {kAdoptBehaviorCmdBoss, 87782, "adopt command, as the button helper adopts that behaviour"},
    {kRemoveFromHierarchyCmdBoss, 0x2c1a, "remove-from-hierarchy command, as the asset helper unwraps an import"},
    {kPlaceItemInGraphicFrameCmdBoss, 0x2c20, "place-in-graphic-frame command, as the asset helper places an image"},
    {kSendToBackCmdBoss, 0x2c77, "send-to-back command, as the asset helper arranges a new image"},
    {kImportCmdBoss, 0x7304, "import command, as the asset helper imports a file"},
    {kPDFExportCmdBoss, 0x2505, "PDF export command, as the export actions write a PDF"},
};

// Interfaces numbered by the host itself. No number is recorded, because only two things matter:
// it lies in the own block and is used once. These constants may therefore be renumbered within
// the block without touching this list. A new own interface has to be added by hand, as the test
// sees only what is listed. When an interface moves to the named table, its row here must go, or
// it fails both the range check and the duplicate check.
const PMIID kOwnInterfaces[] = {
    IID_IBOSSIDENTITY,   IID_ISESSION,          IID_IAPPLICATION,      IID_IDOCUMENTLIST,
    IID_IITEMLAYER,      IID_ICOMMAND,          IID_ICOMMANDSEQUENCE,  IID_IABORTABLECMDSEQ,
    IID_IK2SERVICEPROVIDER, IID_ISTARTUPSHUTDOWN, IID_IERRORSTRINGSERVICE, IID_IDOCUMENTNOTIFYUTILS,
    IID_ISTORYLIST,      IID_ISTYLELIST,        IID_IFRAMELIST,        IID_ITEXTEDITDATA,
    IID_ITEXTFRAMEOPTIONS, IID_IXMLELEMENT,     IID_IXMLSTRUCTURE,     IID_IXMLTAG,
    IID_IHYPERLINK,      IID_IHYPERLINKLIST,    IID_IANCHOREDOBJECTDATA,
    IID_IUNITOFMEASURE,    IID_ICOMMANDPROCESSOR, IID_IXMLELEMENTCMDDATA, IID_IRESPONDER, IID_ILINKRESOURCE, IID_ISWATCHLIST, IID_IGRAPHICATTRIBUTES,
    IID_ITEXTWRAPDATA,   IID_IREALNUMBERDATA, IID_ISCRIPTPROVIDER, IID_ISCRIPTRUNNER,
    IID_IINTEGRATORTARGET, IID_ISELECTIONEXTENSION, IID_ITOOL, IID_ITABLESELECTIONSUITE,
    IID_IDRAGDROPSOURCE, IID_IDRAGDROPCONTROLLER, IID_IDATAEXCHANGEHANDLER, IID_IDRAGDROPTARGETFLAVORHELPER,
    IID_IDRAGDROPTARGET, IID_ITEXTFRAMERANGE,
};
// Related classes can stand on different sides, so a name does not tell which list it belongs to:
// kSendToBackCmdBoss is named with 0x2c77 while kBringToFrontCmdBoss is here, and kMillimetersBoss
// is named while kPointsUnitBoss is here. What decides is whether a fixed number is recorded for
// the class. kJournalRestoredMessage stands among the bosses because messages draw on the same
// numbers.
const ClassID kOwnClasses[] = {kUtilsBoss,         kSessionBoss, kAppBoss,   kWorkspaceBoss,   kDocBoss,
                               kDocWorkspaceBoss,  kDocumentLayerBoss,       kSpreadBoss,      kMasterPagesBoss,
                               kPageBoss,          kPageItemBoss,            kJournalRestoredMessage,  kSectionBoss,     kPointsUnitBoss,
                               kStyleBoss, kMultiColumnItemBoss, kXMLElementBoss, kXMLTagBoss,
                               kHyperlinkDestinationBoss, kHyperlinkSourceBoss, kInlineItemBoss, kInsertTextCmdBoss,
                               kDeleteTextCmdBoss, kPasteTextCmdBoss, kApplyTextStyleCmdBoss, kCreateCharStyleCmdBoss,
                               kDeleteStoryCmdBoss, kXMLElementCmdBoss, kFillCmdBoss, kFillTintCmdBoss, kIgnoreTextWrapCmdBoss,
                               kGraphicFrameBoss, kImageItemBoss, kLinkBoss, kLinkResourceBoss, kUpdateLinkCmdBoss,
                               kMultiStateObjectBoss, kAppearanceStateBoss, kBringToFrontCmdBoss,
                               kScriptPreferenceBoss, kScriptRunnerBoss, kAbstractSelectionBoss, kLayoutSelectionBoss,
                               kTableSelectionBoss, kTextSelectionBoss};
// Implementation IDs have no named counterpart: the test passes an empty table for them, so each
// one listed here or in the user interface's list must lie in the own block. With so many
// constants the likeliest slip is giving a new one a number already taken, which the duplicate
// check reports by its number in hex. Listing the same constant twice fails in the same way.
const ImplementationID kOwnImplementations[] = {
    kParaStyleGroupManagerImpl,
    kSessionImpl,        kServerSessionServiceImpl, kApplicationImpl,   kDocumentListImpl, kWorkspaceImpl,
    kSubjectImpl,        kDocumentImpl,             kSpreadListImpl,    kSpreadImpl,       kMasterSpreadListImpl,
    kMasterSpreadImpl,   kLayerListImpl,            kDocumentLayerImpl, kHierarchyImpl,    kGeometryImpl,
    kMarginsImpl,        kColumnsImpl,              kMasterPageImpl,    kItemLayerImpl,    kStringDataImpl,
    kBoolDataImpl,       kUIDDataImpl,              kIntDataImpl,       kStartupShutdownProviderImpl,
    kErrorStringProviderImpl, kWindowListUtilsImpl, kDocumentNotifyUtilsImpl, kCommandProcessorImpl,
    kTextModelImpl, kStoryListImpl, kStyleListImpl, kStyleInfoImpl, kFrameListImpl, kItemLockDataImpl,
    kTextModelCmdsImpl, kTextEditDataImpl, kStyleInfoDataImpl, kInsertTextCmdImpl, kDeleteTextCmdImpl,
    kPasteTextCmdImpl, kApplyTextStyleCmdImpl, kCreateStyleCmdImpl, kInsertBreakCharacterCmdImpl,
    kDeleteStoryCmdImpl, kFrameListComposerImpl, kMultiColumnTextFrameImpl, kTextColumnSizerImpl,
    kTextFrameOptionsImpl, kTextLinkCmdImpl, kTextUnlinkCmdImpl, kTextFrameGeometryImpl, kXMLElementImpl,
    kXMLStructureImpl, kXMLTagImpl, kHyperlinkImpl, kHyperlinkListImpl, kAnchoredObjectDataImpl,
    kTextTargetImpl, kTaggedTextExportPrefsImpl, kTaggedTextExportProviderImpl, kTaggedTextImportProviderImpl,
    kPMUnknownDataImpl, kXMLImportOptionsImpl, kImportXMLDataImpl, kImportXMLFileCmdImpl,
    kPageListImpl,       kSectionListImpl,          kSectionImpl,       kSectionNameUtilsImpl, kPageUtilsImpl,
    kMasterItemUtilsImpl, kPageSetupPrefsImpl,      kMeasurementSystemImpl, kPointsUnitImpl, kMillimetersUnitImpl,
    kSpreadGeometryImpl, kNewLayerCmdDataImpl,      kLayerPairCmdDataImpl, kPageCmdDataImpl, kApplyMasterCmdDataImpl,
    kNewSpreadCmdDataImpl, kSpreadPairCmdDataImpl,  kSectionCmdDataImpl, kPageColumnsCmdDataImpl, kPageSizeCmdDataImpl,
    kNewLayerCmdImpl,    kShowHideLayerCmdImpl,     kRenameLayerCmdImpl, kMoveToLayerCmdImpl, kDeleteLayerCmdImpl,
    kDuplicateLayerCmdImpl, kNewSpreadCmdImpl,      kDeleteSpreadCmdImpl, kNewPageCmdImpl, kDeletePageCmdImpl,
    kDuplicateSpreadCmdImpl, kModifySectionCmdImpl, kSetPageColumnsCmdImpl, kSetPageSizeCmdImpl,
    kBindingLocationDataImpl, kDocumentUtilsImpl, kOpenFileCmdDataImpl, kOpenDocCmdImpl, kXMLElementCommandsImpl,
    kXMLElementCmdDataImpl, kXMLElementCmdImpl, kFontMgrImpl, kFrameTypeImpl, kPageItemAdornmentListImpl,
    kClassIDDataImpl, kAddPageItemAdornmentCmdImpl, kRemovePageItemAdornmentCmdImpl,
    kDocumentLogImpl, kDuringOpenDocProviderImpl,
    kLockPositionImpl, kPageItemUtilsImpl, kSwatchListImpl, kGraphicAttributesImpl, kTextWrapDataImpl,
    kTextWrapUtilsImpl, kRealNumberDataImpl, kBoundsCmdDataImpl, kMoveRelativeCmdDataImpl, kCopyCmdDataImpl,
    kDeleteCmdImpl, kCopyCmdImpl, kSetBoundingBoxCmdImpl, kMoveRelativeCmdImpl, kSendBackwardCmdImpl,
    kFillCmdImpl, kFillTintCmdImpl, kIgnoreTextWrapCmdImpl, kMoveToSpreadCmdImpl,
    kGraphicFrameDataImpl, kTransformImpl, kLinkObjectImpl, kLinkManagerImpl, kLinkImpl, kLinkResourceImpl,
    kImportCmdDataImpl, kPlacePIDataImpl, kImportCmdImpl, kRemoveFromHierarchyCmdImpl,
    kPlaceItemInGraphicFrameCmdImpl, kSendToBackCmdImpl, kUpdateLinkCmdImpl,
    kPDFExportPrefsImpl, kPDFSecurityPrefsImpl, kPDFExportPresetListImpl, kUIFlagDataImpl, kOutputPagesImpl,
    kPDFExportFileDataImpl, kPDFExportCmdImpl,
    kRangeDataImpl, kChangeILGCmdImpl, kCommandCollectionImpl, kCommandCollectionCmdImpl, kBringToFrontCmdImpl, kArrangeUtilsImpl,
    kBehaviorListImpl, kBehaviorDataImpl, kBehaviorCmdDataImpl, kSetBehaviorURLCmdImpl, kBehaviorEventDataImpl,
    kBehaviorCmdImpl, kAdoptBehaviorCmdImpl, kAppearanceListImpl, kAppearanceItemFacadeImpl,
    kPersistentScriptImpl, kApplicationScriptImpl, kPreferenceScriptImpl, kScriptErrorUtilsImpl, kScriptRunnerImpl,
    kActiveContextImpl, kSelectionManagerImpl, kIntegratorTargetImpl, kLayoutTargetImpl, kSelectionTextTargetImpl,
    kTableTargetImpl, kLayoutSelectionSuiteImpl, kTextSelectionSuiteImpl, kTableSelectionSuiteImpl, kTextEditTestImpl,
    kTableEditTestImpl, kSelectionUtilsImpl, kLayoutUIUtilsImpl, kLayoutControlDataImpl, kSpreadLayerImpl,
    kToolUtilsImpl, kToolImpl, kTextFrameRangeImpl, kPageItemLockDataImpl, kTableXMLReferenceDataImpl,
    kOwnedItemImpl, kTableFrameImpl, kDragDropControllerImpl, kLayoutDragDropTargetImpl, kItemStateCmdImpl,
};
// Services are few enough for a single list, which goes to the check directly without being joined
// to a second one.
const ServiceID kOwnServices[] = {kStartupShutdownService, kErrorStringService};

// The headless user interface's numbers.
const Named<PMIID> kUINamedInterfaces[] = {
    {IID_ICONTROLVIEW, 0x601, "control view, as the widget wrappers find a widget and its frame"},
    {IID_IBOOLEANCONTROLDATA, 0x602, "boolean control data, as the button wrappers and the alert dialog observe it"},
    {IID_ITEXTCONTROLDATA, 0x603, "text control data, as the text wrappers read and write it"},
    {IID_IPANELCONTROLDATA, 0x607, "panel control data, as the adaptors find widgets by ID"},
    {IID_IWIDGETPARENT, 0x60b, "widget parent, as the adaptors look for the enclosing panel"},
    {IID_ICOUNTERCONTROLDATA, 0x60e, "counter control data, as the scroll-bar wrapper reads it"},
    {IID_IDIALOGCONTROLLER, 0x62a, "dialog controller, as dialog observers query it"},
    {IID_ITRISTATECONTROLDATA, 0x62b, "tri-state control data, as the check-box wrapper reads it"},
    {IID_IDROPDOWNLISTCONTROLLER, 0x636, "drop-down list controller, as the drop-down wrappers select"},
    {IID_ISTRINGLISTCONTROLDATA, 0x637, "string list control data, as the drop-down wrappers fill it"},
    {IID_ITEXTVALUE, 0x639, "text value, as the number-edit wrapper reads it"},
    {IID_IWINDOW, 0x112, "window, as the dialog helper sets a title"},
    {IID_IDIALOGMGR, 0x11c, "dialog manager, as the dialog helper creates dialogs"},
    {IID_ISYSFILEDATA, 0xe03, "system file data, as file widgets hold a path"},
    {IID_IIDLETASKMGR, 0x14f, "idle-task manager of the session, as the diagnostic wait finds the idle task"},
    {IID_IMENUSTOREDSTATE, 0x15e, "stored state of a dynamic menu, as the publication view's pop-up menu reads it"},
    {IID_IPANELMENUDATA, 0x617, "panel-menu data, as the tree-node handler finds the panel's pop-up menu"},
    {IID_ISHORTCUTMANAGER, 0xd203, "shortcut manager, as the default shortcuts are added"},
    {IID_IMENUMANAGER, 0xd204, "menu manager, as the tree-node handler pops up a menu"},
    {IID_ISTRUCTUREVIEWSTATE, 0x1331d, "structure view state, as the UI utilities ask whether the view is shown"},
    {IID_ISHORTCUTUTILS, 0x1610b, "shortcut utilities, as the default shortcut texts are parsed"},
    {IID_ISTRUCTUREVIEWUTILS, 0x16422, "structure view utilities, as the UI utilities find the view's state"},
    {IID_IACTIVECONTEXT, 0x122, "active context, the protocol under which the publication view hears of a new front document"},
    {IID_IINTERFACEFONTS, 0x154, "interface fonts, as the plan widget measures its cells' lines"},
    {IID_IRASTERPORT, 0x1606, "raster port, whose setting the plan widget sets around its cells"},
    {IID_IUICOLORLISTUTILS, 90376, "colour list utilities, as the preferences dialog lists the note colours"},
};
// Kept apart from the list above only for reading. Both lists are merged before the check, so a
// number used here must not occur there either.
const PMIID kUIOwnInterfaces[] = {IID_IDIALOG,        IID_IPANELMGR,  IID_IACTIONMANAGER, IID_IACTIONCOMPONENT,
                                  IID_IEVENTHANDLER, IID_IIDLETASK, IID_ISHORTCUTTABLE, IID_IDYNAMICMENU};
// The named classes of the user interface are all messages. Two of their numbers are adjacent,
// 0x774 and 0x775, so a slip of one in either would show both as a wrong number and, if the row
// were changed to match, as a duplicate.
const Named<ClassID> kUINamedClasses[] = {
    {kTrueStateMessage, 0x768, "pressed or selected message, as the alert dialog observer reacts to it"},
    {kTextChangeStateMessage, 0x774, "text changed message, as template rows react to it"},
    {kPopupChangeStateMessage, 0x775, "drop-down changed message, as dialog observers react to it"},
};
// kFalseStateMessage and kUnknownStateMessage have own numbers although their sibling
// kTrueStateMessage is fixed at 0x768. The three are therefore not consecutive, and code must
// compare them by constant, never by an offset from one another.
const ClassID kUIOwnClasses[] = {kFalseStateMessage,    kUnknownStateMessage,  kCounterChangeMessage, kListChangeMessage,
                                 kSysFileChangeMessage, kPanelWidgetBoss,      kButtonWidgetBoss,     kCheckBoxWidgetBoss,
                                 kStaticTextWidgetBoss, kTextEditWidgetBoss,   kCounterWidgetBoss,    kDropDownWidgetBoss,
                                 kNumberEditWidgetBoss, kStringDataWidgetBoss, kFileWidgetBoss,       kImageWidgetBoss,
                                 kDialogPanelBoss,      kPalettePanelBoss,     kDialogBoss,           kWidgetBoss,
                                 kHostActionComponentBoss, kSetUIPrefsCmdBoss};
// These share the own block with kOwnImplementations. A number that is free in this list may be
// taken in the other one, so a new implementation has to be checked against both.
const ImplementationID kUIOwnImplementations[] = {
    kControlViewImpl,     kPanelControlDataImpl, kWidgetParentImpl,           kBooleanControlDataImpl,
    kTextControlDataImpl, kCounterControlDataImpl, kTriStateControlDataImpl,  kDropDownListControllerImpl,
    kStringListControlDataImpl, kTextValueImpl, kSysFileDataImpl,              kDialogImpl,
    kWindowImpl,          kDialogMgrImpl,        kPanelMgrImpl,               kDialogObserverImpl,
    kDialogControllerImpl, kPalettePanelViewImpl,
    kActionManagerImpl,   kMenuManagerImpl,      kShortcutManagerImpl,        kShortcutUtilsImpl,
    kShortcutTableImpl,   kHostActionComponentImpl, kStructureViewUtilsImpl,  kStructureViewStateImpl,
    kPanelMenuDataImpl,   kEventHandlerImpl,     kIdleTaskMgrImpl,            kSetUIPrefsCmdImpl,
    kUIColorListUtilsImpl, kMenuStoredStateImpl,
};

// Merges two tables so that one run of checkSpace sees a whole number space; checking them
// separately would miss a number that occurs once in each. T must be given explicitly at the call,
// because an array argument is not converted to a span during template deduction. The result is a
// copy in one contiguous block, which is what the span parameters of checkSpace need.
template <class T>
std::vector<T> joined(std::span<const T> first, std::span<const T> second) {
    std::vector<T> all(first.begin(), first.end());
    // Appending keeps the order of both tables, so when a number occurs in each, the entry from
    // the second table is the one reported.
    all.insert(all.end(), second.begin(), second.end());
    return all;
}

// Both ends belong to the block. The same bounds serve interfaces, classes, implementations and
// services, which works because each kind is checked in its own space: an own interface and an own
// class may carry the same number.
bool own(uint32_t number) { return number >= kHostOwnFirst && number <= kHostOwnLast; }

// Named numbers are the plug-ins'; own numbers lie in the own block; no number names two things.
template <class ID>
void checkSpace(const char* space, std::span<const Named<ID>> named, std::span<const ID> owned) {
    // The set is local, so uniqueness holds within one call and one kind of identifier. It is
    // filled by both loops, which means that an own number is also compared with the named ones.
    std::set<uint32_t> seen;
    // The checks in both loops are EXPECTs, so one run lists every wrong or repeated number
    // instead of stopping at the first.
    for (const Named<ID>& entry : named) {
        // Catches a constant whose header value has drifted from the recorded number. The two
        // checks that follow use the recorded number, so they still judge the table correctly when
        // this one fails.
        EXPECT_EQ(entry.id.Get(), entry.number) << space << ": " << entry.source;
        // A named number inside the own block would sooner or later meet one that the host hands
        // out itself, so it is refused even while no clash exists yet.
        EXPECT_FALSE(own(entry.number)) << space << ": " << entry.source;
        // The second member of insert's result is false when the number is already present. The
        // message then quotes the later row, and the earlier one has to be looked up by the
        // number.
        EXPECT_TRUE(seen.insert(entry.number).second) << space << ": " << entry.source;
    }
    // Own identifiers carry no description, so the messages in this loop give the kind and the
    // number in hex, to be searched for in the headers.
    for (ID id : owned) {
        // This is the counterpart of the range check on named numbers: since those must lie
        // outside the block and these inside it, the two groups cannot meet as long as both checks
        // hold.
        EXPECT_TRUE(own(id.Get())) << space << " 0x" << std::hex << id.Get();
        // What this mainly finds is two own constants with one number, or one constant listed
        // twice. The number comes from Get() here, as there is no recorded one to compare with.
        EXPECT_TRUE(seen.insert(id.Get()).second) << space << " 0x" << std::hex << id.Get() << " twice";
    }
}

TEST(HostIDs, NamedNumbersAreThePlugInsAndOwnNumbersKeepClear) {
    // The explicit template argument is needed because the spans cannot be deduced from the
    // vectors passed in. Those vectors are temporaries that live until the end of the full
    // statement, so the spans stay valid for the whole call and must not be kept beyond it.
    checkSpace<PMIID>("interface", joined<Named<PMIID>>(kNamedInterfaces, kUINamedInterfaces),
                      joined<PMIID>(kOwnInterfaces, kUIOwnInterfaces));
    // The class space takes in bosses, commands, messages and the tool group together, from the
    // four class lists above. A list left out of this call would compile without complaint and
    // simply go unchecked.
    checkSpace<ClassID>("class", joined<Named<ClassID>>(kNamedClasses, kUINamedClasses),
                        joined<ClassID>(kOwnClasses, kUIOwnClasses));
    // The empty braces become an empty span of named entries, so the first loop does nothing and
    // only the range and uniqueness of the own numbers are tested. They carry no type, which is
    // another reason for naming ImplementationID explicitly.
    checkSpace<ImplementationID>("implementation", {}, joined<ImplementationID>(kOwnImplementations, kUIOwnImplementations));
    // The array converts straight to a span over its two elements, so nothing is copied here.
    checkSpace<ServiceID>("service", {}, kOwnServices);
}

}  // namespace

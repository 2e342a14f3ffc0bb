// The logic plug-in's classes, added interfaces, string table, error strings, scripting table and
// host-program jobs.
#include "inVORNLogicResources.h"

#include "DocumentIDs.h"
#include "HostIDs.h"
#include "ScriptingIDs.h"
#include "inVORNLogicID.h"
#include "inVORNLogicJobs.h"
#include "inVORNLogicScriptEventProvider.h"
#include "inVORNLogicScriptUtils.h"

namespace {

using E = ScriptElement;
using P = inVORNLogicScriptEventProvider;
using T = ScriptType;
// The event object's ID, wrapped once as a class ID so that the rows below can name the event
// object as the owner of their methods and properties. Six of the seven event rows use it; the
// remaining one, vornLogicEvent, belongs to the application's class instead, because that is where
// a script gets hold of the event. Being constexpr, the value needs no start-up code and is ready
// whenever the table is built, in whatever order other static objects are initialised.
constexpr ClassID kEventClass{P::kEventObject};

// Builds one row of the scripting table and fixes its last field to the event provider's boss, so
// no row has to repeat it. That boss is registered in the class list below with
// IID_ISCRIPTPROVIDER, and the two entries belong together: without the registration these rows
// would name a provider class that the plug-in does not declare. Use this helper only for elements
// which that provider handles; an element of another provider needs a row naming its own boss. The
// rows pass string literals as names, and these stay valid for the whole run.
ScriptElement eventScripting(E::Kind kind, ClassID objectClass, ScriptID id, const char* name,
                             std::vector<ScriptParameter> parameters, ScriptType result) {
    // The order here differs from the parameter order: the kind comes first in a call but third in
    // the row, after the class and the ID. The getValue row, for example, becomes kEventClass,
    // kGetValue, kMethod, "getValue", one string parameter called name, a string result and the
    // provider's boss. The values are matched by position, so a change to ScriptElement's layout
    // has to be followed here. The parameter list was taken by value and is moved on, which spares
    // a second copy; it must not be read after this line.
    return {objectClass, id, kind, name, std::move(parameters), result, kinVORNLogicScriptEventProviderBoss};
}

// The scripting table: app.vornLogicEvent, the event object of the handler scripts, and the
// other objects of inVORNLogicScripting.cpp.
std::vector<ScriptElement> scriptingTable() {
    // The path of a script runs down these rows: app.vornLogicEvent yields the event object, and
    // the six rows on kEventClass are what can be called or read on it. A read-only property has
    // an empty parameter list, and a method that gives nothing back is declared with T::kNone.
    // Within a parameter list the order counts as well as the IDs: setValue declares name before
    // value, and associate declares the index before the page item. A new event member needs its
    // ID in the provider class, a row here and its handling in the provider, since a row only
    // declares it.
    std::vector<ScriptElement> table{
        eventScripting(E::kReadOnlyProperty, kApplicationScriptClass, P::kEventProperty, "vornLogicEvent", {},
                       T::kObject),
        eventScripting(E::kMethod, kEventClass, P::kGetValue, "getValue", {{P::kName, "name", T::kString}},
                       T::kString),
        eventScripting(E::kMethod, kEventClass, P::kSetValue, "setValue",
                       {{P::kName, "name", T::kString}, {P::kValue, "value", T::kString}}, T::kNone),
        eventScripting(E::kMethod, kEventClass, P::kAssociate, "associate",
                       {{P::kIndex, "index", T::kInt32}, {P::kPageItem, "pageItem", T::kObject}}, T::kNone),
        eventScripting(E::kMethod, kEventClass, P::kDestroy, "destroy", {{P::kPageItem, "pageItem", T::kObject}},
                       T::kNone),
        eventScripting(E::kReadOnlyProperty, kEventClass, P::kAllPageItems, "allPageItems", {}, T::kList),
        eventScripting(E::kReadOnlyProperty, kEventClass, P::kActiveDocument, "activeDocument", {}, T::kObject),
    };
    // The other scripting objects are kept in a named local because the insert below needs a begin
    // and an end from the same container. Calling inVORNLogicScripting() once for each iterator
    // would risk pairing iterators of two different vectors, which is undefined behaviour.
    std::vector<ScriptElement> objects = inVORNLogicScripting();
    // Appending at the end keeps the seven event rows in front: if the other list held 20 rows,
    // the table would have 27 and the first of the others would sit at index 7. An empty list
    // leaves just the event rows. Nothing here looks for duplicates, so an element declared in
    // both lists would stand in the table twice; keep each class and ID pair in one of them. The
    // elements are copied, so the table does not depend on the local list after the return.
    table.insert(table.end(), objects.begin(), objects.end());
    // Returned by value, so the caller owns a table of its own. The only call is in the
    // initialiser of the static resources below, which means the two lists are joined once and
    // later changes to what inVORNLogicScripting() returns would not be picked up.
    return table;
}

}  // namespace

// Declares everything the plug-in registers, and other code relies on single rows. The façade can
// query IDocument from itself because kDocBoss receives IID_IINVORNLOGICDOCCMD; getLineStylesFrom
// finds its data through the row beside it, and Utils<IinVORNLogicCmd> through the kUtilsBoss row.
// Texts are looked up in two steps: kVORNLogicFailedError maps to "0xa7a00kVORNLogicFailedKey",
// which the string table turns into "The VORN operation failed", and the error string service may
// then append the last logged error. Keys must match the literals in the code character for
// character, prefix included; the compiler does not check this.
const PlugInResources& inVORNLogicResources() {
    // Built on the first call and then kept, which avoids any dependence on the initialisation
    // order of other static objects; the language guarantees a single construction even if two
    // threads arrive together. The parts are matched by position, so the empty braces are
    // placeholders: removing one would shift all that follows. Data interfaces can differ by
    // owner: the page-item data command uses kinVORNPageItemDataImpl, whereas page items
    // themselves use the Persist implementation. Pages receive only the place data holder, not the
    // page-item data. The jobs are fetched once during construction, while logTally is handed over
    // by name without a call.
    static const PlugInResources resources{
        // Classes.
        {
            {kinVORNLogicStartupShutdownBoss,
             {{IID_IK2SERVICEPROVIDER, kStartupShutdownProviderImpl},
              {IID_ISTARTUPSHUTDOWN, kinVORNLogicStartupShutdownImpl}}},
            {kinVORNLogicErrorStringServiceBoss,
             {{IID_IK2SERVICEPROVIDER, kErrorStringProviderImpl},
              {IID_IERRORSTRINGSERVICE, kinVORNLogicErrorStringServiceImpl}}},
            {kinVORNSetAppDataCmdBoss,
             {{IID_ICOMMAND, kinVORNSetAppDataCmdImpl}, {IID_IINVORNLOGICAPPPERSISTDATA, kinVORNLogicAppPersistDataImpl}}},
            {kinVORNSetDocDataCmdBoss,
             {{IID_ICOMMAND, kinVORNSetDocDataCmdImpl}, {IID_IINVORNLOGICDOCPERSISTDATA, kinVORNLogicDocPersistDataImpl}}},
            {kinVORNSetPageItemDataCmdBoss,
             {{IID_ICOMMAND, kinVORNSetPageItemDataCmdImpl}, {IID_IINVORNPAGEITEMDATA, kinVORNPageItemDataImpl}}},
            {kinVORNLogicSetPlaceDataHolderCmdBoss,
             {{IID_ICOMMAND, kinVORNLogicSetPlaceDataHolderCmdImpl},
              {IID_IINVORNLOGICPLACEDATAHOLDER, kinVORNLogicPlaceDataHolderImpl}}},
            {kinVORNLogicDeleteFileCmdBoss,
             {{IID_ICOMMAND, kinVORNLogicDeleteFileCmdImpl}, {IID_ISTRINGDATA, kStringDataImpl}}},
            {kinVORNPlaceDataBoss, {{IID_IINVORNPLACEDATA, kinVORNPlaceDataImpl}}},
            {kinVORNLogicAdornmentBoss, {{IID_IADORNMENTSHAPE, kinVORNLogicAdornmentImpl}}},
            {kinVORNLogicDocResponderBoss,
             {{IID_IK2SERVICEPROVIDER, kDuringOpenDocProviderImpl}, {IID_IRESPONDER, kinVORNLogicDocResponderImpl}}},
            {kinVORNLogicResponderBoss,
             {{IID_IK2SERVICEPROVIDER, kinVORNLogicServiceProviderImpl}, {IID_IRESPONDER, kinVORNLogicResponderImpl}}},
            {kinVORNSetTTExportPrefsCmdBoss,
             {{IID_ICOMMAND, kinVORNSetTTExportPrefsCmdImpl},
              {IID_IINVORNTTEXPORTPREFSDATA, kinVORNTTExportPrefsDataImpl}}},
            {kinVORNTextImportCmdBoss,
             {{IID_ICOMMAND, kinVORNTextImportCmdImpl}, {IID_IINVORNTEXTIMPORTDATA, kinVORNTextImportDataImpl}}},
            {kinVORNLogicCmdScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kinVORNLogicCmdScriptProviderImpl}}},
            {kinVORNLogicDocScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kinVORNLogicDocScriptProviderImpl}}},
            {kinVORNLogicPageScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kinVORNLogicPageScriptProviderImpl}}},
            {kinVORNLogicPageItemScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kinVORNLogicPageItemScriptProviderImpl}}},
            {kinVORNLogicPageItemDataHolderScriptProviderBoss,
             {{IID_ISCRIPTPROVIDER, kinVORNLogicPageItemDataHolderScriptProviderImpl}}},
            {kinVORNLogicScriptEventProviderBoss, {{IID_ISCRIPTPROVIDER, kinVORNLogicScriptEventProviderImpl}}},
        },
        // Interfaces added to the host's classes.
        {
            {kUtilsBoss, {{IID_IINVORNLOGICCMD, kinVORNLogicCmdImpl}}},
            {kWorkspaceBoss, {{IID_IINVORNLOGICAPPPERSISTDATA, kinVORNLogicAppPersistDataImpl}}},
            {kDocBoss,
             {{IID_IINVORNLOGICDOCPERSISTDATA, kinVORNLogicDocPersistDataImpl},
              {IID_IINVORNLOGICDOCCMD, kinVORNLogicDocCmdImpl}}},
            // Every page-item kind inherits them from the base class.
            {kPageItemBoss,
             {{IID_IINVORNPAGEITEMDATA, kinVORNPageItemDataPersistImpl},
              {IID_IINVORNLOGICPLACEDATAHOLDER, kinVORNLogicPlaceDataHolderPersistImpl}}},
            {kPageBoss, {{IID_IINVORNLOGICPLACEDATAHOLDER, kinVORNLogicPlaceDataHolderPersistImpl}}},
        },
        // Strings.
        {
            {"0xa7a00kVORNLogicAppDataCmdKey", "Set VORN Settings"},
            {"0xa7a00kinVORNLogicDocDataCmd", "Set VORN Document Data"},
            {"0xa7a00kinVORNLogicStringKeyPageItemPersistCmd", "Set VORN Item Data"},
            {"0xa7a00kVORNMountAssetsKey", "Mount Images"},
            {"0xa7a00kVORNLogicPlaceDataHolderCmdKey", "Set VORN Place Data"},
            {"0xa7a00kVORNLogicDeleteLocalCopyCmdKey", "Delete Local Copy"},
            {"0xa7a00kinVORNLogicStringKeyTextImportCmd", "Import Text"},
            {"0xa7a00kVORNLogicFailedKey", "The VORN operation failed"},
            {"0xa7a00kinVORNLogicStringKeyExportTTEPrefCmd", "Set Tagged Text Export Preferences"},
            {"0xa7a00kVORNStyleNotFoundKey", "A paragraph style was missing and has been created"},
            {"0xa7a00kVORNLogicGeneralCmdKey", "VORN Action"},
            {"0xa7a00kinVORNLogicStringKeyCreateTagCmd", "Create VORN Tag"},
            {"0xa7a00kVORNLogicCreateDocFromPlanCmdKey", "Create Document from Page Plan"},
            {"0xa7a00kVORNRunningPlayBackKey",
             "Recorded messages cannot be replayed while a replay runs or while server traffic is recorded"},
            {"0xa7a00kinVORNLogicStringKeyDragDropCommand", "Place VORN Objects"},
            {"0xa7a00kinVORNLogicStringKeyUpdateCmd", "Update from VORN"},
            {"0xa7a00kinVORNLogicStringKeyLayerActionCommand", "Change Layer Versions"},
            {"0xa7a00kinVORNLogicStringKeyDatabaseUpdateCmd", "Apply VORN Updates"},
            {"0xa7a00kinVORNLogicStringKeyReplaceCmd", "Change Placed Item"},
            {"0xa7a00kinVORNLogicStringKeyUnplaceCmd", "Unplace Item"},
            {"0xa7a00kVORNLogicMountPlanCmdKey", "Mount Page Plan"},
            {"0xa7a00kVORNLogicUnmountPlanCmdKey", "Unmount Page Plan"},
            {"0xa7a00kVORNLogicReplaceSelectionCmdKey", "Replace Selection"},
            {"0xa7a00kVORNLogicTidyMountTagsCmdKey", "Tidy Mount Tags"},
            {"0xa7a00kVORNLogicRelinkDocumentCmdKey", "Relink Document"},
            {"0xa7a00kVORNLogicMarkAsPlaceCmdKey", "Mark as Placed"},
            {"0xa7a00kVORNUpdateProblemKey", "The update from the VORN server failed"},
            {"0xa7a00kVORNMountPageErrorStringKey", "The page plan could not be mounted"},
            {"0xa7a00kVORNScriptDataErrorKey", "The VORN script call failed: its data could not be read"},
            {"0xa7a00kVORNScriptNoResultKey", "The VORN script call produced nothing"},
            // The messages, questions and answers of the shared code.
            {"0xa7a00kVORNAlignHeightsDifferentKey",
             "The items to align have different heights: they were not aligned"},
            {"0xa7a00kVORNAssetRelinkKey", "Relink images"},
            {"0xa7a00kVORNAssetRelinkDoneKey", "image(s) relinked"},
            {"0xa7a00kVORNAssetRelinkErrKey", "Some images could not be relinked: see the log"},
            {"0xa7a00kVORNBuildMissmatch",
             "The plug-in's build does not match the build the VORN server publishes for it"},
            {"0xa7a00kVORNCompositeAttributeWriteBackNotSupported",
             "A composite attribute cannot be written back to the VORN server"},
            {"0xa7a00kVORNDBValue", "Keep the structure"},
            {"0xa7a00kVORNDefaultVariantKey", "Default"},
            {"0xa7a00kVORNDifferentVersionOnLayer1Key", "The version"},
            {"0xa7a00kVORNDifferentVersionOnLayer2Key", "differs on the layer"},
            {"0xa7a00kVORNDifferentVersionOnLayer3Key", "from its version"},
            {"0xa7a00kVORNDifferentVersionOnLayer4Key",
             "- update every object on the layer to the new version?"},
            {"0xa7a00kVORNDifferentVersionOnLayer4DKey", "- switch the layer to the plan's version?"},
            {"0xa7a00kVORNDifferentVersionOnLayer4EKey", "- the page plan is not mounted"},
            {"0xa7a00kVORNDocVersionMissmatch",
             "The document on the VORN server has changed since it was opened: save over it?"},
            {"0xa7a00kVORNDocumentIsOpenKey", "A document of that name is open: close it first"},
            {"0xa7a00kVORNErrorInDocumentDownload",
             "The document could not be downloaded from the VORN server"},
            {"0xa7a00kVORNErrorInDocumentTransfer",
             "The document could not be transferred to the VORN server"},
            {"0xa7a00kVORNErrorInRestapiCall", "The VORN server's REST call failed"},
            {"0xa7a00kVORNErrorSavingPageToDB", "The page could not be saved to the VORN server"},
            {"0xa7a00kVORNExportDataPseudoAttrKey", "Export data"},
            {"0xa7a00kVORNGalleyTemplateErrorStringKey", "The galley template could not be placed"},
            {"0xa7a00kVORNInterfaceVersionMissmatch",
             "The VORN server's interface version does not fit this plug-in"},
            {"0xa7a00kVORNKeyletterPseudoAttrKey", "Key letter"},
            {"0xa7a00kVORNLayerIsLocked", "A layer is locked or may not be updated: what lies on it is not changed"},
            {"0xa7a00kVORNLayerMismatchKey", "The layout's layers do not match the document's layers"},
            {"0xa7a00kVORNLogicAutopageCommandKey", "Automatic Pagination"},
            {"0xa7a00kVORNLogicTableRefCmdKey", "Place VORN Table"},
            {"0xa7a00kVORNLogicVersionWithoutLayerStringKey", "The version has no layer in this document"},
            {"0xa7a00kVORNMixedAlignItemsKey", "Items of different kinds cannot be aligned together"},
            {"0xa7a00kVORNNoDataMountedKey", "No data was placed: the layout holds nothing to fill"},
            {"0xa7a00kVORNNoPriceTemplateDataMountedKey",
             "No price template was placed for the variant's prices"},
            {"0xa7a00kVORNNoPublicationTemplateStringKey",
             "The page plan's publication has no publication template"},
            {"0xa7a00kVORNNoTemplateNotPlaced", "The object was not placed: it has no template"},
            {"0xa7a00kVORNNoVersionMountedKey",
             "Nothing was placed: no version is mounted in this document"},
            {"0xa7a00kVORNOverwriteExistingDocumentKey", "A document of that name exists: overwrite it?"},
            {"0xa7a00kVORNPagPluginTableOversetStringKey",
             "The table does not fit its frames: part of it is overset"},
            {"0xa7a00kVORNSkip", "Skip"},
            {"0xa7a00kVORNTableFooterInvalid", "The table's footer rows are not valid"},
            {"0xa7a00kVORNTableFooterReset",
             "The table's footer rows could not be kept: they became body rows"},
            {"0xa7a00kVORNTableFreeTextStructErrKey",
             "The table's free text no longer fits its structure on the server: rebuild the table?"},
            {"0xa7a00kVORNTableHeaderInvalid", "The table's header rows are not valid"},
            {"0xa7a00kVORNTableHeaderReset",
             "The table's header rows could not be kept: they became body rows"},
            {"0xa7a00kVORNTableObjectErrKey",
             "The table shows other objects than the server's: update its cells?"},
            {"0xa7a00kVORNTableRetryNextFullPage",
             "The table does not fit: it is tried again on the next empty page"},
            {"0xa7a00kVORNTableRowIgnored", "A table row without cells of its own was left out"},
            {"0xa7a00kVORNTableStructErrKey",
             "The table's structure differs from the server's: keep the structure, update the table or skip it?"},
            {"0xa7a00kVORNTableTooLargeToSplit", "The table is too large to be split into its frames"},
            {"0xa7a00kVORNUpdateTable", "Update the table"},
            {"0xa7a00kVORNUpdatedAssetsKey", "Images updated: "},
            {"0xa7a00kVORNUpdatedAttributeGroupsKey", "Attribute groups updated: "},
            {"0xa7a00kVORNUpdatedItemsKey", "The update from the VORN server is done"},
            {"0xa7a00kVORNUpdatedRepeatAreasKey", "Repeat areas updated: "},
            {"0xa7a00kVORNUpdatedTablesKey", "Tables updated: "},
            {"0xa7a00kVORNUpdatedTemplateSectionsKey", "Template sections updated: "},
            {"0xa7a00kVORNUpdatedTextKey", "Texts updated: "},
            {"0xa7a00kVORNWaitingForBGProcess", "Waiting for the VORN server's background process"},
            {"0xa7a00kVORNltTagMappingNotSetStringKey",
             "The tag mapping of the text conversion is not set on the VORN server"},
            {"0xa7a00kinVORNLogicLayoutOneSpreadStringKey", "A layout must have exactly one spread"},
            {"0xa7a00kinVORNLogicTemplateOneSpreadStringKey", "A template must have exactly one spread"},
            {"0xa7a00kinVORNObjIDPseudoAttrKey", "Object ID"},
            {"0xa7a00kinVORNObjNamePseudoAttrKey", "Object name"},
            {"0xa7b00kVORNInvalidDocToOpen", "The document cannot be opened"},
            {"0xa7b00kVORNMountSourcePickup", "Page pickup"},
            {"0xa7b00kVORNMountSourceTemplate", "Template"},
            {"0xa7b00kinVORNCDBAssetPathNotSet",
             "No image folder is set: set one in the settings or let the VORN server give it"},
            // The attribute tree's built-in groups and pseudo attributes.
            {"0xa7a00kinVORNObjectAttrGroupKey", "Object attributes"},
            {"0xa7a00kVORNAssetContentAttrKey", "Image content"},
            {"0xa7a00kVORNAttrValueAttrKey", "Attribute value"},
            {"0xa7a00kVORNVariantInfoPseudoAttrKey", "Variant information"},
            {"0xa7a00kVORNPriceCurrencyPseudoAttrKey", "Currency"},
            {"0xa7a00kVORNPriceValuePseudoAttrKey", "Price"},
            {"0xa7a00kVORNPriceMinQuantityPseudoAttrKey", "Minimum quantity"},
            {"0xa7a00kVORNPriceMaxQuantityPseudoAttrKey", "Maximum quantity"},
            {"0xa7a00kinVORNTableTypePseudoAttrKey", "Table types"},
            {"0xa7a00kVORNReferenceTypesGroupKey", "Reference types"},
            {"0xa7a00kVORNAssetReferencesKey", "Image references"},
            {"0xa7a00kVORNProductReferencesKey", "Product references"},
            {"0xa7a00kVORNClassificationReferencesKey", "Classification references"},
            {"0xa7a00kVORNEntityReferencesKey", "Entity references"},
            {"0xa7a00kVORNAssetRefPseudoAttrKey", "Image reference types"},
            {"0xa7a00kVORNProductRefPseudoAttrKey", "Product reference types"},
            {"0xa7a00kVORNClassificationRefPseudoAttrKey", "Classification reference types"},
            {"0xa7a00kVORNEntityRefPseudoAttrKey", "Entity reference types"},
            {"0xa7a00kinVORNTableAttrGroupKey", "Table attributes"},
            {"0xa7a00kVORNTableTextPseudoAttrKey", "Table text"},
        },
        // Error strings.
        {{kVORNLogicErrorStringsResource,
          {{kVORNLogicFailedError, "0xa7a00kVORNLogicFailedKey"},
           {inVORNLogicScriptUtils::kExtractError, "0xa7a00kVORNScriptDataErrorKey"},
           {inVORNLogicScriptUtils::kOperationFailed, "0xa7a00kVORNScriptNoResultKey"}}}},
        {},
        scriptingTable(),
        {},
        // Jobs of the host program, and the log's tally for their account.
        inVORNLogicJobs::jobs(),
        {},
        inVORNLogicJobs::logTally,
    };
    // The reference points to the static object, so it stays valid after the return and callers
    // may keep it without copying; each call gives the same object. It is const because all users
    // share it: a row has to be added in the initialiser above, not at run time. The plug-in
    // definition passes this function by name to DEFINE_PLUGIN, so the signature, with no
    // arguments and a const reference as its result, has to stay in step with what that macro
    // accepts.
    return resources;
}

// The logic plug-in's classes, added interfaces, string table, error strings and scripting table.
#include "inVORNLogicResources.h"

#include "DocumentIDs.h"
#include "HostIDs.h"
#include "ScriptingIDs.h"
#include "inVORNLogicID.h"
#include "inVORNLogicScriptEventProvider.h"
#include "inVORNLogicScriptUtils.h"

namespace {

using E = ScriptElement;
using P = inVORNLogicScriptEventProvider;
using T = ScriptType;
constexpr ClassID kEventClass{P::kEventObject};

ScriptElement eventScripting(E::Kind kind, ClassID objectClass, ScriptID id, const char* name,
                             std::vector<ScriptParameter> parameters, ScriptType result) {
    return {objectClass, id, kind, name, std::move(parameters), result, kinVORNLogicScriptEventProviderBoss};
}

// The scripting table: app.vornLogicEvent, the event object of the handler scripts, and the
// other objects of inVORNLogicScripting.cpp.
std::vector<ScriptElement> scriptingTable() {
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
    std::vector<ScriptElement> objects = inVORNLogicScripting();
    table.insert(table.end(), objects.begin(), objects.end());
    return table;
}

}  // namespace

const PlugInResources& inVORNLogicResources() {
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
        },
        // Error strings.
        {{kVORNLogicErrorStringsResource,
          {{kVORNLogicFailedError, "0xa7a00kVORNLogicFailedKey"},
           {inVORNLogicScriptUtils::kExtractError, "0xa7a00kVORNScriptDataErrorKey"},
           {inVORNLogicScriptUtils::kOperationFailed, "0xa7a00kVORNScriptNoResultKey"}}}},
        {},
        scriptingTable(),
    };
    return resources;
}

#pragma once
// The identifiers of the logic plug-in (prefix 0xa7a00) and of the user-interface plug-in
// (prefix 0xa7b00) that both plug-ins use. Implementation, class and interface identifiers are
// separate number spaces: one number may name one of each.

#include "HostTypes.h"

constexpr PluginID kVORNLogicPluginID{0xa7a00};
constexpr PluginID kinVORNUIPluginID{0xa7b00};

// Interfaces of the logic plug-in.
constexpr PMIID IID_IINVORNLOGICCMD{0xa7a00};
constexpr PMIID IID_IINVORNPAGEITEMDATA{0xa7a01};
constexpr PMIID IID_IINVORNPLACEDATA{0xa7a02};
constexpr PMIID IID_IINVORNTEXTIMPORTDATA{0xa7a03};
constexpr PMIID IID_IINVORNLOGICDOCCMD{0xa7a04};
constexpr PMIID IID_IINVORNLOGICDOCPERSISTDATA{0xa7a05};
constexpr PMIID IID_IINVORNLOGICAPPPERSISTDATA{0xa7a06};
constexpr PMIID IID_IINVORNLOGICPLACEDATAHOLDER{0xa7a08};
constexpr PMIID IID_IINVORNTTEXPORTPREFSDATA{0xa7a30};

// Interfaces of the user-interface plug-in that the logic plug-in calls.
constexpr PMIID IID_IINVORNUISERVICES{0xa7b0b};

// Implementations of the logic plug-in (0xa7a15 and 0xa7a16 are not used).
constexpr ImplementationID kinVORNLogicCmdImpl{0xa7a01};
constexpr ImplementationID kinVORNPageItemDataImpl{0xa7a02};
constexpr ImplementationID kinVORNSetPageItemDataCmdImpl{0xa7a03};
constexpr ImplementationID kinVORNPageItemDataPersistImpl{0xa7a04};
constexpr ImplementationID kinVORNPlaceDataImpl{0xa7a05};
constexpr ImplementationID kinVORNTextImportCmdImpl{0xa7a06};
constexpr ImplementationID kinVORNTextImportDataImpl{0xa7a07};
constexpr ImplementationID kinVORNSetTTExportPrefsCmdImpl{0xa7a08};
constexpr ImplementationID kinVORNLogicPageItemScriptProviderImpl{0xa7a09};
constexpr ImplementationID kinVORNLogicCmdScriptProviderImpl{0xa7a0a};
constexpr ImplementationID kinVORNLogicErrorStringServiceImpl{0xa7a0b};
constexpr ImplementationID kinVORNLogicDocCmdImpl{0xa7a0c};
constexpr ImplementationID kinVORNLogicDocPersistDataImpl{0xa7a0d};
constexpr ImplementationID kinVORNLogicDocScriptProviderImpl{0xa7a0e};
constexpr ImplementationID kinVORNSetDocDataCmdImpl{0xa7a0f};
constexpr ImplementationID kinVORNLogicAppPersistDataImpl{0xa7a10};
constexpr ImplementationID kinVORNSetAppDataCmdImpl{0xa7a11};
constexpr ImplementationID kinVORNLogicStartupShutdownImpl{0xa7a12};
constexpr ImplementationID kinVORNLogicPageScriptProviderImpl{0xa7a13};
constexpr ImplementationID kinVORNLogicAdornmentImpl{0xa7a14};
constexpr ImplementationID kinVORNLogicDocResponderImpl{0xa7a17};
constexpr ImplementationID kinVORNLogicDeleteFileCmdImpl{0xa7a18};
constexpr ImplementationID kinVORNLogicScriptEventProviderImpl{0xa7a19};
constexpr ImplementationID kinVORNLogicPageItemDataHolderScriptProviderImpl{0xa7a1a};
constexpr ImplementationID kinVORNLogicServiceProviderImpl{0xa7a1b};
constexpr ImplementationID kinVORNLogicResponderImpl{0xa7a1c};
constexpr ImplementationID kinVORNLogicPlaceDataHolderPersistImpl{0xa7a1d};
constexpr ImplementationID kinVORNLogicPlaceDataHolderImpl{0xa7a1e};
constexpr ImplementationID kinVORNLogicSetPlaceDataHolderCmdImpl{0xa7a1f};
// The export-settings command's data lies past the registered list, which fills 0xa7a01 to 0xa7a1f.
constexpr ImplementationID kinVORNTTExportPrefsDataImpl{0xa7a20};

// Classes of the logic plug-in: the set-data commands carry the numbers callers create them by.
constexpr ClassID kinVORNSetPageItemDataCmdBoss{0xa7a01};
constexpr ClassID kinVORNTextImportCmdBoss{0xa7a02};
constexpr ClassID kinVORNSetTTExportPrefsCmdBoss{0xa7a03};
constexpr ClassID kinVORNSetDocDataCmdBoss{0xa7a08};
constexpr ClassID kinVORNSetAppDataCmdBoss{0xa7a09};
constexpr ClassID kinVORNLogicAdornmentBoss{0xa7a0c};
constexpr ClassID kinVORNLogicDeleteFileCmdBoss{0xa7a0f};
constexpr ClassID kinVORNLogicSetPlaceDataHolderCmdBoss{0xa7a13};
constexpr ClassID kinVORNLogicStartupShutdownBoss{0xa7a20};
constexpr ClassID kinVORNLogicErrorStringServiceBoss{0xa7a21};
constexpr ClassID kinVORNPlaceDataBoss{0xa7a22};
constexpr ClassID kinVORNLogicDocResponderBoss{0xa7a23};
constexpr ClassID kinVORNLogicResponderBoss{0xa7a24};
constexpr ClassID kinVORNLogicScriptEventProviderBoss{0xa7a25};
// The bosses of the script providers, which the scripting table names.
constexpr ClassID kinVORNLogicCmdScriptProviderBoss{0xa7a30};
constexpr ClassID kinVORNLogicDocScriptProviderBoss{0xa7a31};
constexpr ClassID kinVORNLogicPageScriptProviderBoss{0xa7a32};
constexpr ClassID kinVORNLogicPageItemScriptProviderBoss{0xa7a33};
constexpr ClassID kinVORNLogicPageItemDataHolderScriptProviderBoss{0xa7a34};

// The change announced for the application data.
constexpr ClassID kinVORNAppDataChangedMessage{0x102};

// Error codes of the logic plug-in and the resource that maps them to string keys.
constexpr ErrorCode kVORNLogicFailedError = 0xa7a01;
constexpr int32_t kVORNLogicErrorStringsResource = 650;

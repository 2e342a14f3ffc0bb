#pragma once
// The identifiers of the stand-in host's own interfaces, classes, implementations and services.
// Where the plug-ins use a host number, the number is that one.

#include "HostTypes.h"

// Interfaces.
constexpr PMIID IID_ISUBJECT{0x119};
constexpr PMIID IID_ISTRINGDATA{0x1007};
constexpr PMIID IID_IWORKSPACE{0x2201};
constexpr PMIID IID_IDOCUMENTNOTIFYUTILS{0x2c2f};
constexpr PMIID IID_IWINDOWLISTUTILS{0x7715};
constexpr PMIID IID_ISERVERSESSIONSERVICE{0x1dbff};

constexpr PMIID IID_ISESSION{0x100};
constexpr PMIID IID_IAPPLICATION{0x101};
constexpr PMIID IID_IDOCUMENTLIST{0x102};
constexpr PMIID IID_IDOCUMENT{0x103};
constexpr PMIID IID_ISPREADLIST{0x104};
constexpr PMIID IID_ISPREAD{0x105};
constexpr PMIID IID_IMASTERSPREADLIST{0x106};
constexpr PMIID IID_IMASTERSPREAD{0x107};
constexpr PMIID IID_ILAYERLIST{0x108};
constexpr PMIID IID_IDOCUMENTLAYER{0x109};
constexpr PMIID IID_IHIERARCHY{0x10a};
constexpr PMIID IID_IGEOMETRY{0x10b};
constexpr PMIID IID_IMARGINS{0x10c};
constexpr PMIID IID_ICOLUMNS{0x10d};
constexpr PMIID IID_IMASTERPAGE{0x10e};
constexpr PMIID IID_IITEMLAYER{0x10f};
constexpr PMIID IID_ICOMMAND{0x110};
constexpr PMIID IID_ICOMMANDSEQUENCE{0x111};
constexpr PMIID IID_IABORTABLECMDSEQ{0x112};
constexpr PMIID IID_IBOOLDATA{0x113};
constexpr PMIID IID_IUIDDATA{0x114};
constexpr PMIID IID_IK2SERVICEPROVIDER{0x115};
constexpr PMIID IID_ISTARTUPSHUTDOWN{0x116};
constexpr PMIID IID_IERRORSTRINGSERVICE{0x117};
constexpr PMIID IID_IOBSERVER{0x118};
constexpr PMIID IID_IINTDATA{0x11a};

// Classes (bosses).
constexpr ClassID kUtilsBoss{0x200};
constexpr ClassID kSessionBoss{0x201};
constexpr ClassID kAppBoss{0x202};
constexpr ClassID kWorkspaceBoss{0x203};
constexpr ClassID kDocBoss{0x204};
constexpr ClassID kDocWorkspaceBoss{0x205};
constexpr ClassID kDocumentLayerBoss{0x206};
constexpr ClassID kSpreadBoss{0x207};
constexpr ClassID kMasterPagesBoss{0x208};
constexpr ClassID kPageBoss{0x209};
constexpr ClassID kSplineItemBoss{0x20a};
constexpr ClassID kGroupItemBoss{0x20b};

// Implementations.
constexpr ImplementationID kSessionImpl{0x300};
constexpr ImplementationID kServerSessionServiceImpl{0x301};
constexpr ImplementationID kApplicationImpl{0x302};
constexpr ImplementationID kDocumentListImpl{0x303};
constexpr ImplementationID kWorkspaceImpl{0x304};
constexpr ImplementationID kSubjectImpl{0x305};
constexpr ImplementationID kDocumentImpl{0x306};
constexpr ImplementationID kSpreadListImpl{0x307};
constexpr ImplementationID kSpreadImpl{0x308};
constexpr ImplementationID kMasterSpreadListImpl{0x309};
constexpr ImplementationID kMasterSpreadImpl{0x30a};
constexpr ImplementationID kLayerListImpl{0x30b};
constexpr ImplementationID kDocumentLayerImpl{0x30c};
constexpr ImplementationID kHierarchyImpl{0x30d};
constexpr ImplementationID kGeometryImpl{0x30e};
constexpr ImplementationID kMarginsImpl{0x30f};
constexpr ImplementationID kColumnsImpl{0x310};
constexpr ImplementationID kMasterPageImpl{0x311};
constexpr ImplementationID kItemLayerImpl{0x312};
constexpr ImplementationID kStringDataImpl{0x313};
constexpr ImplementationID kBoolDataImpl{0x314};
constexpr ImplementationID kUIDDataImpl{0x315};
constexpr ImplementationID kIntDataImpl{0x316};
constexpr ImplementationID kStartupShutdownProviderImpl{0x317};
constexpr ImplementationID kErrorStringProviderImpl{0x318};
constexpr ImplementationID kWindowListUtilsImpl{0x319};
constexpr ImplementationID kDocumentNotifyUtilsImpl{0x31a};

// Services.
constexpr ServiceID kStartupShutdownService{0x400};
constexpr ServiceID kErrorStringService{0x401};

// Change messages.
constexpr ClassID kDocumentChangedMessage{0x500};

// Document structure: pages, sections, page setup, units and the structure commands. The numbers
// are those the plug-ins use; the stand-in's own classes and implementations keep clear of them.
constexpr PMIID IID_IPAGELIST{0x52c};
constexpr PMIID IID_ISECTIONLIST{0x4c02};
constexpr PMIID IID_ISECTION{0x4c01};
constexpr PMIID IID_ISECTIONNAMEUTILS{0x4c0c};
constexpr PMIID IID_IPAGEUTILS{0x832};
constexpr PMIID IID_IMASTERITEMUTILS{0x1413};
constexpr PMIID IID_IPAGESETUPPREFS{0x515};
constexpr PMIID IID_IMEASUREMENTSYSTEM{0x1203};
constexpr PMIID IID_IUNITOFMEASURE{0x11b};
constexpr PMIID IID_INEWLAYERCMDDATA{0x304};
constexpr PMIID IID_ILAYERPAIRCMDDATA{0x30a};
constexpr PMIID IID_IPAGECMDDATA{0x504};
constexpr PMIID IID_IAPPLYMASTERCMDDATA{0x533};
constexpr PMIID IID_INEWSPREADCMDDATA{0x516};
constexpr PMIID IID_IBINDINGLOCATIONDATA{0x530};
constexpr PMIID IID_ISPREADPAIRCMDDATA{0x50f};
constexpr PMIID IID_ISECTIONCMDDATA{0x4c03};
constexpr PMIID IID_IPAGECOLUMNSCMDDATA{0x511};
constexpr PMIID IID_IPAGESIZECMDDATA{0x50e};

constexpr ClassID kSectionBoss{0x220};
constexpr ClassID kPointsUnitBoss{0x221};
constexpr ClassID kMillimetersBoss{0x1205};
constexpr ClassID kNewLayerCmdBoss{0x304};
constexpr ClassID kShowHideLayerCmdBoss{0x308};
constexpr ClassID kRenameLayerCmdBoss{0x309};
constexpr ClassID kMoveToLayerCmdBoss{0x30a};
constexpr ClassID kDeleteLayerCmdBoss{0x30b};
constexpr ClassID kDuplicateLayerCmdBoss{0x318};
constexpr ClassID kNewSpreadCmdBoss{0x505};
constexpr ClassID kDeleteSpreadCmdBoss{0x506};
constexpr ClassID kNewPageCmdBoss{0x508};
constexpr ClassID kDeletePageCmdBoss{0x509};
constexpr ClassID kDuplicateSpreadCmdBoss{0x52a};
constexpr ClassID kModifySectionSettingsCmdBoss{0x4c04};
constexpr ClassID kSetPageColumnsCmdBoss{0x50d};
constexpr ClassID kSetPageSizeCmdBoss{0x502};

constexpr ImplementationID kPageListImpl{0x340};
constexpr ImplementationID kSectionListImpl{0x341};
constexpr ImplementationID kSectionImpl{0x342};
constexpr ImplementationID kSectionNameUtilsImpl{0x343};
constexpr ImplementationID kPageUtilsImpl{0x344};
constexpr ImplementationID kMasterItemUtilsImpl{0x345};
constexpr ImplementationID kPageSetupPrefsImpl{0x346};
constexpr ImplementationID kMeasurementSystemImpl{0x347};
constexpr ImplementationID kPointsUnitImpl{0x348};
constexpr ImplementationID kMillimetersUnitImpl{0x349};
constexpr ImplementationID kSpreadGeometryImpl{0x34a};
constexpr ImplementationID kNewLayerCmdDataImpl{0x34b};
constexpr ImplementationID kLayerPairCmdDataImpl{0x34c};
constexpr ImplementationID kPageCmdDataImpl{0x34d};
constexpr ImplementationID kApplyMasterCmdDataImpl{0x34e};
constexpr ImplementationID kNewSpreadCmdDataImpl{0x34f};
constexpr ImplementationID kSpreadPairCmdDataImpl{0x350};
constexpr ImplementationID kSectionCmdDataImpl{0x351};
constexpr ImplementationID kPageColumnsCmdDataImpl{0x352};
constexpr ImplementationID kPageSizeCmdDataImpl{0x353};
constexpr ImplementationID kNewLayerCmdImpl{0x354};
constexpr ImplementationID kShowHideLayerCmdImpl{0x355};
constexpr ImplementationID kRenameLayerCmdImpl{0x356};
constexpr ImplementationID kMoveToLayerCmdImpl{0x357};
constexpr ImplementationID kDeleteLayerCmdImpl{0x358};
constexpr ImplementationID kDuplicateLayerCmdImpl{0x359};
constexpr ImplementationID kNewSpreadCmdImpl{0x35a};
constexpr ImplementationID kDeleteSpreadCmdImpl{0x35b};
constexpr ImplementationID kNewPageCmdImpl{0x35c};
constexpr ImplementationID kDeletePageCmdImpl{0x35d};
constexpr ImplementationID kDuplicateSpreadCmdImpl{0x35e};
constexpr ImplementationID kModifySectionCmdImpl{0x35f};
constexpr ImplementationID kSetPageColumnsCmdImpl{0x360};
constexpr ImplementationID kSetPageSizeCmdImpl{0x361};
constexpr ImplementationID kBindingLocationDataImpl{0x362};

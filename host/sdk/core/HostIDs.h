#pragma once
// The identifiers of the stand-in host's own interfaces, classes, implementations and services.
//
// Two kinds of number live here. Where the plug-ins name a host interface, class, command or signal
// by its number (they compare a UID's class with it, or query an interface by it), the stand-in uses
// that number. Every other number is the stand-in's own and lies in the block kHostOwnNumbers, which
// no number the plug-ins name touches. Class numbers are written into every saved document, so a
// number never changes once files carry it. tests/host/host_ids_test.cpp holds the table of both
// kinds and says where each named number comes from: add a new identifier there too.

#include "HostTypes.h"

// The block of the stand-in's own numbers (in each number space), clear of every number the plug-ins
// name: their host numbers lie below 0x30000, their own prefixes at 0xa7900 and above 0xa7a00.
constexpr uint32_t kHostOwnFirst = 0xf0000;
constexpr uint32_t kHostOwnLast = 0xfffff;

// Interfaces the plug-ins name by number.
constexpr PMIID IID_ISUBJECT{0x119};
constexpr PMIID IID_IOBSERVER{0x11a};
constexpr PMIID IID_ILAYERLIST{0x301};
constexpr PMIID IID_IDOCUMENTLAYER{0x302};
constexpr PMIID IID_ISPREADLIST{0x501};
constexpr PMIID IID_ISPREAD{0x502};
constexpr PMIID IID_IMARGINS{0x513};
constexpr PMIID IID_ICOLUMNS{0x514};
constexpr PMIID IID_IDOCUMENT{0xe02};
constexpr PMIID IID_IINTDATA{0x1002};
constexpr PMIID IID_IBOOLDATA{0x1003};
constexpr PMIID IID_IUIDDATA{0x1004};
constexpr PMIID IID_ISTRINGDATA{0x1007};
constexpr PMIID IID_ICOMMANDINTERCEPTOR{0x100a};
constexpr PMIID IID_ICOMMANDCOLLECTION{0x100f};
constexpr PMIID IID_IMASTERSPREADLIST{0x1401};
constexpr PMIID IID_IMASTERSPREAD{0x1402};
constexpr PMIID IID_IMASTERPAGE{0x1407};
constexpr PMIID IID_IGEOMETRY{0x16c8};
constexpr PMIID IID_IWORKSPACE{0x2201};
constexpr PMIID IID_IHIERARCHY{0x2c04};
constexpr PMIID IID_IWINDOWLISTUTILS{0x7715};
constexpr PMIID IID_ISERVERSESSIONSERVICE{0x1dbff};

// The stand-in's own interfaces.
constexpr PMIID IID_IBOSSIDENTITY{0xf0000};  // any interface of a boss answers the boss itself
constexpr PMIID IID_ISESSION{0xf0001};
constexpr PMIID IID_IAPPLICATION{0xf0002};
constexpr PMIID IID_IDOCUMENTLIST{0xf0003};
constexpr PMIID IID_IITEMLAYER{0xf0004};
constexpr PMIID IID_ICOMMAND{0xf0005};
constexpr PMIID IID_ICOMMANDSEQUENCE{0xf0006};
constexpr PMIID IID_IABORTABLECMDSEQ{0xf0007};
constexpr PMIID IID_IK2SERVICEPROVIDER{0xf0008};
constexpr PMIID IID_ISTARTUPSHUTDOWN{0xf0009};
constexpr PMIID IID_IERRORSTRINGSERVICE{0xf000a};
constexpr PMIID IID_IDOCUMENTNOTIFYUTILS{0xf000b};
constexpr PMIID IID_ICOMMANDPROCESSOR{0xf000c};

// Classes the plug-ins name by number.
constexpr ClassID kGroupItemBoss{0x401};
constexpr ClassID kCommandCollectionCmdBoss{0x1018};
constexpr ClassID kSplineItemBoss{0x6201};

// The stand-in's own classes.
constexpr ClassID kUtilsBoss{0xf0000};
constexpr ClassID kSessionBoss{0xf0001};
constexpr ClassID kAppBoss{0xf0002};
constexpr ClassID kWorkspaceBoss{0xf0003};
constexpr ClassID kDocBoss{0xf0004};
constexpr ClassID kDocWorkspaceBoss{0xf0005};
constexpr ClassID kDocumentLayerBoss{0xf0006};
constexpr ClassID kSpreadBoss{0xf0007};
constexpr ClassID kMasterPagesBoss{0xf0008};
constexpr ClassID kPageBoss{0xf0009};
constexpr ClassID kPageItemBoss{0xf000a};  // the base of every page-item kind

// Implementations (all the stand-in's own).
constexpr ImplementationID kSessionImpl{0xf0000};
constexpr ImplementationID kServerSessionServiceImpl{0xf0001};
constexpr ImplementationID kApplicationImpl{0xf0002};
constexpr ImplementationID kDocumentListImpl{0xf0003};
constexpr ImplementationID kWorkspaceImpl{0xf0004};
constexpr ImplementationID kSubjectImpl{0xf0005};
constexpr ImplementationID kDocumentImpl{0xf0006};
constexpr ImplementationID kSpreadListImpl{0xf0007};
constexpr ImplementationID kSpreadImpl{0xf0008};
constexpr ImplementationID kMasterSpreadListImpl{0xf0009};
constexpr ImplementationID kMasterSpreadImpl{0xf000a};
constexpr ImplementationID kLayerListImpl{0xf000b};
constexpr ImplementationID kDocumentLayerImpl{0xf000c};
constexpr ImplementationID kHierarchyImpl{0xf000d};
constexpr ImplementationID kGeometryImpl{0xf000e};
constexpr ImplementationID kMarginsImpl{0xf000f};
constexpr ImplementationID kColumnsImpl{0xf0010};
constexpr ImplementationID kMasterPageImpl{0xf0011};
constexpr ImplementationID kItemLayerImpl{0xf0012};
constexpr ImplementationID kStringDataImpl{0xf0013};
constexpr ImplementationID kBoolDataImpl{0xf0014};
constexpr ImplementationID kUIDDataImpl{0xf0015};
constexpr ImplementationID kIntDataImpl{0xf0016};
constexpr ImplementationID kStartupShutdownProviderImpl{0xf0017};
constexpr ImplementationID kErrorStringProviderImpl{0xf0018};
constexpr ImplementationID kWindowListUtilsImpl{0xf0019};
constexpr ImplementationID kDocumentNotifyUtilsImpl{0xf001a};
constexpr ImplementationID kCommandProcessorImpl{0xf001b};
constexpr ImplementationID kCommandCollectionImpl{0xf001c};
constexpr ImplementationID kCommandCollectionCmdImpl{0xf001d};

// The stand-in's own change messages (in the class number space).
constexpr ClassID kJournalRestoredMessage{0xf0100};  // undo, abort or roll-back restored the object

// The stand-in's own services.
constexpr ServiceID kStartupShutdownService{0xf0000};
constexpr ServiceID kErrorStringService{0xf0001};

// Document structure: pages, sections, page setup, units and the structure commands.
// Interfaces the plug-ins name by number.
constexpr PMIID IID_IPAGELIST{0x52c};
constexpr PMIID IID_ISECTIONLIST{0x4c02};
constexpr PMIID IID_ISECTION{0x4c01};
constexpr PMIID IID_ISECTIONNAMEUTILS{0x4c0c};
constexpr PMIID IID_IPAGEUTILS{0x832};
constexpr PMIID IID_IMASTERITEMUTILS{0x1413};
constexpr PMIID IID_IPAGESETUPPREFS{0x515};
constexpr PMIID IID_IMEASUREMENTSYSTEM{0x1203};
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
// The stand-in's own.
constexpr PMIID IID_IUNITOFMEASURE{0xf0200};

// Classes the plug-ins name by number: the millimetre unit and the structure commands.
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
// The stand-in's own.
constexpr ClassID kSectionBoss{0xf0200};
constexpr ClassID kPointsUnitBoss{0xf0201};

constexpr ImplementationID kPageListImpl{0xf0200};
constexpr ImplementationID kSectionListImpl{0xf0201};
constexpr ImplementationID kSectionImpl{0xf0202};
constexpr ImplementationID kSectionNameUtilsImpl{0xf0203};
constexpr ImplementationID kPageUtilsImpl{0xf0204};
constexpr ImplementationID kMasterItemUtilsImpl{0xf0205};
constexpr ImplementationID kPageSetupPrefsImpl{0xf0206};
constexpr ImplementationID kMeasurementSystemImpl{0xf0207};
constexpr ImplementationID kPointsUnitImpl{0xf0208};
constexpr ImplementationID kMillimetersUnitImpl{0xf0209};
constexpr ImplementationID kSpreadGeometryImpl{0xf020a};
constexpr ImplementationID kNewLayerCmdDataImpl{0xf020b};
constexpr ImplementationID kLayerPairCmdDataImpl{0xf020c};
constexpr ImplementationID kPageCmdDataImpl{0xf020d};
constexpr ImplementationID kApplyMasterCmdDataImpl{0xf020e};
constexpr ImplementationID kNewSpreadCmdDataImpl{0xf020f};
constexpr ImplementationID kSpreadPairCmdDataImpl{0xf0210};
constexpr ImplementationID kSectionCmdDataImpl{0xf0211};
constexpr ImplementationID kPageColumnsCmdDataImpl{0xf0212};
constexpr ImplementationID kPageSizeCmdDataImpl{0xf0213};
constexpr ImplementationID kNewLayerCmdImpl{0xf0214};
constexpr ImplementationID kShowHideLayerCmdImpl{0xf0215};
constexpr ImplementationID kRenameLayerCmdImpl{0xf0216};
constexpr ImplementationID kMoveToLayerCmdImpl{0xf0217};
constexpr ImplementationID kDeleteLayerCmdImpl{0xf0218};
constexpr ImplementationID kDuplicateLayerCmdImpl{0xf0219};
constexpr ImplementationID kNewSpreadCmdImpl{0xf021a};
constexpr ImplementationID kDeleteSpreadCmdImpl{0xf021b};
constexpr ImplementationID kNewPageCmdImpl{0xf021c};
constexpr ImplementationID kDeletePageCmdImpl{0xf021d};
constexpr ImplementationID kDuplicateSpreadCmdImpl{0xf021e};
constexpr ImplementationID kModifySectionCmdImpl{0xf021f};
constexpr ImplementationID kSetPageColumnsCmdImpl{0xf0220};
constexpr ImplementationID kSetPageSizeCmdImpl{0xf0221};
constexpr ImplementationID kBindingLocationDataImpl{0xf0222};

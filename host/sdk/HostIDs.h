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

// Classes the plug-ins name by number.
constexpr ClassID kGroupItemBoss{0x401};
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

// The stand-in's own change messages (in the class number space).
constexpr ClassID kJournalRestoredMessage{0xf0100};  // undo, abort or roll-back restored the object

// The stand-in's own services.
constexpr ServiceID kStartupShutdownService{0xf0000};
constexpr ServiceID kErrorStringService{0xf0001};

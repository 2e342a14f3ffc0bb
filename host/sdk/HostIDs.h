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

#pragma once
// Identifiers of the stand-in's text: stories, styles, text frames, XML elements, hyperlinks, tagged
// text and their commands. Numbers the plug-ins name are those numbers; the stand-in's own lie in
// its own block (HostIDs.h), from 0xf1000 on.

#include "HostTypes.h"

// Interfaces the plug-ins name by number.
constexpr PMIID IID_ITEXTMODEL{0x202};
constexpr PMIID IID_ISTYLEINFO{0x218};
constexpr PMIID IID_IFRAMELISTCOMPOSER{0x241};
constexpr PMIID IID_ITEXTCOLUMNSIZER{0x256};
constexpr PMIID IID_ITEXTTARGET{0x27e};
constexpr PMIID IID_ITEXTMODELCMDS{0x2fe};
constexpr PMIID IID_IRANGEDATA{0x1015};
constexpr PMIID IID_IITEMLOCKDATA{0x2c50};
constexpr PMIID IID_IIMPORTPROVIDER{0x7301};
constexpr PMIID IID_ITAGGEDTEXTEXPORTPREFS{0x8b01};
constexpr PMIID IID_IMULTICOLUMNTEXTFRAME{0xca12};
constexpr PMIID IID_IEXPORTPROVIDER{0x16317};

// The stand-in's own interfaces.
constexpr PMIID IID_ISTORYLIST{0xf1000};
constexpr PMIID IID_ISTYLELIST{0xf1001};
constexpr PMIID IID_IFRAMELIST{0xf1002};
constexpr PMIID IID_ITEXTEDITDATA{0xf1003};
constexpr PMIID IID_ITEXTFRAMEOPTIONS{0xf1004};
constexpr PMIID IID_IXMLELEMENT{0xf1005};
constexpr PMIID IID_IXMLSTRUCTURE{0xf1006};
constexpr PMIID IID_IXMLTAG{0xf1007};
constexpr PMIID IID_IHYPERLINK{0xf1008};
constexpr PMIID IID_IHYPERLINKLIST{0xf1009};
constexpr PMIID IID_IANCHOREDOBJECTDATA{0xf100a};

// Classes the plug-ins name by number.
constexpr ClassID kTextStoryBoss{0x201};
constexpr ClassID kCreateParaStyleCmdBoss{0x20c};
constexpr ClassID kTextLinkCmdBoss{0x213};
constexpr ClassID kTextUnlinkCmdBoss{0x214};
constexpr ClassID kInsertBreakCharacterCmdBoss{0x29c};
constexpr ClassID kChangeILGCmdBoss{0x20a};
constexpr ClassID kTextTargetBoss{0x2c0};
constexpr ClassID kTaggedTextImportProviderBoss{0x8a01};
constexpr ClassID kTaggedTextExportProviderBoss{0x8a14};

// The stand-in's own classes.
constexpr ClassID kStyleBoss{0xf1000};
constexpr ClassID kMultiColumnItemBoss{0xf1001};
constexpr ClassID kXMLElementBoss{0xf1002};
constexpr ClassID kXMLTagBoss{0xf1003};
constexpr ClassID kHyperlinkDestinationBoss{0xf1004};
constexpr ClassID kHyperlinkSourceBoss{0xf1005};
constexpr ClassID kInlineItemBoss{0xf1006};
constexpr ClassID kInsertTextCmdBoss{0xf1010};
constexpr ClassID kDeleteTextCmdBoss{0xf1011};
constexpr ClassID kPasteTextCmdBoss{0xf1012};
constexpr ClassID kApplyTextStyleCmdBoss{0xf1013};
constexpr ClassID kCreateCharStyleCmdBoss{0xf1014};
constexpr ClassID kDeleteStoryCmdBoss{0xf1015};

// Implementations (all the stand-in's own).
constexpr ImplementationID kTextModelImpl{0xf1000};
constexpr ImplementationID kStoryListImpl{0xf1001};
constexpr ImplementationID kStyleListImpl{0xf1002};
constexpr ImplementationID kStyleInfoImpl{0xf1003};
constexpr ImplementationID kFrameListImpl{0xf1004};
constexpr ImplementationID kItemLockDataImpl{0xf1005};
constexpr ImplementationID kTextModelCmdsImpl{0xf1006};
constexpr ImplementationID kTextEditDataImpl{0xf1007};
constexpr ImplementationID kStyleInfoDataImpl{0xf1008};
constexpr ImplementationID kInsertTextCmdImpl{0xf1009};
constexpr ImplementationID kDeleteTextCmdImpl{0xf100a};
constexpr ImplementationID kPasteTextCmdImpl{0xf100b};
constexpr ImplementationID kApplyTextStyleCmdImpl{0xf100c};
constexpr ImplementationID kCreateStyleCmdImpl{0xf100d};
constexpr ImplementationID kInsertBreakCharacterCmdImpl{0xf100e};
constexpr ImplementationID kDeleteStoryCmdImpl{0xf100f};
constexpr ImplementationID kFrameListComposerImpl{0xf1010};
constexpr ImplementationID kMultiColumnTextFrameImpl{0xf1011};
constexpr ImplementationID kTextColumnSizerImpl{0xf1012};
constexpr ImplementationID kTextFrameOptionsImpl{0xf1013};
constexpr ImplementationID kTextLinkCmdImpl{0xf1014};
constexpr ImplementationID kTextUnlinkCmdImpl{0xf1015};
constexpr ImplementationID kTextFrameGeometryImpl{0xf1016};
constexpr ImplementationID kXMLElementImpl{0xf1017};
constexpr ImplementationID kXMLStructureImpl{0xf1018};
constexpr ImplementationID kXMLTagImpl{0xf1019};
constexpr ImplementationID kHyperlinkImpl{0xf101a};
constexpr ImplementationID kHyperlinkListImpl{0xf101b};
constexpr ImplementationID kAnchoredObjectDataImpl{0xf101c};
constexpr ImplementationID kTextTargetImpl{0xf101d};
constexpr ImplementationID kTaggedTextExportPrefsImpl{0xf101e};
constexpr ImplementationID kTaggedTextExportProviderImpl{0xf101f};
constexpr ImplementationID kTaggedTextImportProviderImpl{0xf1020};
constexpr ImplementationID kRangeDataImpl{0xf1021};
constexpr ImplementationID kChangeILGCmdImpl{0xf1022};

// The XML-file import into an element: interfaces and classes the plug-ins name by number, and
// their implementations.
constexpr PMIID IID_IPMUNKNOWNDATA{0x1018};
constexpr PMIID IID_IXMLIMPORTOPTIONS{0xbf27};
constexpr PMIID IID_IIMPORTXMLDATA{0xbf60};
constexpr ClassID kImportXMLFileCmdBoss{0xbf0d};
constexpr ClassID kImportXMLDataBoss{0xbf9c};
constexpr ImplementationID kPMUnknownDataImpl{0xf1040};
constexpr ImplementationID kXMLImportOptionsImpl{0xf1041};
constexpr ImplementationID kImportXMLDataImpl{0xf1042};
constexpr ImplementationID kImportXMLFileCmdImpl{0xf1043};

// What the selection asks of the element behind a table.
constexpr PMIID IID_IXMLREFERENCEDATA{0xbf08};
// The stand-in's own: what of its story a text frame shows, as the selection selects its text.
constexpr PMIID IID_ITEXTFRAMERANGE{0xf100b};
constexpr ImplementationID kTextFrameRangeImpl{0xf1050};
constexpr ImplementationID kPageItemLockDataImpl{0xf1051};
constexpr ImplementationID kTableXMLReferenceDataImpl{0xf1052};

// The paragraph styles' group hierarchy on the application's and the documents' workspaces.
constexpr PMIID IID_ISTYLEGROUPHIERARCHY{0xca0b};
constexpr PMIID IID_IPARASTYLEGROUPMANAGER{0xca0c};
constexpr ImplementationID kParaStyleGroupManagerImpl{0xf1060};

/*
 * Gives the text code its numeric names for interfaces, classes and implementations, declared as
 * constants in three groups. The interface and class groups each start with numbers set from
 * outside and go on with the program's own from 0xf0100; the implementation group has only its
 * own. The groups count independently, so a number has a meaning only together with its kind:
 * 0xf0100 is IID_ISTORYLIST, kStyleBoss and kTextModelImpl at once.
 */
#pragma once
// Identifiers of the stand-in's text: stories, styles, text frames, XML elements, hyperlinks, tagged
// text and their commands. Numbers the plug-ins name are those numbers; the stand-in's own lie in
// its own block (HostIDs.h), from 0xf0100 on.

#include "HostTypes.h"

// Interfaces the plug-ins name by number.
constexpr PMIID IID_ITEXTMODEL{0x202};
constexpr PMIID IID_ISTYLEINFO{0x218};
constexpr PMIID IID_IFRAMELISTCOMPOSER{0x241};
constexpr PMIID IID_ITEXTCOLUMNSIZER{0x256};
constexpr PMIID IID_ITEXTTARGET{0x27e};
constexpr PMIID IID_ITEXTMODELCMDS{0x2fe};
constexpr PMIID IID_IITEMLOCKDATA{0x2c50};
constexpr PMIID IID_IIMPORTPROVIDER{0x7301};
constexpr PMIID IID_ITAGGEDTEXTEXPORTPREFS{0x8b01};
constexpr PMIID IID_IMULTICOLUMNTEXTFRAME{0xca12};
constexpr PMIID IID_IEXPORTPROVIDER{0x16317};

// The stand-in's own interfaces.
constexpr PMIID IID_ISTORYLIST{0xf0100};
constexpr PMIID IID_ISTYLELIST{0xf0101};
constexpr PMIID IID_IFRAMELIST{0xf0102};
constexpr PMIID IID_ITEXTEDITDATA{0xf0103};
constexpr PMIID IID_ITEXTFRAMEOPTIONS{0xf0104};
constexpr PMIID IID_IXMLELEMENT{0xf0105};
constexpr PMIID IID_IXMLSTRUCTURE{0xf0106};
constexpr PMIID IID_IXMLTAG{0xf0107};
constexpr PMIID IID_IHYPERLINK{0xf0108};
constexpr PMIID IID_IHYPERLINKLIST{0xf0109};
constexpr PMIID IID_IANCHOREDOBJECTDATA{0xf010a};

// Classes the plug-ins name by number.
constexpr ClassID kTextStoryBoss{0x201};
constexpr ClassID kCreateParaStyleCmdBoss{0x20c};
constexpr ClassID kTextLinkCmdBoss{0x213};
constexpr ClassID kTextUnlinkCmdBoss{0x214};
constexpr ClassID kInsertBreakCharacterCmdBoss{0x29c};
constexpr ClassID kTextTargetBoss{0x2c0};
constexpr ClassID kTaggedTextImportProviderBoss{0x8a01};
constexpr ClassID kTaggedTextExportProviderBoss{0x8a14};

// The stand-in's own classes.
constexpr ClassID kStyleBoss{0xf0100};
constexpr ClassID kMultiColumnItemBoss{0xf0101};
constexpr ClassID kXMLElementBoss{0xf0102};
constexpr ClassID kXMLTagBoss{0xf0103};
constexpr ClassID kHyperlinkDestinationBoss{0xf0104};
constexpr ClassID kHyperlinkSourceBoss{0xf0105};
constexpr ClassID kInlineItemBoss{0xf0106};
// Other text commands, such as linking and inserting a break character, have their class among the
// numbers above that the plug-ins use, so this run is not the full set of commands.
constexpr ClassID kInsertTextCmdBoss{0xf0110};
constexpr ClassID kDeleteTextCmdBoss{0xf0111};
constexpr ClassID kPasteTextCmdBoss{0xf0112};
constexpr ClassID kApplyTextStyleCmdBoss{0xf0113};
constexpr ClassID kCreateCharStyleCmdBoss{0xf0114};
constexpr ClassID kDeleteStoryCmdBoss{0xf0115};

// Implementations (all the stand-in's own).
constexpr ImplementationID kTextModelImpl{0xf0100};
constexpr ImplementationID kStoryListImpl{0xf0101};
constexpr ImplementationID kStyleListImpl{0xf0102};
constexpr ImplementationID kStyleInfoImpl{0xf0103};
constexpr ImplementationID kFrameListImpl{0xf0104};
constexpr ImplementationID kItemLockDataImpl{0xf0105};
constexpr ImplementationID kTextModelCmdsImpl{0xf0106};
constexpr ImplementationID kTextEditDataImpl{0xf0107};
// Differs from kStyleInfoImpl above; the two numbers must not be swapped.
constexpr ImplementationID kStyleInfoDataImpl{0xf0108};
constexpr ImplementationID kInsertTextCmdImpl{0xf0109};
constexpr ImplementationID kDeleteTextCmdImpl{0xf010a};
constexpr ImplementationID kPasteTextCmdImpl{0xf010b};
constexpr ImplementationID kApplyTextStyleCmdImpl{0xf010c};
constexpr ImplementationID kCreateStyleCmdImpl{0xf010d};
constexpr ImplementationID kInsertBreakCharacterCmdImpl{0xf010e};
constexpr ImplementationID kDeleteStoryCmdImpl{0xf010f};
constexpr ImplementationID kFrameListComposerImpl{0xf0110};
constexpr ImplementationID kMultiColumnTextFrameImpl{0xf0111};
constexpr ImplementationID kTextColumnSizerImpl{0xf0112};
constexpr ImplementationID kTextFrameOptionsImpl{0xf0113};
constexpr ImplementationID kTextLinkCmdImpl{0xf0114};
constexpr ImplementationID kTextUnlinkCmdImpl{0xf0115};
constexpr ImplementationID kTextFrameGeometryImpl{0xf0116};
constexpr ImplementationID kXMLElementImpl{0xf0117};
constexpr ImplementationID kXMLStructureImpl{0xf0118};
constexpr ImplementationID kXMLTagImpl{0xf0119};
constexpr ImplementationID kHyperlinkImpl{0xf011a};
constexpr ImplementationID kHyperlinkListImpl{0xf011b};
constexpr ImplementationID kAnchoredObjectDataImpl{0xf011c};
constexpr ImplementationID kTextTargetImpl{0xf011d};
constexpr ImplementationID kTaggedTextExportPrefsImpl{0xf011e};
constexpr ImplementationID kTaggedTextExportProviderImpl{0xf011f};
constexpr ImplementationID kTaggedTextImportProviderImpl{0xf0120};

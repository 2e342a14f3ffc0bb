#pragma once
// Identifiers of the stand-in's text: stories, styles, text frames, XML elements, hyperlinks and
// their commands. Numbers the plug-ins name are those numbers; the stand-in's own lie in 0x9180-0x91ff.

#include "HostTypes.h"

// Interfaces named by the plug-ins.
constexpr PMIID IID_ITEXTMODEL{0x202};
constexpr PMIID IID_ISTYLEINFO{0x218};
constexpr PMIID IID_IFRAMELISTCOMPOSER{0x241};
constexpr PMIID IID_ITEXTCOLUMNSIZER{0x256};
constexpr PMIID IID_ITEXTMODELCMDS{0x2fe};
constexpr PMIID IID_IRANGEDATA{0x1015};
constexpr PMIID IID_IITEMLOCKDATA{0x2c50};
constexpr PMIID IID_IMULTICOLUMNTEXTFRAME{0xca12};

// The stand-in's own interfaces.
constexpr PMIID IID_ISTORYLIST{0x9180};
constexpr PMIID IID_ISTYLELIST{0x9181};
constexpr PMIID IID_IFRAMELIST{0x9182};
constexpr PMIID IID_ITEXTEDITDATA{0x9183};
constexpr PMIID IID_ITEXTFRAMEOPTIONS{0x9184};
constexpr PMIID IID_IXMLELEMENT{0x9185};
constexpr PMIID IID_IXMLSTRUCTURE{0x9186};
constexpr PMIID IID_IXMLTAG{0x9187};
constexpr PMIID IID_IHYPERLINK{0x9188};
constexpr PMIID IID_IHYPERLINKLIST{0x9189};
constexpr PMIID IID_IANCHOREDOBJECTDATA{0x918a};

// Classes named by the plug-ins. The story keeps a number of its own until the session leaves 0x201.
constexpr ClassID kTextStoryBoss{0x9180};
constexpr ClassID kCreateParaStyleCmdBoss{0x20c};
constexpr ClassID kDeleteUIDCmdBoss{0x246};
constexpr ClassID kInsertBreakCharacterCmdBoss{0x29c};
constexpr ClassID kTextLinkCmdBoss{0x213};
constexpr ClassID kTextUnlinkCmdBoss{0x214};

// The stand-in's own classes.
constexpr ClassID kStyleBoss{0x9181};
constexpr ClassID kMultiColumnItemBoss{0x9182};
constexpr ClassID kXMLElementBoss{0x9183};
constexpr ClassID kXMLTagBoss{0x9184};
constexpr ClassID kHyperlinkDestinationBoss{0x9185};
constexpr ClassID kHyperlinkSourceBoss{0x9186};
constexpr ClassID kInlineItemBoss{0x9187};
constexpr ClassID kInsertTextCmdBoss{0x9190};
constexpr ClassID kDeleteTextCmdBoss{0x9191};
constexpr ClassID kPasteTextCmdBoss{0x9192};
constexpr ClassID kApplyTextStyleCmdBoss{0x9193};
constexpr ClassID kCreateCharStyleCmdBoss{0x9194};
constexpr ClassID kDeleteStoryCmdBoss{0x9195};

// The stand-in's own implementations.
constexpr ImplementationID kTextModelImpl{0x9180};
constexpr ImplementationID kStoryListImpl{0x9181};
constexpr ImplementationID kStyleListImpl{0x9182};
constexpr ImplementationID kStyleInfoImpl{0x9183};
constexpr ImplementationID kFrameListImpl{0x9184};
constexpr ImplementationID kItemLockDataImpl{0x9185};
constexpr ImplementationID kTextModelCmdsImpl{0x9186};
constexpr ImplementationID kTextEditDataImpl{0x9187};
constexpr ImplementationID kStyleInfoDataImpl{0x9188};
constexpr ImplementationID kInsertTextCmdImpl{0x9189};
constexpr ImplementationID kDeleteTextCmdImpl{0x918a};
constexpr ImplementationID kPasteTextCmdImpl{0x918b};
constexpr ImplementationID kApplyTextStyleCmdImpl{0x918c};
constexpr ImplementationID kCreateStyleCmdImpl{0x918d};
constexpr ImplementationID kInsertBreakCharacterCmdImpl{0x918e};
constexpr ImplementationID kDeleteStoryCmdImpl{0x918f};
constexpr ImplementationID kFrameListComposerImpl{0x9190};
constexpr ImplementationID kMultiColumnTextFrameImpl{0x9191};
constexpr ImplementationID kTextColumnSizerImpl{0x9192};
constexpr ImplementationID kTextFrameOptionsImpl{0x9193};
constexpr ImplementationID kTextLinkCmdImpl{0x9194};
constexpr ImplementationID kTextUnlinkCmdImpl{0x9195};
constexpr ImplementationID kTextFrameGeometryImpl{0x9196};
constexpr ImplementationID kXMLElementImpl{0x9197};
constexpr ImplementationID kXMLStructureImpl{0x9198};
constexpr ImplementationID kXMLTagImpl{0x9199};
constexpr ImplementationID kHyperlinkImpl{0x919a};
constexpr ImplementationID kHyperlinkListImpl{0x919b};
constexpr ImplementationID kAnchoredObjectDataImpl{0x919c};

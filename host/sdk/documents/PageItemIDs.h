#pragma once
// Identifiers of the stand-in's page-item operations: lock position, page types, swatches and fills,
// text wrap, and the commands that move (also to another spread), resize, copy, delete and restack
// items. Numbers the
// plug-ins name are those numbers; the stand-in's own lie in its own block (HostIDs.h), from
// 0xf3000 on.

#include "HostTypes.h"

// Interfaces the plug-ins name by number.
constexpr PMIID IID_ICOPYCMDDATA{0xf01};
constexpr PMIID IID_IARRANGEUTILS{0x849};
constexpr PMIID IID_IGRAPHICFRAMEDATA{0x16cd};
constexpr PMIID IID_ISWATCHUTILS{0x16d9};
constexpr PMIID IID_ILOCKPOSITION{0x2c19};
constexpr PMIID IID_IBOUNDSCMDDATA{0x2c1d};
constexpr PMIID IID_IMOVERELATIVECMDDATA{0x2c28};
constexpr PMIID IID_IPAGETYPEUTILS{0x2c38};
constexpr PMIID IID_ITEXTWRAPUTILS{0x3734};
constexpr PMIID IID_ITABLEMODEL{0xb606};
constexpr PMIID IID_ITABLEFRAME{0xb62e};

// The stand-in's own interfaces.
constexpr PMIID IID_ISWATCHLIST{0xf3000};
constexpr PMIID IID_IGRAPHICATTRIBUTES{0xf3001};
constexpr PMIID IID_ITEXTWRAPDATA{0xf3002};
constexpr PMIID IID_IREALNUMBERDATA{0xf3003};

// Classes the plug-ins name by number.
constexpr ClassID kDeleteCmdBoss{0xf02};
constexpr ClassID kCopyCmdBoss{0xf0c};
constexpr ClassID kMoveToSpreadCmdBoss{0x541};
constexpr ClassID kSetBoundingBoxCmdBoss{0x2c26};
constexpr ClassID kMoveRelativeCmdBoss{0x2c44};
constexpr ClassID kSendBackwardCmdBoss{0x2c76};

// The stand-in's own classes.
constexpr ClassID kFillCmdBoss{0xf3000};
constexpr ClassID kFillTintCmdBoss{0xf3001};
constexpr ClassID kIgnoreTextWrapCmdBoss{0xf3002};
constexpr ClassID kBringToFrontCmdBoss{0xf3003};

// Implementations (all the stand-in's own).
constexpr ImplementationID kLockPositionImpl{0xf3000};
constexpr ImplementationID kPageItemUtilsImpl{0xf3001};
constexpr ImplementationID kSwatchListImpl{0xf3002};
constexpr ImplementationID kGraphicAttributesImpl{0xf3003};
constexpr ImplementationID kTextWrapDataImpl{0xf3004};
constexpr ImplementationID kTextWrapUtilsImpl{0xf3005};
constexpr ImplementationID kRealNumberDataImpl{0xf3006};
constexpr ImplementationID kBoundsCmdDataImpl{0xf3007};
constexpr ImplementationID kMoveRelativeCmdDataImpl{0xf3008};
constexpr ImplementationID kCopyCmdDataImpl{0xf3009};
constexpr ImplementationID kDeleteCmdImpl{0xf300a};
constexpr ImplementationID kCopyCmdImpl{0xf300b};
constexpr ImplementationID kSetBoundingBoxCmdImpl{0xf300c};
constexpr ImplementationID kMoveRelativeCmdImpl{0xf300d};
constexpr ImplementationID kSendBackwardCmdImpl{0xf300e};
constexpr ImplementationID kFillCmdImpl{0xf300f};
constexpr ImplementationID kFillTintCmdImpl{0xf3010};
constexpr ImplementationID kIgnoreTextWrapCmdImpl{0xf3011};
constexpr ImplementationID kMoveToSpreadCmdImpl{0xf3012};
constexpr ImplementationID kBringToFrontCmdImpl{0xf3013};
constexpr ImplementationID kArrangeUtilsImpl{0xf3014};
constexpr ImplementationID kSwatchUtilsImpl{0xf3015};

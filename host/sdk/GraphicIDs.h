#pragma once
// Identifiers of the stand-in's graphics: graphic frames, imported images, their links and the
// commands that import, place, arrange and scale them. Numbers the plug-ins name are those numbers;
// the stand-in's own lie in its own block (HostIDs.h), from 0xf3000 on.

#include "HostTypes.h"

// Interfaces the plug-ins name by number.
constexpr PMIID IID_IGRAPHICFRAMEDATA{0x16cd};
constexpr PMIID IID_IPLACEPIDATA{0x2c02};
constexpr PMIID IID_ITRANSFORM{0x2c07};
constexpr PMIID IID_ITRANSFORMCMDDATA{0x2c28};
constexpr PMIID IID_IIMPORTCMDDATA{0x7307};
constexpr PMIID IID_ILINKMANAGER{0x8c41};
constexpr PMIID IID_ILINKOBJECT{0x8c42};

// The stand-in's own interfaces.
constexpr PMIID IID_ILINK{0xf3000};
constexpr PMIID IID_ILINKRESOURCE{0xf3001};

// Classes the plug-ins name by number: the graphics commands.
constexpr ClassID kRemoveFromHierarchyCmdBoss{0x2c1a};
constexpr ClassID kPlaceItemInGraphicFrameCmdBoss{0x2c20};
constexpr ClassID kTransformPageItemsCmdBoss{0x2c44};
constexpr ClassID kSendToBackCmdBoss{0x2c77};
constexpr ClassID kImportCmdBoss{0x7304};

// The stand-in's own classes.
constexpr ClassID kGraphicFrameBoss{0xf3000};
constexpr ClassID kImageItemBoss{0xf3001};
constexpr ClassID kLinkBoss{0xf3002};
constexpr ClassID kLinkResourceBoss{0xf3003};

// Implementations (all the stand-in's own).
constexpr ImplementationID kGraphicFrameDataImpl{0xf3000};
constexpr ImplementationID kTransformImpl{0xf3001};
constexpr ImplementationID kLinkObjectImpl{0xf3002};
constexpr ImplementationID kLinkManagerImpl{0xf3003};
constexpr ImplementationID kLinkImpl{0xf3004};
constexpr ImplementationID kLinkResourceImpl{0xf3005};
constexpr ImplementationID kImportCmdDataImpl{0xf3006};
constexpr ImplementationID kPlacePIDataImpl{0xf3007};
constexpr ImplementationID kTransformCmdDataImpl{0xf3008};
constexpr ImplementationID kImportCmdImpl{0xf3009};
constexpr ImplementationID kRemoveFromHierarchyCmdImpl{0xf300a};
constexpr ImplementationID kPlaceItemInGraphicFrameCmdImpl{0xf300b};
constexpr ImplementationID kSendToBackCmdImpl{0xf300c};
constexpr ImplementationID kTransformPageItemsCmdImpl{0xf300d};

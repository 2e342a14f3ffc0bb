#pragma once
// Identifiers of the stand-in's graphics: graphic frames, imported images, their links and the
// commands that import, place, arrange, scale and update them. Numbers the plug-ins name are those numbers;
// the stand-in's own lie in its own block (HostIDs.h), from 0xf5a00 on. The graphic-frame interface
// is in PageItemIDs.h.

#include "HostTypes.h"

// Interfaces the plug-ins name by number.
constexpr PMIID IID_IPLACEPIDATA{0x2c02};
constexpr PMIID IID_ITRANSFORM{0x2c07};
constexpr PMIID IID_IIMPORTCMDDATA{0x7307};
constexpr PMIID IID_ILINKMANAGER{0x8c41};
constexpr PMIID IID_ILINKOBJECT{0x8c42};
constexpr PMIID IID_ILINK{0x8c3c};
constexpr PMIID IID_ILINKCMDSIGNALDATA{0x8c26};

// The stand-in's own interfaces.
constexpr PMIID IID_ILINKRESOURCE{0xf5a01};

// Classes the plug-ins name by number: the graphics commands (scaling is the transform command of
// PageItemIDs.h, kMoveRelativeCmdBoss, with a scale in its data).
constexpr ClassID kRemoveFromHierarchyCmdBoss{0x2c1a};
constexpr ClassID kPlaceItemInGraphicFrameCmdBoss{0x2c20};
constexpr ClassID kSendToBackCmdBoss{0x2c77};
constexpr ClassID kImportCmdBoss{0x7304};

// The stand-in's own classes.
constexpr ClassID kGraphicFrameBoss{0xf5a00};
constexpr ClassID kImageItemBoss{0xf5a01};
constexpr ClassID kLinkBoss{0xf5a02};
constexpr ClassID kLinkResourceBoss{0xf5a03};
constexpr ClassID kUpdateLinkCmdBoss{0xf5a04};

// Implementations (all the stand-in's own).
constexpr ImplementationID kGraphicFrameDataImpl{0xf5a00};
constexpr ImplementationID kTransformImpl{0xf5a01};
constexpr ImplementationID kLinkObjectImpl{0xf5a02};
constexpr ImplementationID kLinkManagerImpl{0xf5a03};
constexpr ImplementationID kLinkImpl{0xf5a04};
constexpr ImplementationID kLinkResourceImpl{0xf5a05};
constexpr ImplementationID kImportCmdDataImpl{0xf5a06};
constexpr ImplementationID kPlacePIDataImpl{0xf5a07};
constexpr ImplementationID kImportCmdImpl{0xf5a08};
constexpr ImplementationID kRemoveFromHierarchyCmdImpl{0xf5a09};
constexpr ImplementationID kPlaceItemInGraphicFrameCmdImpl{0xf5a0a};
constexpr ImplementationID kSendToBackCmdImpl{0xf5a0b};
constexpr ImplementationID kUpdateLinkCmdImpl{0xf5a0c};

#pragma once
// Identifiers of the stand-in's tables. Numbers the plug-ins name are those numbers; the stand-in's
// own lie in its own block, from 0xf5000 on.

#include "PageItemIDs.h"

// Interfaces the plug-ins name by number (the table model's in PageItemIDs.h).
constexpr PMIID IID_ITABLECOMMANDS{46651};
constexpr PMIID IID_ITABLETEXTCONTAINER{46671};
constexpr PMIID IID_ITABLELAYOUT{46687};

// Classes the plug-ins name by number.
constexpr ClassID kTableModelBoss{46600};
// One part of a table in a frame. The stand-in keeps a table's parts in its layout (ITableLayout)
// and makes no objects of this class.
constexpr ClassID kTableFrameBoss{46673};

// The stand-in's own interfaces and classes.
constexpr PMIID IID_ITABLEEDITDATA{0xf5000};
constexpr ClassID kTableEditCmdBoss{0xf5000};

// Implementations (all the stand-in's own).
constexpr ImplementationID kTableModelImpl{0xf5000};
constexpr ImplementationID kTableCommandsImpl{0xf5001};
constexpr ImplementationID kTableTextContainerImpl{0xf5002};
constexpr ImplementationID kTableLayoutImpl{0xf5003};
constexpr ImplementationID kTableEditDataImpl{0xf5004};
constexpr ImplementationID kTableEditCmdImpl{0xf5005};

// A table as an item anchored in text: its anchor's place and length in the story.
constexpr PMIID IID_IOWNEDITEM{0x282};
constexpr ImplementationID kOwnedItemImpl{0xf5006};
constexpr ImplementationID kTableFrameImpl{0xf5007};

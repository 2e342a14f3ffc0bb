#pragma once
// Identifiers of drag and drop: sources on widgets, the controller of a drag, data-exchange handlers
// by flavour and the drop targets with their flavour helpers. All are the stand-in's own numbers
// (HostIDs.h), from 0xf8100 on.

#include "HostTypes.h"

constexpr PMIID IID_IDRAGDROPSOURCE{0xf8100};
constexpr PMIID IID_IDRAGDROPCONTROLLER{0xf8101};
constexpr PMIID IID_IDATAEXCHANGEHANDLER{0xf8102};
constexpr PMIID IID_IDRAGDROPTARGETFLAVORHELPER{0xf8103};
constexpr PMIID IID_IDRAGDROPTARGET{0xf8104};

constexpr ImplementationID kDragDropControllerImpl{0xf8100};
constexpr ImplementationID kLayoutDragDropTargetImpl{0xf8101};

#pragma once
// The splitter widget: a bar between two neighbours of one panel, its position and mode, and the
// layout that moves the neighbours with it.

#include "HostTypes.h"

constexpr PMIID IID_ISPLITTERCONTROLDATA{0xf0e00};
constexpr PMIID IID_ISPLITTERCONTROLLER{0xf0e01};
constexpr ClassID kSplitterWidgetBoss{0xf0e00};
constexpr ImplementationID kSplitterControlDataImpl{0xf0e00};
constexpr ImplementationID kSplitterControllerImpl{0xf0e01};

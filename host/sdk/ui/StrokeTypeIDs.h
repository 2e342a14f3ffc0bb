#pragma once
// The identifiers of the host's stroke types as the user interface offers them: the stroke-type
// drop-down's class with its list, the utility that fills and clears such a drop-down, and the
// stroke types themselves. The solid stroke is the number the plug-ins name; the stand-in's own
// numbers lie in the block 0xf05e8-0xf05ef of the user interface's range.

#include "HostTypes.h"

constexpr PMIID IID_ISTROKETYPELIST{0xf05e8};
constexpr PMIID IID_ISTROKETYPELISTUTILS{0xf05e9};
constexpr ClassID kStrokeTypeWidgetBoss{0xf05e8};
constexpr ImplementationID kStrokeTypeListImpl{0xf05e8};
constexpr ImplementationID kStrokeTypeListUtilsImpl{0xf05e9};

// Stroke types (class IDs of the host's stroke styles).
constexpr ClassID kSolidPathStrokerBoss{23081};
constexpr ClassID kThickThinPathStrokerBoss{0xf05ea};
constexpr ClassID kDashedPathStrokerBoss{0xf05eb};
constexpr ClassID kDottedPathStrokerBoss{0xf05ec};

#pragma once
// The type-ahead search dialog's ten kind boxes: which flag of the query each sets, and which side
// offers it (the object tree's kinds, or the template panel's).

#include "HostTypes.h"
#include "dtpTypeAheadParams.h"

#include <array>

struct inVORNUITypeaheadSearchKind {
    WidgetID box;
    bool dtpTypeAheadParams::*flag;
    bool templateSide;
};

inline constexpr std::array<inVORNUITypeaheadSearchKind, 10> kinVORNUITypeaheadSearchKinds{{
    {WidgetID(0xa7b34), &dtpTypeAheadParams::product, false},
    {WidgetID(0xa7b35), &dtpTypeAheadParams::asset, false},
    {WidgetID(0xa7b36), &dtpTypeAheadParams::classification, false},
    {WidgetID(0xa7b37), &dtpTypeAheadParams::entity, false},
    {WidgetID(0xa7b38), &dtpTypeAheadParams::publishing, false},
    {WidgetID(0xa7b2f), &dtpTypeAheadParams::attributeGroup, true},
    {WidgetID(0xa7b30), &dtpTypeAheadParams::attribute, true},
    {WidgetID(0xa7b32), &dtpTypeAheadParams::reference, true},
    {WidgetID(0xa7b33), &dtpTypeAheadParams::tableType, true},
    {WidgetID(0xa7b31), &dtpTypeAheadParams::commercial, true},
}};

#pragma once
// The frame rows of tiled mounts and groups: the largest distance (MAX) and the gap (GAP) between
// tiled frames, and how a group's items align (GA).

#include "VORNFTemplateCheckBoxRows.h"

namespace VORNFTemplate {

class MaxDistanceRow : public NumberEntryRow {
public:
    MaxDistanceRow();
    bool isEditable(TemplateRowContext& context) const override { return TileAcrossRow::isTileEditable(context); }
    Field numberField() const override { return &dtpVORNPageItemDataHolder::maxDistance; }
};

class GapRow : public NumberEntryRow {
public:
    GapRow();
    bool isEditable(TemplateRowContext& context) const override { return TileAcrossRow::isTileEditable(context); }
    Field numberField() const override { return &dtpVORNPageItemDataHolder::gap; }
};

class GroupAlignRow : public DropDownListRow {
public:
    GroupAlignRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isProductGroupSelection;
    }
    void loadValue(const dtpVORNPageItemDataHolder& data) override { dropDown_.select(data.groupAlign, false); }
    void storeSelection(dtpVORNPageItemDataHolder& data) override;
};

}  // namespace VORNFTemplate

#pragma once
// The frame row of the largest extent of tiled frames (MAX).

#include "VORNFTemplateTileAcrossRow.h"

namespace VORNFTemplate {

class MaxDistanceRow : public NumberEntryRow {
public:
    MaxDistanceRow();
    bool isEditable(TemplateRowContext& context) const override { return TileAcrossRow::isTileEditable(context); }
    Field numberField() const override { return &dtpVORNPageItemDataHolder::maxDistance; }
};

}  // namespace VORNFTemplate

#pragma once
// The frame row of the gap between tiled frames (GAP).

#include "VORNFTemplateTileAcrossRow.h"

namespace VORNFTemplate {

class GapRow : public NumberEntryRow {
public:
    GapRow();
    bool isEditable(TemplateRowContext& context) const override { return TileAcrossRow::isTileEditable(context); }
    Field numberField() const override { return &dtpVORNPageItemDataHolder::gap; }
};

}  // namespace VORNFTemplate

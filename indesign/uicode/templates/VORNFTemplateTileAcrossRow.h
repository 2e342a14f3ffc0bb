#pragma once
// The frame row of tiling across (MAA): frames filled through a reference type, or several assets
// in a graphic frame.

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

// Editable when the frame is filled through a reference type or holds assets; its label says
// which: several assets across a graphic frame without a reference, else the frames themselves.
class TileAcrossRow : public ProductTemplateCheckBoxRow {
public:
    TileAcrossRow();
    bool isEditable(TemplateRowContext& context) const override { return isTileEditable(context); }
    bool adaptToState(TemplateRowContext& context) override;
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override { return data.tileAcross; }
    void setFlag(dtpVORNPageItemDataHolder& data, bool value) const override { data.tileAcross = value; }
    // Also the rule of the spacing rows that go with tiling.
    static bool isTileEditable(TemplateRowContext& context);
};

}  // namespace VORNFTemplate

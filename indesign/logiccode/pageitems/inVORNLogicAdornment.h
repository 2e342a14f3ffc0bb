#pragma once
// The adornment of placed page items in the layout view: a thin grey outline around an item whose
// placed data is locked, and, with the application setting "SAD", the attribute identifier of a
// template frame that names an attribute but no object, in magenta at its top-left corner. Drawn
// only in documents that a window shows, never in snapshots.

#include "CPMUnknown.h"
#include "IAdornmentShape.h"

class inVORNLogicAdornment : public CPMUnknown<IAdornmentShape> {
public:
    static constexpr int32_t kDrawOrder = 0x100;
    static constexpr double kOutlineGray = 0.7;
    static constexpr double kOutlineWidth = 0.7;
    static constexpr double kLabelRed = 203.0 / 256, kLabelGreen = 43.0 / 256, kLabelBlue = 138.0 / 256;
    static constexpr double kLabelSize = 12;
    // The label's origin from the item's top-left corner, in font units.
    static constexpr double kLabelDX = 0.5, kLabelDY = 1.5;

    explicit inVORNLogicAdornment(Boss* boss) : CPMUnknown<IAdornmentShape>(boss) {}
    int32_t GetDrawOrder() const override { return kDrawOrder; }
    void DrawAdornment(const UIDRef& item, GraphicsData* graphics, int32_t drawFlags) override;
    PMRect GetPaintedAdornmentBounds(const UIDRef& item, const PMRect& itemBounds, const PMMatrix& matrix) override;

    // Whether a label may be drawn for the item's frame type: unassigned, graphic and text frames
    // yes; frame types 4 and 5 the default; anything else no.
    static bool adornmentApplies(const UIDRef& item, bool defaultAnswer);
};

#pragma once
// The plan widget's drawing: the planned page's outline centred in the view and its cells as
// rectangles filled by their kind, labelled with their lines (or their count when the lines do not
// fit), marked when their content differs from the document's, outlined when selected; a tip per
// cell with all its lines. Without a plan, the fallback picture.

#include "DVControlView.h"

class inVORNPlannedPageView : public DVControlView {
public:
    static constexpr int32_t kPageColour = 0;
    static constexpr int32_t kBackgroundColour = 3;
    static constexpr int32_t kTextColour = 12;
    // The raster setting while the cells are drawn.
    static constexpr int32_t kCellRasterSetting = 1;
    static constexpr double kDiffersLineWidth = 1.5;
    static constexpr const char* kProductsKey = "0xa7b00kinVORNPublicationViewProductsKey";

    explicit inVORNPlannedPageView(Boss* boss) : DVControlView(boss) {}
    void Draw(IPMUnknown* viewPort, SysRgn updateRgn) override;
};

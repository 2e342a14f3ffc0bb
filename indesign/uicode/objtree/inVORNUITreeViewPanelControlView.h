#pragma once
// The view of the object tree panel: keeps a minimum size and lays out the tree area, the template
// drop-down and the heading when the panel is resized.

#include "PalettePanelView.h"

class inVORNUITreeViewPanelControlView : public PalettePanelView {
public:
    static constexpr double kMinimumWidth = 207;

    using PalettePanelView::PalettePanelView;
    // At least kMinimumWidth wide, and tall enough for the drop-down, the asset options and the
    // bottom area.
    PMPoint ConstrainDimensions(const PMPoint& dimensions) const override;
    void Resize(const PMPoint& dimensions, bool invalidate = true) override;
};

#pragma once
// The image search panel's view: the panel is never narrower than 207 or lower than 230 units.

#include "PalettePanelView.h"

class inVORNImageSearchPanelControlView : public PalettePanelView {
public:
    static constexpr double kMinWidth = 207;
    static constexpr double kMinHeight = 230;

    explicit inVORNImageSearchPanelControlView(Boss* boss) : PalettePanelView(boss) {}
    PMPoint ConstrainDimensions(const PMPoint& dimensions) const override;
};

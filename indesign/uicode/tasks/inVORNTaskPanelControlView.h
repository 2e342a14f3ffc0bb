#pragma once
// The task panel's view: the panel is never narrower than 207 or lower than 200 units.

#include "PalettePanelView.h"

class inVORNTaskPanelControlView : public PalettePanelView {
public:
    static constexpr double kMinWidth = 207;
    static constexpr double kMinHeight = 200;

    explicit inVORNTaskPanelControlView(Boss* boss) : PalettePanelView(boss) {}
    PMPoint ConstrainDimensions(const PMPoint& dimensions) const override;
};

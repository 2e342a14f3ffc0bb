#pragma once
// The template panel's view: never smaller than 207 by 244 points; after a resize the panel's
// observer lays the rows out again for the new height.

#include "PalettePanelView.h"

class inVORNTemplatePanelControlView : public PalettePanelView {
public:
    static constexpr double kMinWidth = 207;
    static constexpr double kMinHeight = 244;

    explicit inVORNTemplatePanelControlView(Boss* boss) : PalettePanelView(boss) {}
    PMPoint ConstrainDimensions(const PMPoint& dimensions) const override;
    void Resize(const PMPoint& dimensions, bool invalidate = true) override;
};

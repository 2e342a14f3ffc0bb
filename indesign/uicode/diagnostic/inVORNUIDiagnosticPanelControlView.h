#pragma once
// The view of the diagnostic panel: never smaller than 207 by 50, and its lists' container follows
// the panel's size above the Continue button.

#include "PalettePanelView.h"

class inVORNUIDiagnosticPanelControlView : public PalettePanelView {
public:
    static constexpr double kMinWidth = 207;
    static constexpr double kMinHeight = 50;

    using PalettePanelView::PalettePanelView;
    PMPoint ConstrainDimensions(const PMPoint& dimensions) const override;
    void Resize(const PMPoint& dimensions, bool invalidate = true) override;
};

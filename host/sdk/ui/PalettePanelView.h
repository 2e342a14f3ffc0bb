#pragma once
// The view of a palette panel: the panel manager asks it to constrain a size the user drags, then
// resizes it. Plug-ins derive their panel views from it and lay out their widgets in Resize.

#include "CControlView.h"

class PalettePanelView : public CControlView {
public:
    explicit PalettePanelView(Boss* boss) : CControlView(boss) {}
    // The size the panel takes for the size asked; any size by default.
    virtual PMPoint ConstrainDimensions(const PMPoint& dimensions) const { return dimensions; }
};

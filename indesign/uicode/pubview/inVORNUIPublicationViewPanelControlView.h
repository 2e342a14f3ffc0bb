#pragma once
// The publication view panel's view: on a resize its sized area takes the new size less the fixed
// area's height.

#include "PalettePanelView.h"

class inVORNUIPublicationViewPanelControlView : public PalettePanelView {
public:
    explicit inVORNUIPublicationViewPanelControlView(Boss* boss) : PalettePanelView(boss) {}
    void Resize(const PMPoint& newSize, bool invalidate = true) override;
};

#pragma once
// The base of a plug-in's custom view: a widget that draws its own content when the host draws it.

#include "AGMGraphicsContextWith.h"
#include "CControlView.h"

class DVControlView : public CControlView {
public:
    explicit DVControlView(Boss* boss) : CControlView(boss) {}
    // Draws into the viewport's port, which is in the parent's coordinates; nothing by default.
    virtual void Draw(IPMUnknown* viewPort, SysRgn updateRgn) {}
};

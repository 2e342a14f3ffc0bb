#pragma once
// A drawing context for one view: while it lives, the viewport's graphics port draws in the view's
// own coordinates (its frame moved to 0, 0) and is clipped to the view and the update region. The
// host draws a view with the port in its parent's coordinates.
//
//   void Draw(IPMUnknown* viewPort, SysRgn updateRgn) override {
//       AGMGraphicsContextWith gc(viewPort, this, updateRgn);
//       InterfacePtr<IGraphicsPort> gPort(gc.GetViewPortBoss(), IID_IGRAPHICSPORT);
//       ...
//   }

#include "PMRect.h"

class IControlView;
class IGraphicsPort;
class IPMUnknown;

// The region to draw in, in the parent's coordinates; null: all of it.
using SysRgn = const PMRect*;

class AGMGraphicsContextWith {
public:
    AGMGraphicsContextWith(IPMUnknown* viewPort, const IControlView* view, SysRgn clip);
    ~AGMGraphicsContextWith();
    AGMGraphicsContextWith(const AGMGraphicsContextWith&) = delete;
    AGMGraphicsContextWith& operator=(const AGMGraphicsContextWith&) = delete;

    IPMUnknown* GetViewPortBoss() const { return viewPort_; }

private:
    IPMUnknown* viewPort_;
    IGraphicsPort* port_;  // on the viewport, which outlives the context
};

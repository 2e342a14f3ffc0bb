// Drawing contexts of views over a viewport's port.
#include "AGMGraphicsContextWith.h"

#include "IControlView.h"
#include "IGraphicsPort.h"
#include "InterfacePtr.h"

// Sets up a view's coordinates and clipping on the port, and has the destructor restore the saved
// graphics state.
AGMGraphicsContextWith::AGMGraphicsContextWith(IPMUnknown* viewPort, const IControlView* view, SysRgn clip)
    : viewPort_(viewPort), port_(nullptr) {
    InterfacePtr<IGraphicsPort> port(viewPort, IID_IGRAPHICSPORT);
    port_ = port.get();
    if (!port_ || !view) return;
    PMRect frame = view->GetFrame();
    port_->gsave();
    // Comes before translate because the region is in the parent's coordinates, while the view's
    // rectangle below starts at 0, 0.
    if (clip) {
        port_->rectangle(*clip);
        port_->clip();
    }
    port_->translate(frame.left, frame.top);
    port_->rectangle({0, 0, frame.Width(), frame.Height()});
    port_->clip();
}

AGMGraphicsContextWith::~AGMGraphicsContextWith() {
    if (port_) port_->grestore();
}

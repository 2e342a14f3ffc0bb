// The coloured static text: its background in its interface colour.
#include "inVORNColouredStaticTextView.h"

#include "IGraphicsPort.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIID.h"
#include "inVORNViewDrawing.h"

// Fills the text's background with its interface colour, within a saved and restored graphics
// state.
void inVORNColouredStaticTextView::DrawBackgroundFill(IPMUnknown* viewPort, SysRgn updateRgn) {
    AGMGraphicsContextWith gc(viewPort, this, updateRgn);
    InterfacePtr<IGraphicsPort> gPort(gc.GetViewPortBoss(), IID_IGRAPHICSPORT);
    if (!DTP_ASSERT(gPort)) return;
    gPort->gsave();
    const PMRect frame = GetFrame();
    // The frame's size is moved to the origin 0, 0, because the port draws in the view's own
    // coordinates, not its parent's.
    inVORNViewDrawing::fill(gPort.get(), {0, 0, frame.Width(), frame.Height()},
                            inVORNViewDrawing::interfaceColour(colour_));
    gPort->grestore();
}

// Binds the class to its implementation ID, by which the host creates it.
CREATE_PMINTERFACE(inVORNColouredStaticTextView, kinVORNColouredStaticTextViewImpl);

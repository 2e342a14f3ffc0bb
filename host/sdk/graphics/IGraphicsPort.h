#pragma once
// The graphics port as an interface of a drawing context's viewport: the recording port itself.
//
//   AGMGraphicsContextWith gc(viewPort, this, updateRgn);
//   InterfacePtr<IGraphicsPort> gPort(gc.GetViewPortBoss(), IID_IGRAPHICSPORT);
//   gPort->gsave(); gPort->setrgbcolor(1, 0, 0); gPort->rectangle(frame); gPort->fill(); gPort->grestore();

#include "GraphicsPort.h"
#include "IPMUnknown.h"
#include "UIDrawingIDs.h"

class IGraphicsPort : public IPMUnknown, public GraphicsPort {
public:
    enum : uint32_t { kDefaultIID = IID_IGRAPHICSPORT.value };
};

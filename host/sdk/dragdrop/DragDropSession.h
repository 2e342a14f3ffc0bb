#pragma once
// One drag from a widget's drag source onto a view's drop target, run as one synchronous sequence:
// the source may refuse to start; the target's flavour helpers decide on the offered flavours while
// the drag hovers; an accepted drop runs the helper's command once. Every step is recorded.

#include "DragDropTypes.h"
#include "HostTypes.h"
#include "PMRect.h"

#include <string>
#include <vector>

class IControlView;
class IPMUnknown;

struct DragRecord {
    std::string source;            // the source widget's name
    bool started = false;          // the source let the drag start and filled it
    std::vector<PMFlavor> flavors;  // promised on the drag's items
    bool accepted = false;         // a flavour helper of the target accepted while hovering
    PMPoint point;                 // the drop point in the view's coordinates
    ErrorCode result = kFailure;   // of the drop; kFailure when it did not happen
    std::string why;               // what stopped the drag, when it stopped
    // "drag 0x...: flavours 0x4550, accepted, at 100 200, result 0"
    std::string Text() const;
};

namespace DragDropSession {
// Drags from the widget (its IDragDropSource) to the view (its IDragDropTarget) at the point of the
// view; the Shift key is held during the drop when shift is set.
DragRecord Run(IPMUnknown* sourceWidget, IControlView* targetView, const PMPoint& viewPoint, bool shift);
}  // namespace DragDropSession

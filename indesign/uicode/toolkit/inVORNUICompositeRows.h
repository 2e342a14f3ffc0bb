#pragma once
// The rows of a composite tree whose widgets talk back: a row made from one of the plug-in's views
// with the row's observer listening to some of its widgets, and that listening started or stopped.
//
// @code
//   constexpr std::array<WidgetID, 1> kBoxes{kBoxWidgetID};
//   IControlView* row = inVORNUICompositeRows::create(kRowView, kBoxes, IID_ITRISTATECONTROLDATA);
//   inVORNUICompositeRows::listen(observer, kBoxes, IID_ITRISTATECONTROLDATA, false);  // detach
// @endcode

#include "IControlView.h"

#include <cstdint>
#include <span>

class CObserver;

namespace inVORNUICompositeRows {

// The row widget of the view, its observer attached to the widgets: a row made after its dialog or
// panel was shown misses the attach walk, and attaching twice changes nothing. Null (asserted)
// when the plug-in has no such view.
IControlView* create(int32_t view, std::span<const WidgetID> widgets, PMIID protocol);
// Attaches (or detaches) the row's observer to the row's widgets under the protocol; a widget the
// row lacks is asserted and skipped.
void listen(CObserver* observer, std::span<const WidgetID> widgets, PMIID protocol, bool attach);
// The same for a row with one widget to hear.
inline void listen(CObserver* observer, const WidgetID& widget, PMIID protocol, bool attach) {
    listen(observer, std::span<const WidgetID>(&widget, 1), protocol, attach);
}

}  // namespace inVORNUICompositeRows

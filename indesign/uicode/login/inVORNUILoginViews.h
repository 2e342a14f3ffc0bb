#pragma once
// The view resources of the log-in: the connect dialog and the task link dialog.

#include "ViewResources.h"

#include <cstdint>

namespace inVORNUILoginViews {

// The connect dialog (2100): server, user name and password, the proxy box, and the proxy group
// below it, hidden until the box is ticked; OK and Cancel stacked at the top right.
ViewResource connectDB();

// The task link dialog (4724): the link as one line of text.
ViewResource taskURL();

}  // namespace inVORNUILoginViews

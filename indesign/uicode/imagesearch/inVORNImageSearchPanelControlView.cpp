// The image search panel's view.
#include "inVORNImageSearchPanelControlView.h"

#include "PlugInRegistration.h"
#include "inVORNUIImageSearchID.h"
#include "inVORNWidget.h"

// The two minimums apply separately: a request of 150 by 300 becomes 207 by 300, keeping the
// height that was large enough.
PMPoint inVORNImageSearchPanelControlView::ConstrainDimensions(const PMPoint& dimensions) const {
    return inVORNWidget::atLeast(dimensions, kMinWidth, kMinHeight);
}

CREATE_PMINTERFACE(inVORNImageSearchPanelControlView, kinVORNImageSearchPanelControlViewImpl);

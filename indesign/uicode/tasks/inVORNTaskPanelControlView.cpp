// The task panel's view.
#include "inVORNTaskPanelControlView.h"

#include "PlugInRegistration.h"
#include "inVORNUITasksID.h"
#include "inVORNWidget.h"

PMPoint inVORNTaskPanelControlView::ConstrainDimensions(const PMPoint& dimensions) const {
    return inVORNWidget::atLeast(dimensions, kMinWidth, kMinHeight);
}

CREATE_PMINTERFACE(inVORNTaskPanelControlView, kinVORNTaskPanelControlViewImpl);

// A view of the attribute tree registers with the controller for its lifetime.
#include "dtpTreeView.h"

#include "dtpAttrTreeController.h"

dtpTreeView::dtpTreeView() { dtpAttrTreeController::getInstance().addView(this); }

dtpTreeView::~dtpTreeView() { dtpAttrTreeController::getInstance().removeView(this); }

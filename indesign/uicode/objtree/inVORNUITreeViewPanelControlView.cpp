// The view of the object tree panel.
#include "inVORNUITreeViewPanelControlView.h"

#include "IPanelControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIID.h"
#include "inVORNUIObjectTreeID.h"
#include "inVORNWidget.h"

#include <cmath>

// Sets the smallest size of the panel and places its child widgets anew after a resize. Both
// methods wrap the widgets by ID and activate the wrappers on the panel's control data before
// asking for any geometry, because a fresh wrapper knows nothing but its ID. The minimum height
// comes from the widgets' present geometry, while the layout lets the bottom area keep its height
// and gives the tree the rest.
PMPoint inVORNUITreeViewPanelControlView::ConstrainDimensions(const PMPoint& dimensions) const {
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    const inVORNPanelControlDataAdaptor adaptor(panel.get());
    inVORNWidget assetOptions(kinVORNObjectTreeAssetOptionsWidgetID), templates(kinVORNObjectTreeTemplatesWidgetID),
        bottom(kinVORNObjectTreeBottomAreaWidgetID);
    assetOptions.activate(adaptor);
    templates.activate(adaptor);
    bottom.activate(adaptor);
    // These parts must fit one above the other: everything down to the lower edge of the templates
    // widget, the asset options and the bottom area. The fraction is cut off, so 60.5 + 48 + 150.4
    // = 258.9 gives 258.
    const double minimumHeight = std::trunc(assetOptions.getHeight() + templates.getBottom() + bottom.getHeight());
    return inVORNWidget::atLeast(dimensions, kMinimumWidth, minimumHeight);
}

void inVORNUITreeViewPanelControlView::Resize(const PMPoint& dimensions, bool invalidate) {
    PalettePanelView::Resize(dimensions, invalidate);
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    const inVORNPanelControlDataAdaptor adaptor(panel.get());
    inVORNWidget treeArea(kinVORNObjectTreeAreaWidgetID), bottom(kinVORNObjectTreeBottomAreaWidgetID),
        templates(kinVORNObjectTreeTemplatesWidgetID), templatesLabel(kinVORNObjectTreeTemplatesLabelWidgetID),
        heading(kinVORNObjectTreeHeadingWidgetID), search(kinVORNObjectTreeSearchWidgetID),
        tree(kinVORNObjectTreeWidgetID);
    for (inVORNWidget* widget : {&treeArea, &bottom, &templates, &templatesLabel, &heading, &search, &tree})
        widget->activate(adaptor);
    // With a height of 400 and a bottom area of 150, 250 is left: the tree area's height, the
    // tree's lower edge and the top of the bottom area.
    const double treeHeight = dimensions.y - bottom.getHeight();
    if (IControlView* area = treeArea.getControlView()) area->Resize({dimensions.x, treeHeight}, invalidate);
    templates.moveToX(templatesLabel.getRight());
    heading.moveToX(search.getRight() + 5);
    // The bottom area stays below the tree area; the tree and the texts take the new width.
    bottom.moveToY(treeHeight);
    bottom.setRight(dimensions.x);
    tree.setRight(dimensions.x);
    tree.setBottom(treeHeight);
    templates.setRight(dimensions.x - 2);
    heading.setRight(dimensions.x - 2);
}

CREATE_PMINTERFACE(inVORNUITreeViewPanelControlView, kinVORNUITreeViewPanelControlViewImpl);

#pragma once
// A fixture panel for the publication tree: three tree views whose composites answer from the
// publication tree's controller in the variants 0, 1 and 2, and a list of a planned page's items
// beside them, as the publication view will show them.

#include "PlugInResources.h"
#include "dtpVORNPlannedPageData.h"
#include "inVORNUIID.h"

namespace PublicationTreeFixture {

constexpr WidgetID kPanel{0x98d00};
// The trees of the variants 0, 1 and 2, and the planned page's items.
constexpr WidgetID kVariantTree[3] = {WidgetID(0x98d01), WidgetID(0x98d02), WidgetID(0x98d03)};
constexpr WidgetID kItemList{0x98d04};
constexpr WidgetID kRowLabel{0x98d05};

// The planned page whose items the list shows; set before the panel is shown.
dtpVORNPlannedPageData& plannedPage();

// The plug-in's resources with the fixture's classes and its panel.
const PlugInResources& Resources();

}  // namespace PublicationTreeFixture

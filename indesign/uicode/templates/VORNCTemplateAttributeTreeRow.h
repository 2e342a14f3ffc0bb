#pragma once
// The template panel's attribute tree as a content row: it shows the attribute that the request's
// current place item places (selected, its ancestors opened), and the attributes selected in it
// become the request's place items. Attribute placement only. The tree's own place request holds
// the selected attributes while no reference tag is selected.

#include "VORNCTemplateWidgetRow.h"
#include "inVORNAttribTreeWidget.h"
#include "inVORNUITemplatesID.h"

namespace VORNCTemplate {

class AttributeTreeRow : public WidgetRow {
public:
    explicit AttributeTreeRow(WidgetID tree = kinVORNTPAttributeTreeWidgetID);

    // Observes the tree, rebuilds it from its root and gives it its view adaptor the first time.
    void attachObservers(const inVORNPanelControlDataAdaptor& adaptor) override;
    void detachObservers(const inVORNPanelControlDataAdaptor& adaptor) override;
    bool adaptToPanel(const dtpPlaceData& request, inVORNAttribTreeWidget* tree, const IControlView* changed) override;
    // For a change of the tree only: the request's place items become the selected attributes.
    void storeValue(dtpPlaceData& request, const IControlView* changed) override;
    // The same; besides, one plain attribute chosen while a frame that takes page-item data is
    // selected becomes the frame's attribute.
    void storePanelValue(dtpPlaceData& request, const IControlView* changed, IinVORNUISuite* suite) override;

    // The tree's own request with a place item for each selected attribute; null while unbound.
    dtpPlaceData* collectPlaceItems();
    inVORNAttribTreeWidget& getTree() { return tree_; }

private:
    // The request's place items become one per selected attribute.
    void placeSelected(dtpPlaceData& request);
    // The frame's page-item data takes the single selected node's attribute when it is a frame
    // attribute.
    void writeFrameAttribute(IinVORNUISuite& suite);

    inVORNAttribTreeWidget tree_;
};

}  // namespace VORNCTemplate

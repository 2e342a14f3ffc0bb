#pragma once
// The content row of the current place item's transformation: its name in a text widget, a label
// and the button of the transformation chooser. It applies to attribute placement only. The row
// finds the name among the transformations the attribute tree knows (all, and those of the
// attribute), and tells the attribute tree which transformation the request uses.

#include "VORNCTemplateWidgetRow.h"
#include "dtpTransformation.h"
#include "inVORNButtonWidget.h"
#include "inVORNTextWidget.h"
#include "inVORNUIID.h"

#include <vector>

class dtpAttribID;

namespace VORNCTemplate {

class TransformationRow : public WidgetRow {
public:
    // By default the widgets of the template panel's transformation row.
    TransformationRow(WidgetID text = kinVORNTPTransformationWidgetID,
                      WidgetID label = kinVORNTPTransformationLabelWidgetID,
                      WidgetID chooser = kinVORNTPTransformationChooserWidgetID);

    // Shows the transformation of the request's current place item (nothing without one), then
    // makes its identifier the attribute tree's transformation.
    void loadValue(const dtpPlaceData& request) override;
    // Also the chooser button's default observer.
    void attachObservers(const inVORNPanelControlDataAdaptor& adaptor) override;
    void detachObservers(const inVORNPanelControlDataAdaptor& adaptor) override;
    // The row's current transformation becomes the current place item's (nothing without one);
    // the attribute tree is told as in loadValue.
    void storeValue(dtpPlaceData& request, const IControlView* changed) override;

    // Makes the attribute's transformation the row's current one and shows its name; the row shows
    // nothing when the attribute has no transformation or none of the lists holds it. Nothing
    // changes while the row already shows that transformation.
    void setTransformation(const dtpAttribID& attribute);
    // Chosen in the transformation chooser: the row's current transformation, shown by name.
    void setCurrent(const dtpTransformation& transformation);
    const dtpTransformation& getCurrent() const { return current_; }

protected:
    bool concerns(const IControlView* changed) const override;

private:
    void clearCurrent();

    inVORNTextWidget text_;
    inVORNWidget label_;
    inVORNButtonWidget chooser_;
    std::vector<dtpTransformation> allTransformations_;
    std::vector<dtpTransformation> attributeTransformations_;
    dtpTransformation current_;
};

}  // namespace VORNCTemplate

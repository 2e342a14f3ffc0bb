#pragma once
// The content row of the current place item's transformation: its name in a text widget, a label
// and the button of the transformation chooser. It applies to attribute placement only. The row
// finds a typed name among the transformations the attribute tree knows (all of the server's, and
// those of the attributes concerned), opens the transformation select dialog when the name leaves
// a choice, and tells the attribute tree which transformation the request uses.
//
// @code
//   // the template panel, when the text field or the tree's selection changed:
//   row.lookUpTransformation(selectedKeys, selectionChanged);
//   // the convert-to-links dialog, on any widget change:
//   if (row.lookUpTransformationForAttribute(changedView, request)) return;  // the field's change
// @endcode

#include "VORNCTemplateWidgetRow.h"
#include "dtpIntPath.h"
#include "dtpTransformation.h"
#include "inVORNButtonWidget.h"
#include "inVORNTextWidget.h"
#include "inVORNUITemplatesID.h"

#include <vector>

class dtpAttribID;

namespace VORNCTemplate {

class TransformationRow : public WidgetRow {
public:
    // The text field's value that offers every transformation.
    static constexpr char16_t kEveryTransformation[] = u"*";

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

    // The template panel: looks the typed text up among all transformations and those of the
    // attributes selected in the attribute tree (model keys). resetFirst (the tree's selection
    // changed) forgets the current transformation before.
    void lookUpTransformation(const std::vector<dtpIntPath>& selectedAttributes, bool resetFirst);
    // The convert-to-links dialog: false, doing nothing, unless changed is the row's text field;
    // then looks the typed text up among all transformations and those of the request's current
    // attribute, and stores the outcome (empty when nothing matched) into the current place item.
    bool lookUpTransformationForAttribute(const IControlView* changed, dtpPlaceData& request);
    // The chooser button: all transformations and those of the selected attributes, in the
    // transformation select dialog.
    void chooseTransformation(const std::vector<dtpIntPath>& selectedAttributes);
    // The chooser button of the convert-to-links dialog: false, doing nothing, unless changed is
    // the button; then all transformations and those of the request's current attribute in the
    // select dialog, and the outcome stored into the current place item.
    bool chooseTransformationForAttribute(const IControlView* changed, dtpPlaceData& request);
    // Makes the attribute's transformation the row's current one and shows its name; the row shows
    // nothing when the attribute has no transformation or no list holds it. Nothing changes while
    // the row already shows that transformation.
    void loadTransformation(const dtpAttribID& attribute);
    // No current transformation; the text field is emptied with a change notification.
    void clearTransformation();

    // Chosen in the transformation select dialog: the row's current transformation, shown by name
    // without a change notification.
    void setCurrent(const dtpTransformation& transformation);
    const dtpTransformation& getCurrent() const { return current_; }
    // The candidates of the last lookup or choice, as the select dialog shows them.
    const std::vector<dtpTransformation>& getSpecificList() const { return specificList_; }
    const std::vector<dtpTransformation>& getGenericList() const { return genericList_; }

protected:
    bool concerns(const IControlView* changed) const override;

private:
    // The shared lookup of the typed text; specificOf gives the transformations of the attributes
    // concerned.
    template <class SpecificOf>
    void lookUp(SpecificOf specificOf);
    // The select dialog over the two lists, with this row as its target while it is open.
    void openSelectDialog();

    inVORNTextWidget text_;
    inVORNWidget label_;
    inVORNButtonWidget chooser_;
    std::vector<dtpTransformation> genericList_;
    std::vector<dtpTransformation> specificList_;
    dtpTransformation current_;
};

}  // namespace VORNCTemplate

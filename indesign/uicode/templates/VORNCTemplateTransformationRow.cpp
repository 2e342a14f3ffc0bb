// The content row of the current place item's transformation.
#include "VORNCTemplateTransformationRow.h"

#include "dtpAttrTreeController.h"
#include "dtpPlaceData.h"

#include <algorithm>

namespace VORNCTemplate {

namespace {

// The attribute tree is told which transformation the request's current item uses.
void tellAttributeTree(const dtpPlaceData& request) {
    dtpAttrTreeController::getInstance().transformation = request.getCurrentAttribID().transformation;
}

const dtpTransformation* findByID(const std::vector<dtpTransformation>& list, const dtpTransformation::ID& id) {
    const auto found = std::find_if(list.begin(), list.end(), [&id](const dtpTransformation& t) { return t.id == id; });
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

TransformationRow::TransformationRow(WidgetID text, WidgetID label, WidgetID chooser)
    : text_(text), label_(label), chooser_(chooser) {
    widgets.bind(text_, &label_, &chooser_);
}

void TransformationRow::loadValue(const dtpPlaceData& request) {
    setTransformation(request.getCurrentAttribID());
    tellAttributeTree(request);
}

void TransformationRow::attachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    WidgetRow::attachObservers(adaptor);
    chooser_.attachDefaultObserver(adaptor);
}

void TransformationRow::detachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    // Before the base deactivates the button, or its observer would stay on the button's subject.
    chooser_.detachDefaultObserver(adaptor);
    WidgetRow::detachObservers(adaptor);
}

void TransformationRow::storeValue(dtpPlaceData& request, const IControlView* changed) {
    if (!concerns(changed)) return;
    request.setCurrentTransformationID(current_.id);
    tellAttributeTree(request);
}

bool TransformationRow::concerns(const IControlView* changed) const {
    return WidgetRow::concerns(changed) || (changed && chooser_.getControlView() == changed);
}

void TransformationRow::setTransformation(const dtpAttribID& attribute) {
    const dtpTransformation::ID& id = attribute.transformation;
    if (!id.isEmpty() && current_.id == id && text_.getString() == current_.name) return;
    if (id.isEmpty()) return clearCurrent();
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    attributeTransformations_ = tree.getAttributeTransformations(attribute);
    allTransformations_ = tree.getTransformations();
    const dtpTransformation* found = findByID(attributeTransformations_, id);
    if (!found) found = findByID(allTransformations_, id);
    if (!found) return clearCurrent();
    setCurrent(*found);
}

void TransformationRow::setCurrent(const dtpTransformation& transformation) {
    current_ = transformation;
    text_.setString(current_.name, false);
}

void TransformationRow::clearCurrent() {
    current_ = dtpTransformation();
    text_.setString(u"", false);
}

}  // namespace VORNCTemplate

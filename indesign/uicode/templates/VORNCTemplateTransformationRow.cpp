// The content row of the current place item's transformation and its lookups.
#include "VORNCTemplateTransformationRow.h"

#include "dtpAttrTreeController.h"
#include "dtpPlaceData.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUITransSelectDialogController.h"
#include "inVORNUIUtils.h"

#include <algorithm>
#include <set>

namespace VORNCTemplate {

namespace {

// The attribute tree is told which transformation the request's current item uses.
void tellAttributeTree(const dtpPlaceData& request) {
    // Settles the current place item's transformation from typed text, from the select dialog or
    // from the ID in the request. The result is kept in current_, the candidates in genericList_
    // and specificList_. Loading goes from ID to name; lookUp goes from a typed name to a single
    // match, to none or to the dialog. The methods for one attribute then write current_.id to the
    // request, while loading and storing also pass the request's transformation to the attribute
    // tree controller.
    dtpAttrTreeController::getInstance().transformation = request.getCurrentAttribID().transformation;
}

const dtpTransformation* findByID(const std::vector<dtpTransformation>& list, const dtpTransformation::ID& id) {
    const auto found = std::find_if(list.begin(), list.end(), [&id](const dtpTransformation& t) { return t.id == id; });
    // The pointer leads into the caller's list and is valid only until that list is next changed.
    return found == list.end() ? nullptr : &*found;
}

bool beginsWith(const std::u16string& text, const std::u16string& prefix) {
    // A text shorter than the prefix does not match, and an empty prefix matches every text.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The transformations of the list whose name begins with the prefix, in list order.
std::vector<dtpTransformation> named(const std::vector<dtpTransformation>& list, const std::u16string& prefix) {
    std::vector<dtpTransformation> found;
    std::copy_if(list.begin(), list.end(), std::back_inserter(found),
                 [&prefix](const dtpTransformation& t) { return beginsWith(t.name, prefix); });
    return found;
}

// The same, each (identifier, name) once, by identifier then name.
std::vector<dtpTransformation> namedOnce(const std::vector<dtpTransformation>& list, const std::u16string& prefix) {
    const auto before = [](const dtpTransformation& a, const dtpTransformation& b) { return a.compare(b) < 0; };
    std::set<dtpTransformation, decltype(before)> once(before);
    for (const dtpTransformation& t : list)
        if (beginsWith(t.name, prefix)) once.insert(t);
    return {once.begin(), once.end()};
}

}  // namespace

TransformationRow::TransformationRow(WidgetID text, WidgetID label, WidgetID chooser)
    : text_(text), label_(label), chooser_(chooser) {
    widgets.bind(text_, &label_, &chooser_);
}

void TransformationRow::loadValue(const dtpPlaceData& request) {
    loadTransformation(request.getCurrentAttribID());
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
    // The request comes first, because tellAttributeTree reads the transformation back from it.
    request.setCurrentTransformationID(current_.id);
    tellAttributeTree(request);
}

bool TransformationRow::concerns(const IControlView* changed) const {
    return WidgetRow::concerns(changed) || (changed && chooser_.getControlView() == changed);
}

// The specific transformations come through a callable, so they are fetched only when a lookup is
// needed: an empty or unchanged text returns before the call.
template <class SpecificOf>
void TransformationRow::lookUp(SpecificOf specificOf) {
    const std::u16string typed = text_.getString();
    if (typed.empty()) {
        current_ = dtpTransformation();
        return;
    }
    // The name already belongs to current_, so nothing is looked up; a caller that wants a fresh
    // lookup resets current_ first.
    if (typed == current_.name) return;
    // The text for every transformation becomes the empty prefix, which lets all names of both
    // lists through.
    const std::u16string prefix = typed == kEveryTransformation ? std::u16string() : typed;
    genericList_ = named(dtpAttrTreeController::getInstance().getTransformations(), prefix);
    specificList_ = namedOnce(specificOf(), prefix);
    // Only a single candidate in both lists together is taken without asking. One specific and one
    // generic match make 2 and open the dialog, even if they are the same transformation.
    if (specificList_.size() + genericList_.size() == 1)
        setCurrent(specificList_.empty() ? genericList_.front() : specificList_.front());
    else if (specificList_.empty() && genericList_.empty())
        clearTransformation();
    else
        openSelectDialog();
}

void TransformationRow::lookUpTransformation(const std::vector<dtpIntPath>& selectedAttributes, bool resetFirst) {
    if (resetFirst) current_ = dtpTransformation();
    lookUp([&selectedAttributes] {
        return dtpAttrTreeController::getInstance().getTransformationsOfNodes(selectedAttributes);
    });
}

bool TransformationRow::lookUpTransformationForAttribute(const IControlView* changed, dtpPlaceData& request) {
    if (!changed || text_.getControlView() != changed) return false;
    // Without this reset, a name equal to the former one would be accepted in lookUp without
    // checking it against this item's attribute.
    current_ = dtpTransformation();
    const dtpAttribID& attribute = request.getCurrentAttribID();
    lookUp([&attribute] { return dtpAttrTreeController::getInstance().getAttributeTransformations(attribute); });
    // Also an emptied field or a name that matched nothing: the item never keeps a former choice.
    request.setCurrentTransformationID(current_.id);
    return true;
}

void TransformationRow::chooseTransformation(const std::vector<dtpIntPath>& selectedAttributes) {
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    genericList_ = tree.getTransformations();
    specificList_ = tree.getTransformationsOfNodes(selectedAttributes);
    openSelectDialog();
}

bool TransformationRow::chooseTransformationForAttribute(const IControlView* changed, dtpPlaceData& request) {
    if (!changed || chooser_.getControlView() != changed) return false;
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    genericList_ = tree.getTransformations();
    specificList_ = tree.getAttributeTransformations(request.getCurrentAttribID());
    openSelectDialog();
    // Read straight after the dialog call, so a choice must be in current_ by then; if current_
    // was not changed, its former ID is written.
    request.setCurrentTransformationID(current_.id);
    return true;
}

void TransformationRow::loadTransformation(const dtpAttribID& attribute) {
    const dtpTransformation::ID& id = attribute.transformation;
    // The text is compared as well as the ID, so a name edited since the last load is replaced by
    // the stored one.
    if (!id.isEmpty() && current_.id == id && text_.getString() == current_.name) return;
    if (id.isEmpty()) return clearTransformation();
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    genericList_ = tree.getTransformations();
    const dtpTransformation* found = findByID(genericList_, id);
    // The attribute's own transformations are fetched only when the generic list does not hold the
    // ID.
    if (!found) {
        specificList_ = tree.getAttributeTransformations(attribute);
        found = findByID(specificList_, id);
    }
    // An unknown ID empties the row, but the attribute, which is const here, keeps it.
    if (!found) return clearTransformation();
    setCurrent(*found);
}

void TransformationRow::clearTransformation() {
    current_ = dtpTransformation();
    text_.setString(u"", true);
}

void TransformationRow::setCurrent(const dtpTransformation& transformation) {
    // A copy, so current_ stays valid when the list the argument came from is filled again.
    current_ = transformation;
    text_.setString(current_.name, false);
}

void TransformationRow::openSelectDialog() {
    // Named so that it lives until showDialog has returned; an unnamed temporary would be
    // destroyed before the dialog opens.
    const inVORNUITransSelectDialogController::TargetScope target(*this);
    inVORNUIUtils::showDialog(kinVORNUITransSelectDialogView, true);
}

}  // namespace VORNCTemplate

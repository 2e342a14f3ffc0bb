// The template panel's attribute tree row.
#include "VORNCTemplateAttributeTreeRow.h"

#include "IinVORNUISuite.h"
#include "TemplateRowContext.h"
#include "dtpAttrTreeController.h"
#include "dtpAttrTreeModel.h"
#include "dtpPlaceData.h"
#include "dtpVORNPageItemDataHolder.h"

namespace VORNCTemplate {

namespace {

// Text types of a place item: attribute text (1), table (3), attribute group (7), and 8.
constexpr int32_t kAttributeText = 1, kTable = 3, kGroup = 7, kComposite = 8;

}  // namespace

// Links the attribute tree with a place request in both directions. adaptToPanel selects the node
// that stands for the request's current item, while the store methods and collectPlaceItems turn
// the selected nodes into place items through placeSelected. A change made in the panel can also
// write the chosen attribute to the selected frame. The tree is bound in the constructor, and
// attachObservers prepares its root and view adaptor before it is used.
AttributeTreeRow::AttributeTreeRow(WidgetID tree) : tree_(tree) { widgets.bind(tree_); }

void AttributeTreeRow::attachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    tree_.attachDefaultObserver(adaptor);
    tree_.changeRoot(true);
    tree_.createViewAdaptor();
}

void AttributeTreeRow::detachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    tree_.detachDefaultObserver(adaptor);
}

bool AttributeTreeRow::adaptToPanel(const dtpPlaceData& request, inVORNAttribTreeWidget*, const IControlView*) {
    // A structure kind the row doesn't apply to hides it and leaves the tree's selection as it
    // was.
    if (!isApplicable(request.structureRefKind)) return setViewState(VORNTemplate::kHidden);
    dtpAttrTreeController& controller = dtpAttrTreeController::getInstance();
    dtpIntPath key;
    // Types 1, 7 and 8 are looked up by the whole request, a table (3) by its attribute ID.
    // Another type leaves the key at the root, which means nothing to show.
    switch (request.getCurrentTextType()) {
    case kAttributeText:
    case kGroup:
    case kComposite: key = controller.findPlaceItem(request); break;
    case kTable: key = controller.findTableType(request.getCurrentAttribID()); break;
    default: break;
    }
    // The lookup gives a path in the full tree, but the widget shows a filtered one in which
    // positions can differ, so the key is translated first. With a root key the present selection
    // stays.
    if (!key.isRoot()) tree_.showObject(tree_.getFilter().getFilteredKey(key), true, true);
    return setViewState(VORNTemplate::kEditable);
}

void AttributeTreeRow::placeSelected(dtpPlaceData& request) {
    // The reference is copied before the request is changed, so each selected node is resolved
    // against the same object.
    const dtpVORNObjectRef object = request.objectRef;
    // Old items go first, so the result mirrors the selection: with nothing selected the request
    // ends up without place items.
    request.clearPlaceItems();
    dtpAttrTreeController& controller = dtpAttrTreeController::getInstance();
    for (const dtpIntPath& key : tree_.getSelectedNodes()) controller.getAttribID(request, key, object);
}

void AttributeTreeRow::storeValue(dtpPlaceData& request, const IControlView* changed) {
    // Changes are matched by view pointer; a null view or another widget's change leaves the
    // request alone.
    if (changed && changed == tree_.getControlView()) placeSelected(request);
}

void AttributeTreeRow::storePanelValue(dtpPlaceData& request, const IControlView* changed, IinVORNUISuite* suite) {
    // The frame is written only for a change of this tree and a selection of frames without text.
    // The request is updated afterwards whether or not the frame took the attribute.
    if (changed && changed == tree_.getControlView() && suite && TemplateRowContext::isPageItemDataTarget(*suite))
        writeFrameAttribute(*suite);
    storeValue(request, changed);
}

void AttributeTreeRow::writeFrameAttribute(IinVORNUISuite& suite) {
    const std::vector<dtpIntPath> selected = tree_.getSelectedNodes();
    // A frame holds one attribute, so none or several selected nodes give no clear choice and
    // leave it unchanged.
    if (selected.size() != 1) return;
    const dtpAttrTreeModel& model = dtpAttrTreeModel::getInstance();
    // A selected path may no longer exist in the model, so this is checked before getNode is asked
    // for it.
    if (!model.hasNode(selected.front())) return;
    const dtpAttrTreeNode& node = model.getNode(selected.front());
    if (node.kind != dtpAttrTreeNode::kAttribute ||
        !dtpAttrTreeController::getInstance().isFrameAttribute(selected.front()))
        return;
    // The present data is read first and only its attribute replaced, so the frame's other values
    // go back as they were read.
    dtpVORNPageItemDataHolder data;
    suite.getinVORNPageItemData(data);
    // The panel selects the frame's own attribute in the tree when the frame is selected: that
    // attribute is kept as it is, with its transformation and price number.
    if (data.attribute.id == node.id.id) return;
    data.attribute = node.id;
    suite.applyinVORNPageItemData(data);
}

dtpPlaceData* AttributeTreeRow::collectPlaceItems() {
    dtpPlaceData* own = tree_.getPlaceData();
    // The tree's own request is refilled from the selection at each call, so earlier items don't
    // pile up. Null is passed on to the caller, who has to test for it.
    if (own) placeSelected(*own);
    return own;
}

}  // namespace VORNCTemplate

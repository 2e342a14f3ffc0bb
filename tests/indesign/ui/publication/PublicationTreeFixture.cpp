// The publication tree's fixture panel: composites over the tree controller in its three variants
// and over a planned page's items.
#include "PublicationTreeFixture.h"

#include "CPMUnknown.h"
#include "HostUI.h"
#include "IPanelControlData.h"
#include "ITextControlData.h"
#include "IinVORNUITreeComposite.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "dtpPublicationTreeController.h"
#include "dtpVORNStringUtils.h"
#include "inVORNStringConversions.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIResources.h"
#include "inVORNUIID.h"

namespace PublicationTreeFixture {

// One page for the whole process, created at the first call. A test fills it through this
// reference and the item tree reads the same object, so its content stays until it is changed and
// can carry over from one test to the next.
dtpVORNPlannedPageData& plannedPage() {
    static dtpVORNPlannedPageData page;
    return page;
}

namespace {

// The implementation and class arrays are both indexed by the variant, 0 to 2, and must keep the
// same order as kVariantTree, because panel() and Resources() pair them by index.
constexpr ImplementationID kVariantImpl[3] = {ImplementationID(0x98d01), ImplementationID(0x98d02),
                                              ImplementationID(0x98d03)};
constexpr ImplementationID kItemsImpl{0x98d04};
constexpr ClassID kVariantBoss[3] = {ClassID(0x98d01), ClassID(0x98d02), ClassID(0x98d03)};
constexpr ClassID kItemsBoss{0x98d04};
// The node types (and row widget types) of the four trees.
constexpr int32_t kFirstNodeType = 7101;

// What every row of the fixture's trees is: a label, filled by the composite.
class RowComposite : public CPMUnknown<IinVORNUITreeComposite> {
public:
    using CPMUnknown<IinVORNUITreeComposite>::CPMUnknown;
    // The node is ignored: all rows of a tree are built alike and get their text later, in
    // applyNodeIDToWidget(). The row's widget ID is the node type, the same number
    // getWidgetTypeForNode() reports.
    IControlView* createWidgetForNode(const NodeID&) const override {
        WidgetSpec row{.kind = WidgetKind::kPanel, .id = WidgetID(getNodeType()), .frame = {0, 0, 260, 18},
                       .cls = kinVORNUICompositeTreeNodeWidgetBoss};
        row.children = {{.kind = WidgetKind::kButton, .id = kTreeNodeExpanderWidgetID, .frame = {0, 1, 16, 17},
                         .cls = kTreeExpanderWidgetBoss},
                        {.kind = WidgetKind::kStaticText, .id = kRowLabel, .frame = {16, 1, 258, 17}}};
        return HostUI::Current().MakeWidgets(row, nullptr);
    }
    void getWidgetTypeForNode(const NodeID&, WidgetID& type) const override { type = WidgetID(getNodeType()); }
    bool applyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t) const override {
        inVORNUIIntNodePtr ours(node);
        // A node of another kind is refused before any part of the row is touched.
        if (!ours) return false;
        InterfacePtr<IPanelControlData> parts(widget, IID_IPANELCONTROLDATA);
        InterfacePtr<ITextControlData> label(parts->FindWidget(kRowLabel), IID_ITEXTCONTROLDATA);
        label->SetString(toPMString(labelOf(ours->getPath())), true, false);
        // The expander shows on rows that have rows below them; both move right by the row's indent
        // (the row dump reports it, the picture shows it).
        IControlView* expander = parts->FindWidget(kTreeNodeExpanderWidgetID);
        // Set in both directions each time, since the same widget may be applied to another node.
        expander->Show(getNumChildren(ours->getPath()) > 0);
        double indent = 0;
        getIndentForNode(node, indent);
        // With a path of three elements the indent is 24, so the expander moves to 24 and the
        // label to 40, just right of the 16 wide expander.
        expander->MoveTo({indent, 1});
        parts->FindWidget(kRowLabel)->MoveTo({indent + 16, 1});
        return true;
    }
    void getIndentForNode(const NodeID& node, double& indent) const override {
        inVORNUIIntNodePtr ours(node);
        // Each level below the first adds 12: a path of one element gives 0, one of two gives 12.
        // A node that is not ours gets 0.
        indent = ours ? 12.0 * static_cast<double>(ours->getPath().size() - 1) : 0;
    }

protected:
    virtual std::u16string labelOf(const dtpIntPath& path) const = 0;
};

// One variant of the publication tree: rows are view paths, mapped to the model's.
template <int32_t kVariant>
class VariantComposite : public RowComposite {
public:
    using RowComposite::RowComposite;
    int32_t getNumChildren(const dtpIntPath& path) const override {
        // Works on a copy because toModelPath() rewrites its argument from the variant's view path
        // to the model's path.
        dtpIntPath model = path;
        dtpPublicationTreeController& tree = dtpPublicationTreeController::getInstance();
        // The root is passed on unconverted. Any other path without a counterpart in the model has
        // no children, so its row shows no expander.
        if (!path.isRoot() && !tree.toModelPath(model, kVariant)) return 0;
        return tree.getChildCount(model, kVariant);
    }
    // The variants get 7101, 7102 and 7103, and the item tree 7104. Row widget IDs come from these
    // numbers, so they must stay distinct.
    int32_t getNodeType() const override { return kFirstNodeType + kVariant; }

protected:
    std::u16string labelOf(const dtpIntPath& path) const override {
        dtpIntPath model = path;
        dtpPublicationTreeController& tree = dtpPublicationTreeController::getInstance();
        // A row whose path cannot be mapped is labelled "?" and the model is not asked for a node
        // that it may not have.
        if (!tree.toModelPath(model, kVariant)) return u"?";
        const dtpPublicationTreeNode& node = tree.getModel().getNode(model);
        return node.name + u" (" + node.userType + u")";
    }
};
using Variant0 = VariantComposite<0>;
using Variant1 = VariantComposite<1>;
using Variant2 = VariantComposite<2>;

// The planned page's items, one row each: cell, kind, and whether it differs from the other plan.
class ItemsComposite : public RowComposite {
public:
    using RowComposite::RowComposite;
    int32_t getNumChildren(const dtpIntPath& path) const override {
        // The list is flat: only the root has children, so item rows never show an expander.
        return path.isRoot() ? plannedPage().getItemCount() : 0;
    }
    int32_t getNodeType() const override { return kFirstNodeType + 3; }

protected:
    std::u16string labelOf(const dtpIntPath& path) const override {
        static const char16_t* const kinds[] = {u"empty", u"text", u"asset", u"object", u"note"};
        const dtpVORNPlannedPageData& page = plannedPage();
        // The last element of the path is the item's index in the planned page.
        const int32_t item = path.last();
        const int32_t kind = page.getItemKind(item);
        // A kind outside 0 to 4 becomes "?" and does not index past the five names.
        std::u16string label = page.getItemCell(item).cellID + u"  " + (kind >= 0 && kind <= 4 ? kinds[kind] : u"?");
        // The order decides the mark: an item missing from the base plan is "new" even if the
        // compare plan lacks it too, and differs() is asked only for items found in both.
        if (!page.isInBasePlan(item)) label += u"  new";
        else if (!page.isInComparePlan(item)) label += u"  gone";
        else if (page.differs(item)) label += u"  differs";
        // Only the first description is shown. A text item in cell A1 that differs and is
        // described as Intro reads "A1  text  differs  - Intro".
        if (page.getDescriptionCount(item) > 0) label += u"  - " + page.getDescription(item, 0);
        return label;
    }
};

// Binds each composite to its implementation ID; Resources() names the same IDs in the tree
// classes, which is how a tree gets its composite.
CREATE_PMINTERFACE(Variant0, kVariantImpl[0]);
CREATE_PMINTERFACE(Variant1, kVariantImpl[1]);
CREATE_PMINTERFACE(Variant2, kVariantImpl[2]);
CREATE_PMINTERFACE(ItemsComposite, kItemsImpl);

WidgetSpec tree(WidgetID id, ClassID cls, PMRect frame, const char* title) {
    return {.kind = WidgetKind::kTreeView, .id = id, .frame = frame, .label = title, .cls = cls};
}

ViewResource panel() {
    // The three variants are stacked in the left half, meeting at 220 and 300, and the planned
    // page fills the right half over the full height of 440.
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = kPanel, .frame = {0, 0, 540, 440}, .label = "Publications"};
    root.children = {tree(kVariantTree[0], kVariantBoss[0], {0, 0, 270, 220}, "Sections and pages"),
                     tree(kVariantTree[1], kVariantBoss[1], {0, 220, 270, 300}, "Publications"),
                     tree(kVariantTree[2], kVariantBoss[2], {0, 300, 270, 440}, "Versions"),
                     tree(kItemList, kItemsBoss, {270, 0, 540, 440}, "Planned page")};
    return {.number = 7100, .root = root, .palette = true};
}

}  // namespace

// Built once, at the first call, from a copy of the plug-in's own resources with the fixture's
// classes and panel added; later calls return the same object.
const PlugInResources& Resources() {
    static const PlugInResources resources = [] {
        PlugInResources all = inVORNUIResources();
        // The three tree classes differ only in the composite implementation they name for
        // IID_IINVORNUITREECOMPOSITE.
        for (int v = 0; v < 3; ++v)
            all.classes.push_back({kVariantBoss[v], {{IID_IINVORNUITREECOMPOSITE, kVariantImpl[v]}},
                                   kinVORNUICompositeTreeWidgetBoss});
        all.classes.push_back({kItemsBoss, {{IID_IINVORNUITREECOMPOSITE, kItemsImpl}}, kinVORNUICompositeTreeWidgetBoss});
        all.views.push_back(panel());
        return all;
    }();
    return resources;
}

}  // namespace PublicationTreeFixture

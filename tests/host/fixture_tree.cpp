// The fixture plug-in's tree panel: a tree whose shape a test sets (children per depth), with a
// hierarchy adapter and widget manager that count what the host asks of them; the tree is a drag
// source of its selected rows, and the layout view takes such a drag as a text frame at the drop.
#include "UITreeFixture.h"

#include "AGMOwnerDrawnStaticTextView.h"
#include "CPMUnknown.h"
#include "CTreeViewWidgetMgr.h"
#include "HostSession.h"
#include "IGraphicsPort.h"
#include "IInterfaceColors.h"
#include "IBooleanControlData.h"
#include "IControlView.h"
#include "IDragDrop.h"
#include "IGeometry.h"
#include "ILayoutControlData.h"
#include "ILayoutUIUtils.h"
#include "ITextModel.h"
#include "DocumentModel.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "IPMStream.h"
#include "IPanelControlData.h"
#include "IStringData.h"
#include "ITextControlData.h"
#include "ITreeViewController.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITriStateControlData.h"
#include "AbstractTip.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"

namespace {

using namespace UITreeFixture;

// Builds the resources of a tree widget whose nodes are index paths, with a custom-drawn view, a
// coloured text with a tip, and a drag source and drop helper. Shape, label suffix and call
// counters sit in one object on the tree's boss; the adapter and the widget manager add no fields
// of their own and reach that object through treeOf. The adapter lengthens or shortens a node's
// path, the widget manager prints it as a label, and the drag source writes it as text. That text
// travels in the drag handler's string data to the drop helper, which inserts it into a new frame.
constexpr PluginID kFixturePluginID{0x98000};
constexpr ImplementationID kFixtureTreeImpl{0x98020};
constexpr ImplementationID kFixtureAdapterImpl{0x98021};
constexpr ImplementationID kFixtureWidgetMgrImpl{0x98022};
constexpr ImplementationID kFixtureSwatchViewImpl{0x98023};
constexpr ImplementationID kFixtureColouredTextImpl{0x98024};
constexpr ClassID kFixtureTreeBoss{0x98020};
constexpr ClassID kFixtureNodeBoss{0x98021};
constexpr ClassID kFixtureSwatchBoss{0x98022};
constexpr ClassID kFixtureColouredTextBoss{0x98023};
constexpr ImplementationID kFixtureDragSourceImpl{0x98025};
constexpr ImplementationID kFixtureDragHandlerImpl{0x98026};
constexpr ImplementationID kFixtureDropHelperImpl{0x98027};
constexpr ClassID kFixtureDragHandlerBoss{0x98024};
constexpr ClassID kFixtureDropHelperBoss{0x98025};
constexpr ImplementationID kFixtureTipImpl{0x98028};

using Path = std::vector<int32_t>;

// A node of another type gives the same empty path as the root, so a caller that must tell them
// apart tests TreeNodePtr itself. The result is a reference; code that changes a path copies it
// first.
const Path& pathOf(const NodeID& node) {
    static const Path none;
    TreeNodePtr<FixtureNode> fixture(node);
    return fixture ? fixture->Path() : none;
}

// The adapter and the widget manager write the counters through Asked and Filled, and a test reads
// them through the interface.
class FixtureTree : public CPMUnknown<IFixtureTree> {
public:
    explicit FixtureTree(Boss* boss) : CPMUnknown<IFixtureTree>(boss) {}
    // Only stores the counts: it neither clears the counters nor tells the tree to rebuild.
    void SetShape(const std::vector<int32_t>& counts) override { shape_ = counts; }
    const std::vector<int32_t>& Shape() const override { return shape_; }
    void SetSuffix(const std::u16string& suffix) override { suffix_ = suffix; }
    const std::u16string& Suffix() const { return suffix_; }
    // Returned by value, so a test can keep one result and compare it after ResetCounts or further
    // calls.
    std::map<Path, int32_t> CountQueries() const override { return queries_; }
    std::map<Path, int32_t> Fills() const override { return fills_; }
    void ResetCounts() override {
        queries_.clear();
        fills_.clear();
    }
    // The map starts a new path at zero, so the first call gives 1; a path never asked about has
    // no entry at all.
    void Asked(const Path& path) { ++queries_[path]; }
    void Filled(const Path& path) { ++fills_[path]; }
    // The path's length is the depth, and it picks the count. With {3, 2, 2} the root (length 0)
    // has 3 children, {1} has 2, {1, 0} has 2, and {1, 0, 1} is past the end and has 0. Whether
    // the path itself exists in the shape is not checked.
    int32_t Children(const Path& path) const { return path.size() < shape_.size() ? shape_[path.size()] : 0; }

private:
    // Unless a test sets another shape, there are 3 rows on the first level, 6 on the second and
    // 12 on the third.
    std::vector<int32_t> shape_{3, 2, 2};
    std::u16string suffix_;
    std::map<Path, int32_t> queries_, fills_;
};

// Borrowed pointer: the InterfacePtr gives up its reference at the return. The cast holds because
// Resources() registers FixtureTree for this interface, so call it only with an object on the
// fixture tree's boss. It also lets the const methods of the adapter and the widget manager update
// the counters.
FixtureTree* treeOf(const IPMUnknown* on) {
    InterfacePtr<IFixtureTree> tree(on, IID_IFIXTURETREE);
    return static_cast<FixtureTree*>(tree.get());  // lives on the same boss
}

class FixtureAdapter : public CPMUnknown<ITreeViewHierarchyAdapter> {
public:
    explicit FixtureAdapter(Boss* boss) : CPMUnknown<ITreeViewHierarchyAdapter>(boss) {}
    // The root is the empty path, which is why the first level has paths of length 1.
    NodeID_rv GetRootNode() const override { return Node({}); }
    NodeID_rv GetParentNode(const NodeID& node) const override {
        TreeNodePtr<FixtureNode> fixture(node);
        // The root has no parent, and pop_back needs a path that is not empty. Otherwise the last
        // index is dropped: {1, 0} gives {1}, and {1} gives the root.
        if (!fixture || fixture->Path().empty()) return kInvalidNodeID;
        Path parent = fixture->Path();
        parent.pop_back();
        return Node(parent);
    }
    int32_t GetNumChildren(const NodeID& node) const override {
        // Counted before the answer and for leaves too. GetNthChild and the widget manager ask
        // Children directly, so their own checks do not show up in the query counts.
        treeOf(this)->Asked(pathOf(node));
        return treeOf(this)->Children(pathOf(node));
    }
    NodeID_rv GetNthChild(const NodeID& node, const int32_t& nth) const override {
        // The node type is tested here because pathOf would turn a foreign node into the empty
        // path, and the root's children would come back for it.
        if (!TreeNodePtr<FixtureNode>(node) || nth < 0 || nth >= treeOf(this)->Children(pathOf(node))) return kInvalidNodeID;
        Path child = pathOf(node);
        child.push_back(nth);
        return Node(child);
    }
    int32_t GetChildIndex(const NodeID& parent, const NodeID& child) const override {
        const Path &p = pathOf(parent), &c = pathOf(child);
        // A child is exactly one index longer than its parent and starts with the parent's path.
        // For parent {1}, child {1, 0} gives 0 while {2, 0} and {1, 0, 1} give -1. The length test
        // comes first, so std::equal stays inside c and c.back() has an element.
        if (c.size() != p.size() + 1 || !std::equal(p.begin(), p.end(), c.begin())) return -1;
        return c.back();
    }
};

// "Node 1.2" with an open-able expander for inner nodes, a folder or leaf icon, and a check box on
// the deepest level (on for even indexes).
class FixtureWidgetMgr : public CTreeViewWidgetMgr {
public:
    explicit FixtureWidgetMgr(Boss* boss) : CTreeViewWidgetMgr(boss) {}
    // All nodes share one resource, so the differences between rows are made in
    // ApplyNodeIDToWidget.
    IControlView* CreateWidgetForNode(const NodeID&) const override {
        return CreateWidgetFromResource({0, kFixturePluginID, kViewRsrcType, kNodeView});
    }
    WidgetID GetWidgetTypeForNode(const NodeID&) const override { return kNodeWidgetType; }
    double GetIndentForNode(const NodeID& node) const override {
        // The root is handled apart because size() - 1 on an unsigned zero would wrap to a huge
        // number. The first level is not indented either: {1} gives 0, {1, 0} gives 10 and {1, 0,
        // 1} gives 20.
        return pathOf(node).empty() ? 0 : 10.0 * double(pathOf(node).size() - 1);
    }
    // Sets each part both ways, shown or hidden, on or off, so a widget filled earlier for another
    // node keeps nothing of that node. The base class is called last, with the row already
    // complete.
    bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message) const override {
        FixtureTree* tree = treeOf(this);
        const Path& path = pathOf(node);
        tree->Filled(path);
        std::u16string label = u"Node";
        for (size_t i = 0; i < path.size(); ++i) {
            // Labels count from 1 while paths count from 0: {0, 1} becomes "Node 1.2". The digits
            // are ASCII, so they can be widened one char at a time.
            std::string number = std::to_string(path[i] + 1);
            label += i ? u"." : u" ";
            label += std::u16string(number.begin(), number.end());
        }
        InterfacePtr<IPanelControlData> parts(widget, IID_IPANELCONTROLDATA);
        bool inner = tree->Children(path) > 0;
        // Not the opposite of inner. With the shape {3, 0, 2} the node {0} has no children, yet
        // its length 1 is not 3, so it gets the leaf icon without a check box.
        bool deepest = path.size() == tree->Shape().size();
        InterfacePtr<ITextControlData> text(parts->FindWidget(kNodeLabel), IID_ITEXTCONTROLDATA);
        text->SetString(PMString(label + tree->Suffix()), true, false);
        InterfacePtr<IStringData> icon(parts->FindWidget(kNodeIcon), IID_ISTRINGDATA);
        icon->Set(PMString(inner ? "folder.png" : "leaf.png"));
        parts->FindWidget(kTreeNodeExpanderWidgetID)->Show(inner);
        IControlView* check = parts->FindWidget(kNodeCheck);
        check->Show(deepest);
        InterfacePtr<ITriStateControlData> state(check, IID_ITRISTATECONTROLDATA);
        state->SetState(path.back() % 2 == 0 ? ITriStateControlData::kSelected : ITriStateControlData::kUnselected,
                        false, false);
        PMRect frame = widget->GetFrame();
        // Only the left edge changes; the top is read back from the frame so that the row keeps
        // its vertical place.
        widget->MoveTo({GetIndentForNode(node), frame.top}, false);
        InterfacePtr<ITreeViewController> controller(this, IID_ITREEVIEWCONTROLLER);
        // Without a controller the highlight is switched off rather than left as it was.
        widget->SetHighlight(controller && controller->IsSelected(node));
        return CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
    }
};

// Fills the view's own frame in the interface colour, as the plug-ins' views do.
void fillView(IGraphicsPort* port, const IControlView* view, int32_t index) {
    RealAGMColor colour;
    InterfacePtr<IInterfaceColors> colours(GetExecutionContextSession(), IID_IINTERFACECOLORS);
    // Without the interface the colour keeps its initial value and the frame is filled all the
    // same.
    if (colours) colours->GetRealRGBForColor(index, colour);
    port->setrgbcolor(colour.red, colour.green, colour.blue);
    // The rectangle starts at 0, 0 because drawing is in the view's own coordinates; of the frame
    // only the size is used.
    port->rectangle({0, 0, view->GetFrame().Width(), view->GetFrame().Height()});
    port->fill();
}

// A custom view: its frame filled in the highlight colour, a red and blue picture of
// kSwatchPixels centred on it.
class FixtureSwatchView : public DVControlView {
public:
    explicit FixtureSwatchView(Boss* boss) : DVControlView(boss) {}
    void Draw(IPMUnknown* viewPort, SysRgn updateRgn) override {
        AGMGraphicsContextWith gc(viewPort, this, updateRgn);
        InterfacePtr<IGraphicsPort> port(gc.GetViewPortBoss(), IID_IGRAPHICSPORT);
        if (!port) return;
        // Paired with grestore below, so the colour and the translation set here do not stay on
        // the port.
        port->gsave();
        fillView(port.get(), this, kSwatchColour);
        std::vector<uint8_t> pixels(size_t(kSwatchPixels.x * kSwatchPixels.y * 3));
        // i / 3 is the pixel's number: even pixels set byte 0 (red), odd ones byte 2 (blue). Pixel
        // 1 starts at i = 3 and sets pixels[5].
        for (size_t i = 0; i < pixels.size(); i += 3) pixels[i + (i / 3 % 2 ? 2 : 0)] = 255;  // red, blue, red ...
        AGMImageRecord record;
        record.bounds = {0, 0, int16_t(kSwatchPixels.x), int16_t(kSwatchPixels.y)};
        // The record only points at the vector's memory, so pixels must live until image() has
        // returned.
        record.baseAddr = pixels.data();
        // Rows follow each other without padding, three bytes to a pixel, which matches the size
        // of the vector.
        record.byteWidth = int32_t(kSwatchPixels.x) * 3;
        record.colorSpace = AGMImageRecord::kRGBColorSpace;
        record.bitsPerPixel = 24;
        // Comes after fillView, which needs the origin at the view's corner. A picture 20 wide in
        // a frame 60 wide would start at 30 - 10 = 20.
        port->translate(GetFrame().Width() / 2 - kSwatchPixels.x / 2, GetFrame().Height() / 2 - kSwatchPixels.y / 2);
        port->image(&record);
        port->grestore();
    }
};

// An owner-drawn static text on the coloured-text background.
class FixtureColouredText : public AGMOwnerDrawnStaticTextView {
public:
    explicit FixtureColouredText(Boss* boss) : AGMOwnerDrawnStaticTextView(boss) {}
    void DrawBackgroundFill(IPMUnknown* viewPort, SysRgn updateRgn) override {
        AGMGraphicsContextWith gc(viewPort, this, updateRgn);
        InterfacePtr<IGraphicsPort> port(gc.GetViewPortBoss(), IID_IGRAPHICSPORT);
        if (port) fillView(port.get(), this, kColouredTextColour);
    }
};

// The coloured text's tip names the point it was asked at.
class FixtureTip : public AbstractTip {
public:
    using AbstractTip::AbstractTip;
    PMString GetTipText(const PMPoint& at) override {
        // The casts cut off the fraction, so a point at 12.7, 3.2 is named "12 3".
        const std::string text = "coloured text at " + std::to_string(int(at.x)) + " " + std::to_string(int(at.y));
        return PMString(std::u16string(text.begin(), text.end()), false);
    }
};
// Ties the class to its implementation ID. Resources() names the same ID under an interface of a
// boss, and that pair is how the host gets from the boss to this class.
CREATE_PMINTERFACE(FixtureTip, kFixtureTipImpl);

// The selected rows' paths ("0.1 2") under the fixture's flavour.
class FixtureDragSource : public CDragDropSource {
public:
    using CDragDropSource::CDragDropSource;
    bool DoAddDragContent(IDragDropController* controller) override {
        InterfacePtr<IDataExchangeHandler> handler(controller->QueryHandler(kFixtureFlavor));
        InterfacePtr<ITreeViewController> tree(this, IID_ITREEVIEWCONTROLLER);
        if (!handler || !tree) return false;
        // The handler may still hold the rows of an earlier drag.
        if (!handler->IsEmpty()) handler->Clear();
        NodeIDList selected;
        tree->GetSelectedItems(selected);
        std::u16string rows;
        for (const NodeID& node : selected) {
            std::u16string path;
            // These are the raw indexes counted from 0, not the numbers of the labels: the row
            // "Node 1.2" is dragged as "0.1". An empty selection gives an empty string and still
            // starts a drag.
            for (int32_t index : pathOf(node)) path += (path.empty() ? u"" : u".") + toText(index);
            rows += (rows.empty() ? u"" : u" ") + path;
        }
        // The text goes into the string data on the handler's own boss, where the drop helper
        // reads it back.
        InterfacePtr<IStringData>(handler, IID_ISTRINGDATA)->Set(PMString(rows, false));
        controller->SetSourceHandler(handler.get());
        controller->AddDragItem(1)->PromiseFlavor(kFixtureFlavor, 0);
        return true;
    }

private:
    static std::u16string toText(int32_t n) {
        std::string digits = std::to_string(n);
        return std::u16string(digits.begin(), digits.end());
    }
};
CREATE_PMINTERFACE(FixtureDragSource, kFixtureDragSourceImpl);

// The flavour given to the base class is the one the drag source asks for in QueryHandler. The
// content sits beside it, in the string data that Resources() adds to the same boss.
class FixtureDragHandler : public CDataExchangeHandlerFor {
public:
    explicit FixtureDragHandler(Boss* boss) : CDataExchangeHandlerFor(boss, kFixtureFlavor) {}
};
CREATE_PMINTERFACE(FixtureDragHandler, kFixtureDragHandlerImpl);

// Takes the fixture's flavour: a 200 x 40 text frame with "rows: ..." whose top left is the drop point.
class FixtureDropHelper : public CDragDropTargetFlavorHelper {
public:
    using CDragDropTargetFlavorHelper::CDragDropTargetFlavorHelper;
    DragDrop::TargetResponse CouldAcceptTypes(const IDragDropTarget*, DataObjectIterator* items, const IDragDropSource*,
                                              const IDragDropController*) const override {
        // The flavour must be in all dragged objects, so a mixed drag is refused.
        if (!items || !items->FlavorExistsWithPriorityInAllObjects(kFixtureFlavor).CanDo())
            return DragDrop::kWontAcceptTargetResponse;
        return {items->FlavorExistsWithPriorityInAllObjects(kFixtureFlavor), 1, 0};
    }
    ErrorCode ProcessDragDropCommand(IDragDropTarget* target, IDragDropController* controller,
                                     DragDrop::eCommandType action) override {
        // Must succeed before the target handler is asked for, since that handler supplies the
        // text; a failure here leaves the document unchanged.
        if (controller->InternalizeDrop(kFixtureFlavor, kFixtureFlavor, action) != kSuccess) return kFailure;
        InterfacePtr<IDataExchangeHandler> handler(controller->QueryTargetHandler());
        InterfacePtr<ILayoutControlData> view(target, IID_ILAYOUTCONTROLDATA);
        InterfacePtr<IControlView> control(target, IID_ICONTROLVIEW);
        IDataBase* db = view ? view->GetDocumentRef().GetDataBase() : nullptr;
        // A target that is no layout view leaves db null, and testing db first keeps
        // view->GetPage() from running on a null view.
        if (!handler || !db || view->GetPage() == kInvalidUID) return kFailure;
        PMPoint at = Utils<ILayoutUIUtils>()->GlobalToPasteboard(control.get(), controller->GetDragMouseLocation());
        UID spread = DocumentModel::GetSpread(db, view->GetPage());
        PMPoint origin = SpreadPasteboardOffset(db, spread);
        // The drop point is in pasteboard coordinates and the frame is created in those of its
        // spread, so the spread's offset is taken off. A drop at 300, 500 on a spread at 100, 450
        // gives a frame from 200, 50 to 400, 90.
        PMRect bounds{at.x - origin.x, at.y - origin.y, at.x - origin.x + 200, at.y - origin.y + 40};
        UID frame = TextFrames::CreateTextFrame(db, spread, bounds);
        InterfacePtr<ITextModel> text(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL);
        if (!text) return kFailure;
        text->Insert(0, u"rows: " + InterfacePtr<IStringData>(handler, IID_ISTRINGDATA)->GetString().GetText());
        return kSuccess;
    }
};
CREATE_PMINTERFACE(FixtureDropHelper, kFixtureDropHelperImpl);

CREATE_PMINTERFACE(FixtureSwatchView, kFixtureSwatchViewImpl);
CREATE_PMINTERFACE(FixtureColouredText, kFixtureColouredTextImpl);
CREATE_PMINTERFACE(FixtureTree, kFixtureTreeImpl);
CREATE_PMINTERFACE(FixtureAdapter, kFixtureAdapterImpl);
CREATE_PMINTERFACE(FixtureWidgetMgr, kFixtureWidgetMgrImpl);

// Sets only what all widgets need; callers add a class or a label afterwards where a widget has
// one.
WidgetSpec part(WidgetKind kind, WidgetID id, PMRect frame) { return {.kind = kind, .id = id, .frame = frame}; }

// The root's ID is what GetWidgetTypeForNode answers, and the four children are the ones
// ApplyNodeIDToWidget looks up. It uses them without a null test, so removing or renaming one here
// means changing it too.
ViewResource nodeView() {
    WidgetSpec root = part(WidgetKind::kPanel, kNodeWidgetType, {0, 0, 200, 20});
    root.cls = kFixtureNodeBoss;
    WidgetSpec expander = part(WidgetKind::kButton, kTreeNodeExpanderWidgetID, {0, 2, 16, 18});
    expander.cls = kTreeExpanderWidgetBoss;
    root.children = {expander,
                     part(WidgetKind::kStringData, kNodeIcon, {18, 2, 34, 18}),
                     part(WidgetKind::kStaticText, kNodeLabel, {36, 2, 150, 18}),
                     part(WidgetKind::kCheckBox, kNodeCheck, {150, 2, 168, 18})};
    return {kNodeView, root};
}

ViewResource treePanel() {
    WidgetSpec root = part(WidgetKind::kPanel, kTreePanel, {0, 0, 240, 200});
    // A key of the string table in Resources(), where it stands for "Fixture tree".
    root.label = "kFixtureTreePanelKey";
    WidgetSpec tree = part(WidgetKind::kTreeView, kTree, {0, 0, 240, 100});
    tree.cls = kFixtureTreeBoss;
    WidgetSpec text = part(WidgetKind::kStaticText, kColouredText, kColouredTextFrame);
    text.label = "kFixtureTreePanelKey";
    text.cls = kFixtureColouredTextBoss;
    WidgetSpec swatch = part(WidgetKind::kPanel, kSwatch, kSwatchFrame);
    swatch.cls = kFixtureSwatchBoss;
    root.children = {tree, text, swatch};
    return {kTreePanelView, root, true};
}

ViewResource treeDialog() {
    WidgetSpec root = part(WidgetKind::kPanel, kTreeDialog, kTreeDialogFrame);
    root.label = "kFixtureTreePanelKey";
    root.cls = kDialogPanelBoss;
    WidgetSpec tree = part(WidgetKind::kTreeView, kDialogTree, {5, 5, 255, 140});
    // The same boss class as the panel's tree, so adapter, widget manager and drag source come
    // along, but each tree object has its own shape and counters.
    tree.cls = kFixtureTreeBoss;
    root.children = {tree, part(WidgetKind::kButton, kOKButtonWidgetID, {105, 150, 175, 172}),
                     part(WidgetKind::kButton, kCancelButtonWidgetID, {185, 150, 255, 172})};
    // The indexes follow the order of the children above: 0 is the tree, 1 and 2 are the buttons.
    root.children[1].label = "OK";
    root.children[2].label = "Cancel";
    return {kTreeDialogView, root};
}

}  // namespace

namespace UITreeFixture {

const PlugInResources& Resources() {
    // Built once, at the first call, so the returned reference stays good. The IDs given to
    // CREATE_PMINTERFACE meet their bosses here: a new interface needs both its macro line and an
    // entry in this table. A third element in a boss entry is the boss it extends.
    static const PlugInResources resources{
        {{kFixtureTreeBoss,
          {{IID_IFIXTURETREE, kFixtureTreeImpl},
           {IID_ITREEVIEWHIERARCHYADAPTER, kFixtureAdapterImpl},
           {IID_ITREEVIEWWIDGETMGR, kFixtureWidgetMgrImpl},
           {IID_IDRAGDROPSOURCE, kFixtureDragSourceImpl}},
          kTreeViewWidgetBoss},
         {kFixtureDragHandlerBoss, {{IID_IDATAEXCHANGEHANDLER, kFixtureDragHandlerImpl}, {IID_ISTRINGDATA, kStringDataImpl}}},
         {kFixtureDropHelperBoss, {{IID_IDRAGDROPTARGETFLAVORHELPER, kFixtureDropHelperImpl}}},
         {kFixtureNodeBoss, {}, kTreeNodeWidgetBoss},
         {kFixtureSwatchBoss, {{IID_ICONTROLVIEW, kFixtureSwatchViewImpl}}, kPanelWidgetBoss},
         {kFixtureColouredTextBoss, {{IID_ICONTROLVIEW, kFixtureColouredTextImpl}, {IID_ITIP, kFixtureTipImpl}},
          kStaticTextWidgetBoss}},
        {},
        {{"kFixtureTreePanelKey", "Fixture tree"}},
        {},
        {nodeView(), treePanel(), treeDialog()},
    };
    return resources;
}

}  // namespace UITreeFixture

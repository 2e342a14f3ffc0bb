// The tree toolkit's fixture library: a five-row list dialog, composite trees and delegating handlers.
#include "ListTreeFixture.h"

#include "HostUI.h"
#include "IDialog.h"
#include "IPanelControlData.h"
#include "ITreeNodeIDData.h"
#include "IWidgetParent.h"
#include "ITextControlData.h"
#include "IinVORNUITreeComposite.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "inVORNStringConversions.h"
#include "inVORNUIDelegateEH.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIListTreeDialogController.h"
#include "inVORNUIResources.h"
#include "inVORNUIID.h"

namespace ListTreeFixture {

// One set of counters is shared by the controller, the composite and the event handlers, which are
// registered by ID and created by the host, so a test has no object of theirs to ask. It is built
// on the first call.
Counts& counts() {
    static Counts seen;
    return seen;
}

namespace {

// Implementation and class IDs are separate types, so a number may appear in both lists, as
// 0x98c01 does, without a clash. Within one list each number must stay unique.
constexpr ImplementationID kListControllerImpl{0x98c01}, kCompositeImpl{0x98c02}, kDblClickEHImpl{0x98c03},
    kCountingEHImpl{0x98c04};
constexpr ClassID kListDialogBoss{0x98c01}, kCompositeTreeBoss{0x98c02}, kDelegatingBoss{0x98c03},
    kUndelegatedBoss{0x98c04}, kRowLabelBoss{0x98c05};
constexpr ImplementationID kRowDblClickEHImpl{0x98c05};

// Supplies the number of rows and their content, while the base class runs the tree. Rows are
// known by a path of one index, so path {2} is the row "Lamp".
class ListController : public inVORNUIListTreeDialogController {
public:
    using inVORNUIListTreeDialogController::inVORNUIListTreeDialogController;
    int32_t getRowWidgetID() const override { return kRowView; }
    // Must agree with the table in rowName, which answers "?" for an index beyond it.
    int32_t getNumRows() const override { return 5; }
    // Returns false for a node of another type and for a path that is not one level deep, such as
    // the root's, and counts only the rows it really fills.
    bool applyNodeIDToWidget(const NodeID& node, IControlView* row, int32_t message) const override {
        inVORNUIIntNodePtr ours(node);
        if (!ours || ours->getPath().size() != 1) return false;
        ++counts().rowFills;
        InterfacePtr<IPanelControlData> parts(row, IID_IPANELCONTROLDATA);
        InterfacePtr<ITextControlData> label(parts->FindWidget(kRowLabel), IID_ITEXTCONTROLDATA);
        // The last argument turns the change message off, so filling a row does not look like an
        // edit to observers.
        label->SetString(toPMString(rowName(ours->getPath().last())), true, false);
        return true;
    }
    // Static, because RowDblClickEH also uses it to turn a clicked node into its name without
    // having a controller.
    static std::u16string rowName(int32_t index) {
        static const char16_t* const names[] = {u"Chair", u"Table", u"Lamp", u"Shelf", u"Sofa"};
        return index >= 0 && index < 5 ? names[index] : u"?";
    }
};

// Three leaf rows labelled "Leaf 1" to "Leaf 3", indented by 4.
class Composite : public CPMUnknown<IinVORNUITreeComposite> {
public:
    using CPMUnknown<IinVORNUITreeComposite>::CPMUnknown;
    // The same constant serves as the widget's ID here, as its type in getWidgetTypeForNode and as
    // the node type, so the three have to change together.
    IControlView* createWidgetForNode(const NodeID&) const override {
        WidgetSpec row{.kind = WidgetKind::kPanel, .id = WidgetID(kCompositeTreeType), .frame = {0, 0, 200, 20},
                       .cls = kinVORNUICompositeTreeNodeWidgetBoss};
        row.children = {{.kind = WidgetKind::kStaticText, .id = kRowLabel, .frame = {20, 2, 180, 18}}};
        return HostUI::Current().MakeWidgets(row, nullptr);
    }
    // All nodes share one type, so a row widget can stand for any of them, and its label has to be
    // set anew by applyNodeIDToWidget.
    void getWidgetTypeForNode(const NodeID&, WidgetID& type) const override { type = WidgetID(kCompositeTreeType); }
    bool applyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t) const override {
        InterfacePtr<IPanelControlData> parts(widget, IID_IPANELCONTROLDATA);
        InterfacePtr<ITextControlData> label(parts->FindWidget(kRowLabel), IID_ITEXTCONTROLDATA);
        // The index counts from 0 and the label from 1: index 0 gives '1' + 0, thus "Leaf 1". One
        // character is enough for up to nine rows.
        const int32_t index = inVORNUIIntNodePtr(node)->getPath().last();
        label->SetString(toPMString(u"Leaf " + std::u16string(1, char16_t(u'1' + index))), true, false);
        return true;
    }
    void getIndentForNode(const NodeID&, double& indent) const override { indent = 4; }
    // Only the root has children, which makes each of its three nodes a leaf and ends the tree
    // there.
    int32_t getNumChildren(const dtpIntPath& path) const override { return path.isRoot() ? 3 : 0; }
    int32_t getNodeType() const override { return kCompositeTreeType; }
    // The three observer calls share one counter, so it tells that the composite was reached but
    // not by which call.
    void nodeObserverAttach(CObserver*) override { ++counts().observerCalls; }
    void nodeObserverDetach(CObserver*) override { ++counts().observerCalls; }
    void nodeObserverUpdate(CObserver*, ClassID, ISubject*, PMIID, void*) override { ++counts().observerCalls; }
};

// Takes over double clicks and passes them on.
class DblClickEH : public inVORNUIDelegateEH {
public:
    using inVORNUIDelegateEH::inVORNUIDelegateEH;
    // Counts the click before passing it on, and returns the delegate's answer. On a widget with a
    // counting delegate both counters therefore rise.
    bool ButtonDblClk(IEvent* e) override {
        ++counts().doubleClicksTaken;
        return inVORNUIDelegateEH::ButtonDblClk(e);
    }
};

// A double click on a row's label notes the row and closes the dialog confirmed, then passes the
// click on.
class RowDblClickEH : public inVORNUIDelegateEH {
public:
    using inVORNUIDelegateEH::inVORNUIDelegateEH;
    bool ButtonDblClk(IEvent* e) override {
        // The label itself knows neither its row nor the dialog, so both are found by asking up
        // the chain of parents. Outside a tree row there is no node and nothing is noted.
        InterfacePtr<IWidgetParent> parent(this, IID_IWIDGETPARENT);
        InterfacePtr<ITreeNodeIDData> node(static_cast<ITreeNodeIDData*>(parent->QueryParentFor(IID_ITREENODEIDDATA)));
        if (node && inVORNUIIntNodePtr(node->Get()))
            counts().doubleClickedRows.push_back(ListController::rowName(inVORNUIIntNodePtr(node->Get())->getPath().last()));
        // The click is passed on while the dialog is still open; the answer is dropped, since this
        // handler reports the click as handled in any case.
        inVORNUIDelegateEH::ButtonDblClk(e);
        InterfacePtr<IDialog> dialog(static_cast<IDialog*>(parent->QueryParentFor(IID_IDIALOG)));
        if (dialog) dialog->Close(true);
        return true;
    }
};

// The host's standard behaviour, counted.
class CountingEH : public CEventHandler {
public:
    using CEventHandler::CEventHandler;
    // The comma operator counts first and then yields true, which marks the event as handled.
    bool ButtonDblClk(IEvent*) override { return ++counts().delegatedEvents, true; }
    bool RButtonDn(IEvent*) override { return ++counts().delegatedEvents, true; }
    void Activate(IEvent*) override { ++counts().delegatedEvents; }
};

// Ties each class to its implementation ID. The class entries in Resources name only these IDs, so
// an implementation without its line here could not be created.
CREATE_PMINTERFACE(ListController, kListControllerImpl);
CREATE_PMINTERFACE(Composite, kCompositeImpl);
CREATE_PMINTERFACE(DblClickEH, kDblClickEHImpl);
CREATE_PMINTERFACE(CountingEH, kCountingEHImpl);
CREATE_PMINTERFACE(RowDblClickEH, kRowDblClickEHImpl);

WidgetSpec part(WidgetKind kind, WidgetID id, PMRect frame, const char* label = "") {
    return {.kind = kind, .id = id, .frame = frame, .label = label};
}

// The panel's class is the one that carries ListController, and that is how the controller gets to
// serve the tree inside.
ViewResource listDialog() {
    WidgetSpec root = part(WidgetKind::kPanel, kListDialog, {0, 0, 260, 170}, "Choose a product");
    root.cls = kListDialogBoss;
    WidgetSpec list = part(WidgetKind::kTreeView, kList, {10, 10, 250, 130});
    list.cls = kinVORNUIDialogListTreeWidgetBoss;
    root.children = {list, part(WidgetKind::kButton, kOKButtonWidgetID, {100, 140, 170, 162}, "OK"),
                     part(WidgetKind::kButton, kCancelButtonWidgetID, {180, 140, 250, 162}, "Cancel")};
    return {kListDialogView, root};
}

// The row is 240 wide, like the list it stands in (250 - 10). Only the label gets the class with
// the double-click handler, so the check box beside it does not close the dialog that way.
ViewResource rowView() {
    WidgetSpec row = part(WidgetKind::kPanel, WidgetID(kRowView), {0, 0, 240, 20});
    row.cls = kTreeNodeWidgetBoss;
    WidgetSpec label = part(WidgetKind::kStaticText, kRowLabel, {4, 2, 200, 18});
    label.cls = kRowLabelBoss;
    row.children = {label,
                    part(WidgetKind::kCheckBox, kRowCheck, {210, 2, 228, 18})};
    return {kRowView, row};
}

}  // namespace

// Holds two pairs to compare: a tree with a composite of its own beside one of the plain base
// class, and a text whose handler has a delegate beside one without.
WidgetSpec TreesPanel() {
    WidgetSpec root = part(WidgetKind::kPanel, kTreesPanel, {0, 0, 240, 260});
    WidgetSpec composite = part(WidgetKind::kTreeView, kCompositeTree, {0, 0, 240, 100});
    composite.cls = kCompositeTreeBoss;
    WidgetSpec bare = part(WidgetKind::kTreeView, kBareTree, {0, 110, 240, 210});
    bare.cls = kinVORNUICompositeTreeWidgetBoss;
    WidgetSpec delegating = part(WidgetKind::kStaticText, kDelegating, {0, 220, 100, 240}, "Twice");
    delegating.cls = kDelegatingBoss;
    WidgetSpec undelegated = part(WidgetKind::kStaticText, kUndelegated, {110, 220, 200, 240}, "Alone");
    undelegated.cls = kUndelegatedBoss;
    root.children = {composite, bare, delegating, undelegated};
    return root;
}

// Built once, on the first call, so the returned reference stays valid. The plug-in's own
// resources come first, because the classes added here derive from some of its classes.
const PlugInResources& Resources() {
    static const PlugInResources resources = [] {
        PlugInResources all = inVORNUIResources();
        // The last value is the parent class: an entry lists just the interfaces it adds or
        // replaces and inherits the rest.
        all.classes.push_back({kListDialogBoss, {{IID_IDIALOGCONTROLLER, kListControllerImpl}}, kDialogPanelBoss});
        all.classes.push_back(
            {kCompositeTreeBoss, {{IID_IINVORNUITREECOMPOSITE, kCompositeImpl}}, kinVORNUICompositeTreeWidgetBoss});
        all.classes.push_back({kDelegatingBoss,
                               {{IID_IEVENTHANDLER, kDblClickEHImpl}, {IID_IINVORNUIDELEGATEDEH, kCountingEHImpl}},
                               kStaticTextWidgetBoss});
        all.classes.push_back({kRowLabelBoss,
                               {{IID_IEVENTHANDLER, kRowDblClickEHImpl}, {IID_IINVORNUIDELEGATEDEH, kCountingEHImpl}},
                               kStaticTextWidgetBoss});
        all.classes.push_back({kUndelegatedBoss, {{IID_IEVENTHANDLER, kDblClickEHImpl}}, kStaticTextWidgetBoss});
        all.views.push_back(listDialog());
        all.views.push_back(rowView());
        return all;
    }();
    return resources;
}

}  // namespace ListTreeFixture

#pragma once
// The wrapper of an attribute tree view: the tree's own place request (the place-data interface of
// its control view, held while active), its selection as model keys, the price-number and
// reference-source tests over the selection, and an optional view adaptor through which the
// attribute tree controller empties or rebuilds the tree while the wrapper is active.
//
// @code
//   inVORNAttribTreeWidget tree(kinVORNUDAttributeTreeWidgetID);   // a member of the dialog
//   tree.createViewAdaptor();                                     // before activating
//   tree.activate(adaptor);                                       // registered with the controller
//   tree.changeRoot(true);
//   ...
//   tree.deactivate();                                            // no longer told of reloads
//   tree.deleteViewAdaptor();
// @endcode

#include "IinVORNPlaceData.h"
#include "dtpAttrTreeFilter.h"
#include "dtpTreeView.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIAttribTreeID.h"

#include <memory>
#include <vector>

class inVORNAttribTreeWidget : public inVORNTreeViewWidget {
public:
    // Lets the attribute tree controller empty or rebuild the tree of one wrapper.
    class ViewAdaptor : public dtpTreeView {
    public:
        explicit ViewAdaptor(inVORNAttribTreeWidget& tree) : tree_(tree) {}
        void clearView() override { tree_.emptyTree(); }
        void reloadView() override { tree_.changeRoot(true); }

    private:
        inVORNAttribTreeWidget& tree_;
    };

    using inVORNTreeViewWidget::inVORNTreeViewWidget;
    using inVORNTreeViewWidget::getSelectedNodes;
    ~inVORNAttribTreeWidget() override;

    // Binds the control view and takes its place request ("spd" when it has none, and the view
    // adaptor stays unregistered); registers the view adaptor.
    void activate(const inVORNPanelControlDataAdaptor& adaptor) override;
    // Forgets the control view and the place request; unregisters the view adaptor.
    void deactivate() override;

    // Creates the view adaptor when there is none; it is registered while the wrapper is active.
    void createViewAdaptor();
    bool hasViewAdaptor() const { return viewAdaptor_ != nullptr; }
    void deleteViewAdaptor();

    // The held place request; null while inactive.
    dtpPlaceData* getPlaceData() const;
    // The filter of the bound tree's all-groups option ("treeData" and off without the options).
    dtpAttrTreeFilter getFilter() const;
    // The model keys of the selected nodes in selection order, without those the model does not
    // hold; empty ("nodeID") when a selected node is not an attribute tree node.
    std::vector<dtpIntPath> getSelectedNodes() const;
    // Whether some selected node needs a price number; false ("nodeID") at a foreign node.
    bool isPriceNumberNeeded() const;
    // Whether nodes are selected and every one takes a reference source; false ("nodeID") at a
    // foreign node.
    bool isReferenceSourceAllowed() const;

private:
    InterfacePtr<IinVORNPlaceData> placeData_;
    std::unique_ptr<ViewAdaptor> viewAdaptor_;
};

#pragma once
// The steps the plug-in's drag sources share: finding the tree they drag from and its panels, and
// the opening and closing of every drag, which offers one place request under the plug-in's drag
// flavour. A missing host object is a software assertion naming it; the step then answers null or
// false and the drag does not start.
//
// @code
//   bool MySource::DoAddDragContent(IDragDropController* controller) {
//       InterfacePtr<IDataExchangeHandler> handler(inVORNDragSourceSteps::openDrag(controller));
//       if (!handler) return false;                           // (a tree's source: openTreeDrag)
//       dtpPlaceData* request = inVORNDragSourceSteps::placeDataOf(handler.get());
//       if (!request) return false;
//       ...                                                   // fill the request
//       return inVORNDragSourceSteps::closeDrag(controller, handler.get());
//   }
// @endcode

#include "IDragDrop.h"
#include "ITreeViewController.h"
#include "InterfacePtr.h"

class IPanelControlData;
class IPMUnknown;
class dtpPlaceData;

class inVORNDragSourceSteps {
public:
    // The tree-view controller of the tree widget the source lives on; counted, null when missing.
    static ITreeViewController* queryTreeController(const IPMUnknown* widget);
    // The controller's selected nodes in node order (tree type, then path); false when a node is
    // not one of the plug-in's.
    static bool sortedSelection(const ITreeViewController* treeController, NodeIDList& selected);
    // Brings the panel around the widget up to date (redraws the widget in it) before a drag.
    static void triggerPanelUpdate(const IPMUnknown* widget);
    // The outermost panel control data above the widget, starting from the widget's own; counted,
    // null when the widget has none.
    static IPanelControlData* getRootPanelControlData(const IPMUnknown* widget);

    // The common opening of a tree's drag: brings the panel up to date, opens the drag and takes
    // the tree's controller and its selection in node order; false when the drag cannot go on. With
    // nothing selected the caller closes the drag without filling it.
    static bool openTreeDrag(const IPMUnknown* widget, IDragDropController* controller,
                             InterfacePtr<IDataExchangeHandler>& handler,
                             InterfacePtr<ITreeViewController>& treeController, NodeIDList& selected);
    // The common opening: the handler of the plug-in's flavour, emptied of an earlier drag, its
    // place request a new one; counted, null when no class handles the flavour.
    static IDataExchangeHandler* openDrag(IDragDropController* controller);
    // The place request the handler carries; null when it has none.
    static dtpPlaceData* placeDataOf(IDataExchangeHandler* handler);
    // The common closing: hands the filled handler over as the drag's source (none when nothing
    // was filled), adds the drag item and promises the flavour on it.
    static bool closeDrag(IDragDropController* controller, IDataExchangeHandler* filled);
};

#pragma once
// The base of the dialogs that show a flat list in a tree view: the controller gives the rows, the
// dialog-list hierarchy adaptor and widget manager on the tree's boss ask it.
//
// @code
//   class MyListDialogController : public inVORNUIListTreeDialogController {
//       int32_t getRowWidgetID() const override { return kMyRowView; }   // tree type, row type, row view
//       int32_t getNumRows() const override { return int32_t(rows.size()); }
//       bool applyNodeIDToWidget(const NodeID& node, IControlView* row, int32_t message) const override;
//   };
// @endcode

#include "CDialogController.h"
#include "IControlView.h"
#include "NodeID.h"
#include "inVORNUIID.h"

class inVORNUIListTreeDialogController : public CDialogController {
public:
    using CDialogController::CDialogController;

    // One number: the list's tree type, the widget type of its rows and the view resource of a row.
    virtual int32_t getRowWidgetID() const = 0;
    virtual int32_t getNumRows() const = 0;
    virtual bool applyNodeIDToWidget(const NodeID& node, IControlView* rowWidget, int32_t message) const = 0;
    // The library whose view resources hold the row view.
    virtual PluginID getRowViewPlugIn() const { return kinVORNUIPluginID; }

    // The list dialog controller of the nearest enclosing widget that has one (other dialog
    // controllers are passed over); null when none has. Not counted: the dialog owns it.
    static inVORNUIListTreeDialogController* findAbove(const IPMUnknown* widget);
};

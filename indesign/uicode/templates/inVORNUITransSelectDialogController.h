#pragma once
// The controller of the transformation select dialog (view 2400): a tree of the candidates a
// transformation row gathered, those of the attributes concerned (group 0) and the server's
// generic ones (group 1); OK makes the chosen one the row's current transformation. The row that
// opens the dialog is its target for as long as the dialog is open, through TargetScope.
//
// @code
//   const inVORNUITransSelectDialogController::TargetScope target(row);
//   inVORNUIUtils::showDialog(kinVORNUITransSelectDialogView, true);
// @endcode

#include "CDialogController.h"
#include "inVORNUITemplatesID.h"

namespace VORNCTemplate {
class TransformationRow;
}

class inVORNUITransSelectDialogController : public CDialogController {
public:
    // The tree's groups (first index of a node's path).
    enum Group : int32_t { kSpecific = 0, kGeneric = 1 };

    // Makes a row the dialog's target until it ends, then restores the former target.
    class TargetScope {
    public:
        explicit TargetScope(VORNCTemplate::TransformationRow& row);
        ~TargetScope();
        TargetScope(const TargetScope&) = delete;
        TargetScope& operator=(const TargetScope&) = delete;

    private:
        VORNCTemplate::TransformationRow* former_;
    };

    // The row the dialog is open for; null when none is.
    static VORNCTemplate::TransformationRow* getTarget();

    using CDialogController::CDialogController;
    // Shows the target's lists anew.
    void InitializeDialogFields(IActiveContext* context) override;
    // One transformation selected: the target's current one; anything else empties the target's.
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;
};

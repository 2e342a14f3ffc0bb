#pragma once
// The controller of the update options dialog (view 2140): the attribute tree with check boxes
// chooses what an update of the front document covers, boxes add the update's switches, and a
// summary counts the ticked attributes. OK rebuilds the attribute tree controller's update options
// from the ticks and the boxes and marks them accepted when they cover anything; the update action
// updates the document only then.

#include "CDialogController.h"
#include "inVORNAttribTreeOwner.h"
#include "inVORNAttribTreeWidget.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNTextWidget.h"

class dtpUpdateOptions;

class inVORNUIUpdateDialogController : public CDialogController, public inVORNAttribTreeOwner {
public:
    explicit inVORNUIUpdateDialogController(Boss* boss);

    void InitializeDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;
    // The dialog closes (by OK or Cancel): the tree is unbound and its view adaptor deleted.
    void closingDialog();

    // The all box and the summary "checked / total ..." from the leaves below the tree's root.
    void updateSelectionSummary() override;

    // Whether the options cover anything: a selection, template sections, repeat areas or the
    // object filter. Forcing and table content alone do not.
    static bool coversAnything(const dtpUpdateOptions& options);

    inVORNAttribTreeWidget& getTree() { return tree_; }

private:
    // Every node below the root's sixth branch (the table attributes) takes that state.
    void setTableAttributes(int32_t state);

    inVORNAttribTreeWidget tree_;
    inVORNCheckBoxWidget forced_, templateSection_, repeatArea_, tableContent_, all_, objectFilter_;
    inVORNTextWidget summary_;

    friend class inVORNUIUpdateDialogObserver;
};

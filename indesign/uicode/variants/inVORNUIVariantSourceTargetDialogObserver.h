#pragma once
// The observer of the source/target variant dialog: a source chosen in the drop-down becomes the
// variant model's current variant, taken from the document's source/target list by its version ID;
// the tree is built again under it (opened fully below a source that is not a default variant),
// ticks it no longer allows are cleared and OK follows what is left ticked.

#include "CDialogObserver.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIVariantsID.h"

class inVORNUIVariantSourceTargetDialogObserver : public CDialogObserver {
public:
    explicit inVORNUIVariantSourceTargetDialogObserver(Boss* boss) : CDialogObserver(boss) {}
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    void sourceChosen();

    inVORNDropDownListWidget sources_{kinVORNVariantSourceWidgetID};
    inVORNTreeViewWidget tree_{kinVORNVariantSourceTargetTreeWidgetID};
};

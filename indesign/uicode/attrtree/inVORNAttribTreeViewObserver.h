#pragma once
// The observer of an attribute tree row: a click on the row's check box checks or unchecks the
// node's whole subtree, the ancestors follow, every shown row is filled again, and the update
// options dialog around the tree shows its new selection summary.

#include "CObserver.h"
#include "inVORNCheckBoxWidget.h"

class inVORNAttribTreeViewObserver : public CObserver {
public:
    explicit inVORNAttribTreeViewObserver(Boss* boss);
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    inVORNCheckBoxWidget checkBox_;
};

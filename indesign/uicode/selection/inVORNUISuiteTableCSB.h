#pragma once
// The selection suite of selected table cells: its template target is the table's model.

#include "inVORNUISuiteCSB.h"

class inVORNUISuiteTableCSB : public inVORNUISuiteCSB {
public:
    using inVORNUISuiteCSB::inVORNUISuiteCSB;

    bool canEditSelection() override { return hostCanEdit(); }
    bool isZorvaTable() override;

protected:
    UIDList getTemplateTarget() override;
};

// The table selection suite: the table model as template target, and the server-table test.
#include "inVORNUISuiteTableCSB.h"

#include "ISelectionTargets.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUISelectionID.h"

UIDList inVORNUISuiteTableCSB::getTemplateTarget() {
    InterfacePtr<ITableTarget> tableTarget(this, IID_ITABLETARGET);
    if (!DTP_ASSERT(tableTarget)) return UIDList();
    const UIDRef tableModel = tableTarget->GetModel();
    // An invalid UID means there is no table model. The empty list then makes hasTemplateTarget()
    // answer false.
    if (!DTP_ASSERT(tableModel.GetUID() != kInvalidUID)) return UIDList();
    return UIDList(tableModel);
}

bool inVORNUISuiteTableCSB::isZorvaTable() {
    InterfacePtr<ITableTarget> tableTarget(this, IID_ITABLETARGET);
    // The UID is checked before isServerTable() so that only an existing model is examined. Here a
    // missing model is a plain no, without an assertion.
    return DTP_ASSERT(tableTarget) && tableTarget->GetModel().GetUID() != kInvalidUID &&
           isServerTable(tableTarget->GetModel());
}

CREATE_PMINTERFACE(inVORNUISuiteTableCSB, kinVORNUISuiteTableCSBImpl);

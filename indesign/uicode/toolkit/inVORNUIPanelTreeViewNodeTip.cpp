// The tree node's tip: a copy of the node widget's string data.
#include "inVORNUIPanelTreeViewNodeTip.h"

#include "IStringData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIID.h"

PMString inVORNUIPanelTreeViewNodeTip::GetTipText(const PMPoint&) {
    InterfacePtr<IStringData> tipData(this, IID_ISTRINGDATA);
    if (!DTP_ASSERT(tipData)) return PMString(std::u16string(), false);
    return PMString(tipData->GetString().GetText(), false);
}

CREATE_PMINTERFACE(inVORNUIPanelTreeViewNodeTip, kinVORNUIPanelTreeViewNodeTipImpl);

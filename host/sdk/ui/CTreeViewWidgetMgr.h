#pragma once
// The base of a plug-in's tree-view widget manager: no indent and nothing to fill by default, and
// node widgets made from the plug-in's view resources.
//
//   IControlView* CreateWidgetForNode(const NodeID&) const override {
//       return CreateWidgetFromResource(RsrcSpec{LocaleSetting::GetLocale(), kMyPluginID, kViewRsrcType, 3100});
//   }

#include "CPMUnknown.h"
#include "ITreeViewWidgetMgr.h"
#include "ViewResources.h"

class CTreeViewWidgetMgr : public CPMUnknown<ITreeViewWidgetMgr> {
public:
    explicit CTreeViewWidgetMgr(Boss* boss) : CPMUnknown<ITreeViewWidgetMgr>(boss) {}
    bool ApplyNodeIDToWidget(const NodeID&, IControlView*, int32_t = 0) const override { return true; }
    double GetIndentForNode(const NodeID&) const override { return 0; }

protected:
    // The widget tree of the view resource, without a parent yet; null (logged) when no library has it.
    IControlView* CreateWidgetFromResource(const RsrcSpec& spec) const;
};

// Node widgets from view resources.
#include "CTreeViewWidgetMgr.h"

#include "HostUI.h"
#include "HostLog.h"

// Finds the view resource by plug-in and ID alone, ignoring the spec's locale and type, and has
// HostUI build its widgets without a parent.
IControlView* CTreeViewWidgetMgr::CreateWidgetFromResource(const RsrcSpec& spec) const {
    HostUI& ui = HostUI::Current();
    const ViewResource* view = ui.FindView(spec.plugin, spec.id);
    if (!view) {
        HostLog(0, "no view resource %d of plug-in 0x%x for a tree node\n", spec.id, spec.plugin.Get());
        return nullptr;
    }
    return ui.MakeWidgets(view->root, nullptr);
}

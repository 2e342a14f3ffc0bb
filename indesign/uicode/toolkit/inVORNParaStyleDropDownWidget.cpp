// The drop-down of paragraph style names.
#include "inVORNParaStyleDropDownWidget.h"

#include "Boss.h"
#include "HostSession.h"
#include "IDocument.h"
#include "ILayoutUIUtils.h"
#include "IParaStyleGroupManager.h"
#include "IStyleInfo.h"
#include "ISession.h"
#include "IWorkspace.h"
#include "UIDRef.h"
#include "inVORNStringConversions.h"

#include <vector>

namespace {

// The front document's workspace, else the session's.
InterfacePtr<IPMUnknown> queryStyleWorkspace() {
    Utils<ILayoutUIUtils> layout;
    IDocument* document = layout ? layout->GetFrontDocument() : nullptr;
    if (document) {
        const UIDRef ref = GetUIDRef(document);
        return InterfacePtr<IPMUnknown>(ref.GetDataBase(), document->GetDocWorkSpace(), IID_IWORKSPACE);
    }
    ISession* session = GetExecutionContextSession();
    return InterfacePtr<IPMUnknown>(session ? session->QueryWorkspace() : nullptr);
}

// Every node below the given one that is a style, depth first in the hierarchy's order.
void collectStyles(IStyleGroupHierarchy* node, std::vector<InterfacePtr<IStyleGroupHierarchy>>& styles) {
    for (int32_t i = 0; i < node->GetChildCount(); ++i) {
        InterfacePtr<IStyleGroupHierarchy> child(node->QueryChild(i));
        if (!child) continue;
        InterfacePtr<IStyleInfo> isStyle(child, IID_ISTYLEINFO);
        if (isStyle) styles.push_back(child);
        collectStyles(child.get(), styles);
    }
}

}  // namespace

void inVORNParaStyleDropDownWidget::buildList() {
    clear();
    InterfacePtr<IPMUnknown> workspace = queryStyleWorkspace();
    if (!DTP_ASSERT(workspace)) return;
    InterfacePtr<IParaStyleGroupManager> paraStyleManager(workspace, IID_IPARASTYLEGROUPMANAGER);
    if (!DTP_ASSERT(paraStyleManager)) return;
    InterfacePtr<IStyleGroupHierarchy> styleHier(paraStyleManager->QueryRootHierarchy());
    if (!DTP_ASSERT(styleHier)) return;
    InterfacePtr<IStringListControlData> stringListControl(getControlView(), IID_ISTRINGLISTCONTROLDATA);
    if (!DTP_ASSERT(stringListControl)) return;
    std::vector<InterfacePtr<IStyleGroupHierarchy>> styles;
    collectStyles(styleHier.get(), styles);
    for (const InterfacePtr<IStyleGroupHierarchy>& style : styles) {
        InterfacePtr<IStyleInfo> styleInfo(style, IID_ISTYLEINFO);
        if (!DTP_ASSERT(styleInfo)) return;
        // The node's name is the style's own, without the groups of its full name.
        addString(style->GetName());
    }
}

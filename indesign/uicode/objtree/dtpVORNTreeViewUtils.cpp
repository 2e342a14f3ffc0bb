// The object tree panel from anywhere in the plug-in.
#include "dtpVORNTreeViewUtils.h"

#include "dtpSearchState.h"
#include "dtpTypeAheadParams.h"
#include "dtpUIDBInterface.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNUITypeaheadSearchDialogObserver.h"
#include "inVORNUIUtils.h"

#include "HostSession.h"
#include "IApplication.h"
#include "IPanelMgr.h"
#include "ISession.h"
#include "WFolderTraverser.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNStructureTreeWidget.h"
#include "inVORNTextWidget.h"
#include "inVORNUIID.h"
#include "inVORNUIObjectTreeID.h"
#include "inVORNUISearchID.h"
#include "inVORNUIUtils.h"

#include <filesystem>

namespace {

// A reveal wants one hit; a second one makes it ambiguous.
constexpr int32_t kRevealResultLimit = 2;

// The list is empty both when the panel is not shown and when nothing is selected; the callers
// treat the two alike. The paths mean something only to dtpTreeModel, which turns them into nodes
// or object chains.
std::vector<dtpIntPath> selectedPaths() {
    std::vector<dtpIntPath> paths;
    InterfacePtr<IPanelControlData> panelData = dtpVORNTreeViewUtils::queryPanelData();
    if (!panelData) return paths;
    inVORNStructureTreeWidget tree(kinVORNObjectTreeWidgetID);
    tree.activate(inVORNPanelControlDataAdaptor(panelData.get()));
    tree.getSelectedNodes(paths);
    return paths;
}

}  // namespace

// Gives an empty pointer unless the panel is on screen. The other functions test for that and
// return, so they may be called at any time, with the panel open or not.
InterfacePtr<IPanelControlData> dtpVORNTreeViewUtils::queryPanelData() {
    InterfacePtr<IPanelMgr> panelMgr = inVORNUIUtils::queryPanelMgr();
    if (!panelMgr || !panelMgr->IsPanelWithWidgetIDShown(kinVORNObjectTreePanelWidgetID)) return {};
    return InterfacePtr<IPanelControlData>(panelMgr->GetPanelFromWidgetID(kinVORNObjectTreePanelWidgetID),
                                           IID_IPANELCONTROLDATA);
}

void dtpVORNTreeViewUtils::buildTemplateDropDown() {
    InterfacePtr<IPanelControlData> panelData = queryPanelData();
    if (!panelData) return;
    inVORNDropDownListWidget templates(kinVORNObjectTreeTemplatesWidgetID);
    templates.activate(inVORNPanelControlDataAdaptor(panelData.get()));
    // Cleared before the folder setting is looked at, so that an unset folder leaves an empty list
    // and not the names of an earlier one.
    templates.clear();
    const dtpVORNAppDataHolder settings = dtpUIDBFacade::hostAppData();
    if (settings.TP.empty()) return;
    // The folder's own documents; links are left out, so that the list names what lies in it.
    WFolderTraverser traverser(dtpVORNStringUtils::toUTF8(settings.TP), false, false, false, false);
    WFolderTraverser::Entry entry;
    // The extension must be exactly ".indd": Page.indd is listed, Page.indt is not. Folders are
    // skipped even when their name ends that way.
    while (traverser.Next(entry))
        if (!entry.isFolder && !entry.isLink && std::filesystem::path(entry.name).extension() == ".indd")
            templates.addString(dtpVORNStringUtils::fromUTF8(entry.name));
    // Has to follow the filling, as the stored template can only be selected once its name is in
    // the list.
    templates.select(settings.TN, false);
}

void dtpVORNTreeViewUtils::refreshTreePanel() {
    InterfacePtr<IPanelControlData> panelData = queryPanelData();
    if (!panelData) return;
    const inVORNPanelControlDataAdaptor adaptor(panelData.get());
    inVORNStructureTreeWidget tree(kinVORNObjectTreeWidgetID);
    inVORNTextWidget heading(kinVORNObjectTreeHeadingWidgetID);
    tree.activate(adaptor);
    heading.activate(adaptor);
    tree.changeRoot(true);
    NodeIDList selected;
    tree.getSelectedNodes(selected);
    // The selection is read after the root was changed, so the node shown belongs to the rebuilt
    // tree. Of several selected nodes the last one is brought into view.
    if (!selected.empty()) tree.showNode(selected.back());
    const dtpUIDBFacade& session = getUIDBFacade();
    // Without a version (none chosen yet) the heading stays empty.
    const bool named = !session.getParentName().empty() || !session.getVersionName().empty();
    // A parent "Catalogue" with a version "Spring" gives "Catalogue / Spring". One name is enough
    // for a heading, and the separator is then still written.
    heading.setString(named ? session.getParentName() + u" / " + session.getVersionName() : u"", false);
}

void dtpVORNTreeViewUtils::emptyTreePanel() {
    InterfacePtr<IPanelControlData> panelData = queryPanelData();
    if (!panelData) return;
    inVORNStructureTreeWidget tree(kinVORNObjectTreeWidgetID);
    tree.activate(inVORNPanelControlDataAdaptor(panelData.get()));
    tree.emptyTree();
}

// Only the first selected node counts, and refs receives its object path. As refs is cleared
// first, it comes back empty when there is no selection.
void dtpVORNTreeViewUtils::getSelectedObjectRefs(std::vector<dtpVORNObjectRef>& refs) {
    refs.clear();
    const std::vector<dtpIntPath> paths = selectedPaths();
    if (!paths.empty()) dtpTreeModel::getInstance().getObjectPath(paths.front(), refs);
}

void dtpVORNTreeViewUtils::getSelectedObjects(std::vector<dtpTreeModel::Node>& nodes) {
    nodes.clear();
    // The nodes are copied out of the model, so the caller's list does not depend on the model
    // staying unchanged.
    for (const dtpIntPath& path : selectedPaths()) nodes.push_back(dtpTreeModel::getInstance().getNode(path));
}

// Drops the user type. Without a selection the holder keeps what it held on entry, so a caller
// should pass a fresh one to notice that case.
void dtpVORNTreeViewUtils::getSelectedObjectRef(dtpVORNPageItemDataHolder& holder) {
    getSelectedObjectRefAndUserType(holder);
}

// The holder is written only when something is selected: context and workspace come from the
// session, the object from the first selected node. Its other members are left alone.
std::u16string dtpVORNTreeViewUtils::getSelectedObjectRefAndUserType(dtpVORNPageItemDataHolder& holder) {
    const std::vector<dtpIntPath> paths = selectedPaths();
    if (paths.empty()) return u"";
    const dtpUIDBFacade& session = getUIDBFacade();
    const dtpTreeModel::Node& node = dtpTreeModel::getInstance().getNode(paths.front());
    holder.context = session.getContextID();
    holder.workspace = session.getCurrentVersion().workspace;
    holder.object = node.objectRef;
    return node.userType;
}

// Reduces the details to their references in the same order and leaves the rest to showObject.
void dtpVORNTreeViewUtils::gotoObject(const std::vector<dtpObjectDetail>& chain) {
    std::vector<dtpVORNObjectRef> refs;
    for (const dtpObjectDetail& detail : chain) refs.push_back(detail.objectRef);
    showObject(refs);
}

void dtpVORNTreeViewUtils::showObject(const std::vector<dtpVORNObjectRef>& chain) {
    InterfacePtr<IPanelMgr> panelMgr = inVORNUIUtils::queryPanelMgr();
    // The panel must be opened before its data is asked for, because queryPanelData gives nothing
    // for a panel that is not shown.
    if (!panelMgr || !panelMgr->ShowPanelByWidgetID(kinVORNObjectTreePanelWidgetID)) return;
    InterfacePtr<IPanelControlData> panelData = queryPanelData();
    if (!DTP_ASSERT(panelData)) return;
    inVORNStructureTreeWidget tree(kinVORNObjectTreeWidgetID);
    tree.activate(inVORNPanelControlDataAdaptor(panelData.get()));
    tree.showObject(chain);
}

void dtpVORNTreeViewUtils::findAndShow(const dtpVORNObjectRef& below) {
    // The search state is shared with the dialog: the scope goes in through it before the dialog
    // opens, and the user's choice is read from it once the call returns. It is a reference, since
    // a copy would miss that choice.
    dtpSearchState& state = *getSearchState();
    state.templateSearch = false;
    state.searchUnder = below;
    inVORNUIUtils::showDialogTitled(kinVORNUITypeaheadSearchDialogView, true,
                                    below.isEmpty() ? "0xa7b00kinVORNSearchKey" : "0xa7b00kinVORNSearchBelowKey");
    // A selected path takes precedence; the selected result is used only when there is no path and
    // its object key is not empty.
    if (!state.selectedPath.empty())
        gotoObject(state.selectedPath);
    else if (!state.selectedResult.getObjectKey().empty())
        showObject(state.selectedResult.path);
}

// Looks the object up by its id, narrowed to the kind of its type, because the tree needs the
// whole path and the holder has only the object itself.
void dtpVORNTreeViewUtils::showObjectByReference(const dtpVORNPageItemDataHolder& holder) {
    dtpTypeAheadParams query;
    query.searchString = holder.object.objectID;
    query.resultLimit = kRevealResultLimit;
    const std::u16string& type = holder.object.objectTypeID;
    switch (dtpUIDBInterface::getObjectTypeKind(type)) {
        case 1: query.product = true; break;
        case 2: query.asset = true; break;
        case 3: query.classification = true; break;
        default:
            using Factory = dtpVORNObjectRef::Factory;
            query.entity = type == u"Entity";
            // These references are made with an empty id just to read their type ids, which keeps
            // the type names in the factory alone.
            query.publishing = type == Factory::createPublicationRef(u"").objectTypeID ||
                               type == Factory::createPublicationGroupRef(u"").objectTypeID ||
                               type == Factory::createPublicationSectionRef(u"").objectTypeID ||
                               type == Factory::createPlannedPageRef(u"").objectTypeID;
    }
    // Asked before the search, so that a query the search dialog would not run is not sent from
    // here either.
    if (!inVORNUITypeaheadSearchDialogObserver::shouldSearch(query)) return;
    const std::vector<dtpTypeAheadResult> found = getUIDBFacade().typeAheadSearch(query).value;
    // No hit or two hits leave the tree as it is, since neither names one place to show.
    if (found.size() == 1) showObject(found.front().path);
}

// The type-ahead search dialog's observer.
#include "inVORNUITypeaheadSearchDialogObserver.h"

#include "IControlView.h"
#include "IDialogController.h"
#include "ISplitterControlData.h"
#include "ISplitterController.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "UIIDs.h"
#include "dtpLog.h"
#include "dtpSearchState.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUISearchID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUITypeaheadSearchKinds.h"

#include <algorithm>
#include <cctype>

namespace {

// Runs the type-ahead search while its dialog is open and keeps the lists, the OK button and the
// dialog's height in step. A change of the text or of a kind box leads from Update to runSearch,
// which stores sorted hits in the shared search state. A change in the hit list or the show-paths
// box leads to loadPaths, and the box also to showPaths, which resizes the dialog. Rows are
// indexes into the state's vectors, so these must be filled and sorted before a list is rebuilt.
constexpr const char* kLogCategory = "searchWidget";
// The most hits a query asks for; shouldSearch refuses a query whose limit is below 1.
constexpr int32_t kHitLimit = 20;
// The path pane counts as shown above this height; showing it adds this much.
constexpr double kShownPaneHeight = 5 + 20, kPaneGrowth = 200 + 5;

// The selected rows of a list in the dialog.
NodeIDList selectedRows(const inVORNPanelControlDataAdaptor& dialog, WidgetID list) {
    inVORNTreeViewWidget tree(list);
    tree.activate(dialog);
    NodeIDList selected;
    tree.getSelectedNodes(selected);
    return selected;
}

// Moves a widget's bottom edge by the distance, as the host's frame binding does for the widgets
// that grow with the dialog.
void moveBottom(IControlView* widget, double distance) {
    // Callers pass control views without checking them, so a missing widget is skipped here.
    if (!widget) return;
    PMRect frame = widget->GetFrame();
    frame.bottom += distance;
    widget->SetFrame(frame);
}

}  // namespace

// Gives the index of the selected row, or -1 if no row or several rows are selected, or if the
// node is not a direct child of the root. Callers must still compare the index with the size of
// their vector.
int32_t inVORNUITypeaheadSearchDialogObserver::selectedRow(const inVORNPanelControlDataAdaptor& dialog, WidgetID list) {
    const NodeIDList selected = selectedRows(dialog, list);
    if (selected.size() != 1) return -1;
    inVORNUIIntNodePtr nodeID(selected.front());
    if (!DTP_ASSERT(nodeID)) return -1;
    return nodeID->getPath().size() == 1 ? nodeID->getPath()[0] : -1;
}

// Call this after changing the vector behind the list. The selection is dropped too, as an old row
// index could now mean another entry.
void inVORNUITypeaheadSearchDialogObserver::rebuildList(const inVORNPanelControlDataAdaptor& dialog, WidgetID list) {
    inVORNTreeViewWidget tree(list);
    tree.activate(dialog);
    tree.changeRoot(true);
    tree.deselectAll(true);
}

// Reads the leading digits and ignores the rest, so "5 chars" gives 5. The result 0 means that no
// usable limit was found, and shouldSearch then keeps its built-in minimum.
int32_t inVORNUITypeaheadSearchDialogObserver::readLimit(const std::string& value) {
    // The cast in the loop is needed because isdigit is undefined for negative char values.
    size_t digits = 0;
    while (digits < value.size() && std::isdigit(static_cast<unsigned char>(value[digits]))) ++digits;
    // Handled before stoi, which throws on an empty string and on a number too large for int.
    if (digits == 0 || digits > kMaxLimitDigits) return 0;
    return std::stoi(value.substr(0, digits));
}

// Decides whether a query is worth sending: the text must be long enough, the hit limit positive,
// and at least one kind or object type asked for.
bool inVORNUITypeaheadSearchDialogObserver::shouldSearch(const dtpTypeAheadParams& query) {
    // Both IDs are needed to search below an object; with just one of them, the general minimum
    // applies.
    const bool below = !query.searchUnderObjectID.empty() && !query.searchUnderObjectTypeID.empty();
    int32_t minimum = below ? 3 : 1;
    const dtpLog& log = dtpLog::getInstance();
    const std::string belowLimit = log.getDynamicConfig("typeaheadSearchBelowLimit");
    const std::string limit = log.getDynamicConfig("typeaheadSearchLimit");
    // The below-limit goes first when searching under an object, and the general limit stands in
    // only if it is empty. A below-limit that is filled but unreadable gives 0 and does not fall
    // back to the general one, so the minimum stays 3.
    const int32_t configured = below && !belowLimit.empty() ? readLimit(belowLimit) : limit.empty() ? 0 : readLimit(limit);
    if (configured > 0) minimum = configured;
    if (query.searchString.size() < static_cast<size_t>(minimum) || query.resultLimit < 1) return false;
    for (const auto& kind : kinVORNUITypeaheadSearchKinds)
        if (query.*kind.flag) return true;
    // With no kind box set, a filter on object types is enough to allow the search.
    return !query.filterObjectTypeIDs.empty();
}

// Returns the single hit, else the hit of the one selected row, else an empty result.
dtpTypeAheadResult inVORNUITypeaheadSearchDialogObserver::getSelectedResult(const inVORNPanelControlDataAdaptor& dialog) {
    dtpSearchState& state = *getSearchState();
    // Looking up the hit also empties the stored choice. The hit found is returned but not stored;
    // the controller does that on OK.
    state.selectedResult = dtpTypeAheadResult();
    if (state.results.size() == 1) return state.results.front();
    const int32_t index = selectedRow(dialog, kinVORNTypeaheadResultListWidgetID);
    return index >= 0 && static_cast<size_t>(index) < state.results.size() ? state.results[static_cast<size_t>(index)]
                                                                           : dtpTypeAheadResult();
}

void inVORNUITypeaheadSearchDialogObserver::updateOKButton(const inVORNPanelControlDataAdaptor& dialog) {
    inVORNWidget ok(kOKButtonWidgetID);
    ok.activate(dialog);
    // Uses the same rule as getSelectedResult: one hit needs no selection, several need exactly
    // one selected row.
    ok.setEnabled(getSearchState()->results.size() == 1 ||
                  selectedRows(dialog, kinVORNTypeaheadResultListWidgetID).size() == 1);
}

void inVORNUITypeaheadSearchDialogObserver::AutoAttach() {
    attach(true);
    CDialogObserver::AutoAttach();
}

void inVORNUITypeaheadSearchDialogObserver::AutoDetach() {
    attach(false);
    CDialogObserver::AutoDetach();
}

// Attaching and detaching share this list of widgets and protocols, so that whatever is followed
// is also released with the same protocol.
void inVORNUITypeaheadSearchDialogObserver::attach(bool attaching) {
    ObserverIPanelControlDataAdaptor adaptor(this);
    auto follow = [&](WidgetID id, PMIID protocol) { inVORNWidget::follow(id, adaptor, protocol, attaching); };
    follow(kinVORNTypeaheadSearchTextWidgetID, IID_ITEXTCONTROLDATA);
    for (const auto& kind : kinVORNUITypeaheadSearchKinds) follow(kind.box, IID_ITRISTATECONTROLDATA);
    follow(kinVORNTypeaheadResultListWidgetID, IID_ITREEVIEWCONTROLLER);
    // Sets the button's first state, before any change has been reported.
    if (attaching) updateOKButton(adaptor);
    follow(kinVORNTypeaheadShowPathsWidgetID, IID_ITRISTATECONTROLDATA);
    follow(kinVORNTypeaheadPathListWidgetID, IID_ITREEVIEWCONTROLLER);
}

void inVORNUITypeaheadSearchDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol,
                                                   void* changedBy) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "Enter Update\n");
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    // A subject that is not a control view gets a default ID and ends in the last branch, with the
    // base class.
    const WidgetID changed = controlView ? controlView->GetWidgetID() : WidgetID();
    ObserverIPanelControlDataAdaptor adaptor(this);
    if (changed == kinVORNTypeaheadResultListWidgetID) {
        updateOKButton(adaptor);
        inVORNWidget paths(kinVORNTypeaheadPathListWidgetID);
        paths.activate(adaptor);
        // Paths are fetched just while their list is visible. The call is made even when it is
        // hidden, because it also clears the paths of the former hit.
        loadPaths(paths.isVisible());
    } else if (changed == kinVORNTypeaheadShowPathsWidgetID) {
        inVORNCheckBoxWidget showPathsBox(kinVORNTypeaheadShowPathsWidgetID);
        showPathsBox.activate(adaptor);
        // Loading goes first, so the paths are in the state by the time showPaths rebuilds the
        // list.
        loadPaths(showPathsBox.isChecked());
        showPaths(showPathsBox.isChecked());
    } else if (changed == kinVORNTypeaheadSearchTextWidgetID) {
        const bool textProtocol = protocol == IID_ITEXTCONTROLDATA || protocol == PMIID(0x6ae);
        // Other messages from the text field go to the base class and start no search.
        if (textProtocol && theChange == kTextEditChangedMessage)
            runSearch();
        else
            CDialogObserver::Update(theChange, subject, protocol, changedBy);
    } else if (std::any_of(kinVORNUITypeaheadSearchKinds.begin(), kinVORNUITypeaheadSearchKinds.end(),
                           [changed](const auto& kind) { return kind.box == changed; })) {
        runSearch();
    } else {
        CDialogObserver::Update(theChange, subject, protocol, changedBy);
    }
}

// Builds a query from the text, the visible boxes and the object to search under, then replaces
// the hits.
void inVORNUITypeaheadSearchDialogObserver::runSearch() {
    dtpSearchState& state = *getSearchState();
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNTextWidget text(kinVORNTypeaheadSearchTextWidgetID);
    text.activate(adaptor);
    dtpTypeAheadParams query;
    query.searchString = text.getString();
    query.searchUnderObjectID = state.searchUnder.objectID;
    query.searchUnderObjectTypeID = state.searchUnder.objectTypeID;
    query.resultLimit = kHitLimit;
    for (const auto& kind : kinVORNUITypeaheadSearchKinds) {
        inVORNCheckBoxWidget box(kind.box);
        box.activate(adaptor);
        // A box of the other side may still be checked while hidden, so visibility is tested as
        // well.
        query.*kind.flag = box.isVisible() && box.isChecked();
    }
    // Cleared before the test, so a text that has become too short empties the list instead of
    // keeping old hits.
    state.results.clear();
    if (shouldSearch(query)) {
        // Asked on every keystroke: a failure is logged, never alerted.
        const dtpUIDBInterface::LogOnlyFaults quiet;
        state.results = getUIDBFacade().typeAheadSearch(query).value;
    }
    // Sorting must come before the rebuild, since a row's number is later used as an index into
    // the results.
    state.sortResults();
    rebuildList(adaptor, kinVORNTypeaheadResultListWidgetID);
    rebuildList(adaptor, kinVORNTypeaheadPathListWidgetID);
    updateOKButton(adaptor);
}

// Replaces the paths with those of the current hit, or leaves them empty if they are not wanted or
// there is no such hit.
void inVORNUITypeaheadSearchDialogObserver::loadPaths(bool wanted) {
    dtpSearchState& state = *getSearchState();
    state.paths.clear();
    ObserverIPanelControlDataAdaptor adaptor(this);
    const dtpTypeAheadResult hit = getSelectedResult(adaptor);
    // The test for an empty path also guards back() below, which is undefined on an empty
    // container.
    if (wanted && !hit.path.empty()) {
        dtpObjectDetailRequest request = getUIDBFacade().makeObjectRequest(hit.path.back());
        request.pathsUnder = state.searchUnder;
        const dtpUIDBInterface::LogOnlyFaults quiet;
        state.paths = dtpUIDBInterface::getPathsToObject(request).value;
        state.sortPaths();
    }
    // Done even if nothing was fetched, so that rows of the former hit disappear.
    rebuildList(adaptor, kinVORNTypeaheadPathListWidgetID);
}

void inVORNUITypeaheadSearchDialogObserver::showPaths(bool visible) {
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNWidget paths(kinVORNTypeaheadPathListWidgetID);
    paths.activate(adaptor);
    // Without this return, a repeated call with the same value would resize the dialog again.
    if (paths.isVisible() == visible) return;
    paths.setVisible(visible);
    adjustDialogToShowPaths(visible);
    rebuildList(adaptor, kinVORNTypeaheadPathListWidgetID);
}

// Grows or shrinks the dialog by moving bottom edges; nothing is moved if the controller or one of
// the splitter's interfaces is missing.
void inVORNUITypeaheadSearchDialogObserver::adjustDialogToShowPaths(bool show) {
    InterfacePtr<IDialogController> dialogController(this, IID_IDIALOGCONTROLLER);
    if (!DTP_ASSERT(dialogController)) return;
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNWidget splitter(kinVORNTypeaheadSplitterWidgetID), growing(kinVORNTypeaheadGrowingPartWidgetID),
        pane(kinVORNTypeaheadPathPaneWidgetID), paths(kinVORNTypeaheadPathListWidgetID);
    for (inVORNWidget* widget : {&splitter, &growing, &pane, &paths}) widget->activate(adaptor);
    InterfacePtr<ISplitterControlData> splitterControlData(splitter.getControlView(), IID_ISPLITTERCONTROLDATA);
    if (!DTP_ASSERT(splitterControlData)) return;
    InterfacePtr<ISplitterController> splitterController(splitter.getControlView(), IID_ISPLITTERCONTROLLER);
    if (!DTP_ASSERT(splitterController)) return;
    // Read before the frames change and set again at the end, so that the splitter stays where the
    // user left it.
    const double position = splitterControlData->GetSplitterPosition();
    double distance = 0;
    if (show) {
        // A pane higher than 25 is taken as already open. From zero height, it grows by 205.
        if (pane.getHeight() > kShownPaneHeight) return;
        distance = kPaneGrowth;
    } else {
        // Shrinks by the list's present height: if it was opened from 0 to 205, the distance is
        // -205.
        distance = -paths.getHeight();
    }
    // The part grows with the pane and the list in it, and the dialog around them.
    moveBottom(growing.getControlView(), distance);
    // The same distance is applied to the containers and to the list inside them, which keeps
    // their bottom edges aligned.
    moveBottom(pane.getControlView(), distance);
    moveBottom(paths.getControlView(), distance);
    // The dialog's own panel is reached through this object and must move as well, or the growing
    // part would run past its bottom edge.
    InterfacePtr<IControlView> dialogPanel(this, IID_ICONTROLVIEW);
    moveBottom(dialogPanel.get(), distance);
    splitterController->RepositionSplitter(position);
}

CREATE_PMINTERFACE(inVORNUITypeaheadSearchDialogObserver, kinVORNUITypeaheadSearchDialogObserverImpl);

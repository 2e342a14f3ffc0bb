// The type-ahead search dialog's controller.
#include "inVORNUITypeaheadSearchDialogController.h"

#include "ISplitterControlData.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpSearchState.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUISearchID.h"
#include "inVORNUITypeaheadSearchDialogObserver.h"
#include "inVORNUITypeaheadSearchKinds.h"

namespace {

// The splitter's mode for each side of the search.
constexpr int32_t kObjectSearchSplitterMode = 0, kTemplateSearchSplitterMode = 1;

}  // namespace

// Resets both the widgets and the shared search state, since the state outlives a single use of
// the dialog. Hits and paths are cleared before their lists are rebuilt, so that no row of an
// earlier search is left to select.
void inVORNUITypeaheadSearchDialogController::InitializeDialogFields(IActiveContext*) {
    dtpSearchState& state = *getSearchState();
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    const bool unconfigured = dtpLog::getInstance().getDynamicConfig("typeaheadSearchLimit").empty();
    for (const auto& kind : kinVORNUITypeaheadSearchKinds) {
        inVORNCheckBoxWidget box(kind.box);
        box.activate(adaptor);
        // The two sides' boxes lie on top of each other, so just those of the current side may be
        // visible.
        box.setVisible(kind.templateSide == state.templateSearch);
        // The boxes are unchecked on opening only if typeaheadSearchLimit has no value; with one
        // configured, their checks are left alone.
        if (unconfigured) box.setChecked(false, false);
    }
    state.selectedResult = dtpTypeAheadResult();
    inVORNTextWidget text(kinVORNTypeaheadSearchTextWidgetID);
    text.activate(adaptor);
    text.setString(u"", false);
    state.results.clear();
    inVORNUITypeaheadSearchDialogObserver::rebuildList(adaptor, kinVORNTypeaheadResultListWidgetID);
    state.paths.clear();
    state.selectedPath.clear();
    inVORNUITypeaheadSearchDialogObserver::rebuildList(adaptor, kinVORNTypeaheadPathListWidgetID);
    inVORNWidget splitter(kinVORNTypeaheadSplitterWidgetID);
    splitter.activate(adaptor);
    InterfacePtr<ISplitterControlData> splitterControlData(splitter.getControlView(), IID_ISPLITTERCONTROLDATA);
    if (DTP_ASSERT(splitterControlData))
        splitterControlData->SetSplitterMode(state.templateSearch ? kTemplateSearchSplitterMode
                                                                  : kObjectSearchSplitterMode);
}

// Stores the choice from the row indexes of the two lists, checking each against the size of its
// vector.
void inVORNUITypeaheadSearchDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    dtpSearchState& state = *getSearchState();
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    // A single hit is taken even if its row is not selected, which matches the rule by which the
    // observer enables OK.
    if (state.results.size() == 1) {
        state.selectedResult = state.results.front();
    } else if (const int32_t hit = inVORNUITypeaheadSearchDialogObserver::selectedRow(adaptor, kinVORNTypeaheadResultListWidgetID);
               hit >= 0 && static_cast<size_t>(hit) < state.results.size()) {
        // If there are several hits and no single valid selection, neither branch runs and
        // selectedResult keeps its value.
        state.selectedResult = state.results[static_cast<size_t>(hit)];
    }
    // The path is optional: selectedRow gives -1 without exactly one selected row, and
    // selectedPath then stays as it is.
    const int32_t path = inVORNUITypeaheadSearchDialogObserver::selectedRow(adaptor, kinVORNTypeaheadPathListWidgetID);
    if (path >= 0 && static_cast<size_t>(path) < state.paths.size()) state.selectedPath = state.paths[static_cast<size_t>(path)];
}

CREATE_PMINTERFACE(inVORNUITypeaheadSearchDialogController, kinVORNUITypeaheadSearchDialogControllerImpl);

#pragma once
// The observer of the type-ahead search dialog: each edit of the text and each kind box runs one
// query, a hit in focus brings its paths while the path list is shown, and OK is enabled while one
// hit can be chosen.

#include "CDialogObserver.h"
#include "dtpTypeAheadParams.h"
#include "dtpTypeAheadResult.h"

#include <string>

class inVORNPanelControlDataAdaptor;

class inVORNUITypeaheadSearchDialogObserver : public CDialogObserver {
public:
    // A configured minimum with more digits than this counts as unset.
    static constexpr size_t kMaxLimitDigits = 6;

    explicit inVORNUITypeaheadSearchDialogObserver(Boss* boss) : CDialogObserver(boss) {}
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;

    // Whether a query goes to the server: the text as long as the minimum (1, or 3 below an object,
    // unless configured), a result limit, and a kind or a type filter.
    static bool shouldSearch(const dtpTypeAheadParams& query);
    // A configured minimum: its leading digits, 0 when there are none or too many.
    static int32_t readLimit(const std::string& value);
    // The hit the user means: the only one, or the one selected row's.
    static dtpTypeAheadResult getSelectedResult(const inVORNPanelControlDataAdaptor& dialog);
    // OK while exactly one row is selected or exactly one hit was found.
    static void updateOKButton(const inVORNPanelControlDataAdaptor& dialog);
    // The index of the list's one selected row; -1 without exactly one (a foreign node reported).
    static int32_t selectedRow(const inVORNPanelControlDataAdaptor& dialog, WidgetID list);
    // The list made anew from its root, nothing selected.
    static void rebuildList(const inVORNPanelControlDataAdaptor& dialog, WidgetID list);

private:
    void attach(bool attaching);
    void runSearch();
    void loadPaths(bool wanted);
    void showPaths(bool visible);
    void adjustDialogToShowPaths(bool show);
};

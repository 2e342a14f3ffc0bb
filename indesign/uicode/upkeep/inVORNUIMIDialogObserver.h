#pragma once
// The observer of the unlock and remount dialog: the list's selection chooses the rows OK acts on
// (OK only with a selection), and one selected row shows its page items selected in the layout
// (any other selection of rows leaves nothing selected there).

#include "CDialogObserver.h"
#include "dtpPageItemIDData.h"

#include <set>

class inVORNUIMIDialogObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

    // Selects exactly the page items with the selection tool, after clearing the selection.
    static void selectInLayout(const std::set<dtpPageItemIDData>& items);
};

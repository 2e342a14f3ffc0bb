#pragma once
// The controller of the search results dialog (view 3150): lists the search state's entries with
// their count and, on OK, stores the one row the user selected back into the state.

#include "CDialogController.h"

#include <string>

class inVORNSearchResultController : public CDialogController {
public:
    explicit inVORNSearchResultController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;

    // The status text with its first "%%N%%" replaced by the count ("50+" from the search limit on);
    // a text of four characters or fewer, or without the marker, stays as it is.
    static std::u16string statusText(std::u16string text, int32_t count);
};

#pragma once
// The controller of the text tag options dialog (view 3180): the options of a repeat tag (the
// dialog's boolean data true) or of a condition tag over the selected text, in content rows that
// edit one place request. The rows of the tag's kind are stacked from the top and the dialog is
// sized to them; OK lays the tag over the selected text through the logic plug-in in one undo
// step, and an alert says so when the logic plug-in could not (the document is then unchanged).
// The request lives as long as the controller: a second use shows the options of the first, with
// only the tag kind set anew.

#include "CDialogController.h"
#include "VORNCTemplateTagOptionRows.h"
#include "dtpPlaceData.h"

#include <vector>

class inVORNUITextTagOptionsDialogController : public CDialogController {
public:
    // The first row's top, the space between rows, and the space below the last.
    static constexpr double kFirstRowTop = 5, kRowGap = 5, kBottomMargin = 23;

    explicit inVORNUITextTagOptionsDialogController(Boss* boss);

    void InitializeDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;

    // The rows in display order, and the request they edit (for the observer).
    const std::vector<VORNCTemplate::WidgetRow*>& getRows() const { return rows_; }
    dtpPlaceData& getRequest() { return request_; }

private:
    VORNCTemplate::TagOptionRows tag_;
    std::vector<VORNCTemplate::WidgetRow*> rows_;
    dtpPlaceData request_;
};

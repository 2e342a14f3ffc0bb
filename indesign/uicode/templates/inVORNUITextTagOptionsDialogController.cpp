// The text tag options dialog's controller.
#include "inVORNUITextTagOptionsDialogController.h"

#include "ErrorUtils.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "IBoolData.h"
#include "IControlView.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "IinVORNLogicCmd.h"
#include "IinVORNUISuite.h"
#include "PlugInRegistration.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUISelectionID.h"
#include "inVORNUITemplatesID.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kLogCategory = "inVORNUITextTagOptionsDialogController";

// The selection the dialog was opened for: the context's, else the active one.
ISelectionManager* selectionOf(IActiveContext* context) {
    if (context) return context->GetContextSelection();
    Utils<ISelectionUtils> selectionUtils;
    return selectionUtils ? selectionUtils->GetActiveSelection() : nullptr;
}

}  // namespace

inVORNUITextTagOptionsDialogController::inVORNUITextTagOptionsDialogController(Boss* boss)
    : CDialogController(boss),
      rows_{&tag_.deleteBefore,     &tag_.deleteAfter,    &tag_.defaultText,    &tag_.repeatSeparator,
            &tag_.condition,        &tag_.firstLineStyle, &tag_.oddLineStyle,   &tag_.evenLineStyle,
            &tag_.lastOddLineStyle, &tag_.lastEvenLineStyle, &tag_.nodeFilter} {}

void inVORNUITextTagOptionsDialogController::InitializeDialogFields(IActiveContext*) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    InterfacePtr<IBoolData> repeat(this, IID_IBOOLDATA);
    request_.structureRefKind = repeat && repeat->GetBool() ? VORNCTemplate::kRepeatTag : VORNCTemplate::kConditionTag;
    // The rows of the kind are stacked from the top; the others stay hidden where they are.
    double y = kFirstRowTop;
    int32_t shown = 0;
    for (VORNCTemplate::WidgetRow* row : rows_) {
        row->activate(adaptor);
        if (!row->adaptToState(request_)) continue;
        double bottom = y;
        for (inVORNWidget* widget : row->getWidgets()) {
            if (!widget->isActive()) continue;
            widget->moveToY(y);
            bottom = std::max(bottom, widget->getBottom());
        }
        ++shown;
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "Row %d, %f - %f\n", shown, y, bottom + kRowGap);
        y = bottom + kRowGap;
    }
    // Unlike the frame palette, the dialog grows and shrinks to the rows of its kind.
    InterfacePtr<IControlView> dialogView(this, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(dialogView)) return;
    PMRect frame = dialogView->GetFrame();
    if (std::fabs(frame.bottom - (y + kBottomMargin)) >= inVORNWidget::kMoveTolerance) {
        frame.bottom = y + kBottomMargin;
        dialogView->SetFrame(frame, true);
    }
}

void inVORNUITextTagOptionsDialogController::ApplyDialogFields(IActiveContext* context, const WidgetID&) {
    InterfacePtr<IinVORNUISuite> inVORNUISuite(selectionOf(context), IID_IINVORNUISUITE);
    if (!DTP_ASSERT(inVORNUISuite)) return;
    Utils<IinVORNLogicCmd> logicCmd;
    if (!DTP_ASSERT(logicCmd)) return;
    for (VORNCTemplate::WidgetRow* row : rows_) row->storeValue(request_, nullptr);
    UIDRef frame = UIDRef::gNull;
    int32_t start = 0, end = 0;
    inVORNUISuite->getTextSelection(false, frame, start, end);
    // The logic plug-in undoes whatever it began of a tag it could not make; the user is told,
    // with the host's reason when one was given.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    if (logicCmd->createTag(frame, static_cast<uint32_t>(std::max(start, 0)), static_cast<uint32_t>(std::max(end, 0)),
                            request_.structureRefKind, request_))
        return;
    const std::u16string reason =
        ErrorUtils::PMGetGlobalErrorCode() != kSuccess ? ErrorUtils::PMGetGlobalErrorString().GetText() : std::u16string();
    DTP_USER_ALERT_WITH_DETAIL("0xa7b00kinVORNTTOCreateTagFailedKey", reason, 0);
}

CREATE_PMINTERFACE(inVORNUITextTagOptionsDialogController, kinVORNUITextTagOptionsDialogControllerImpl);

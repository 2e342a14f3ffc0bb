// The convert-to-links dialog's controller, its own two content rows and the values it shares
// with the convert action.
#include "inVORNUIConvertToVORNLinksDialogController.h"

#include "IControlView.h"
#include "HostSession.h"
#include "IUIColorListUtils.h"
#include "PlugInRegistration.h"
#include "UIIDs.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIConvertID.h"
#include "inVORNUITemplatesID.h"

#include <algorithm>
#include <cmath>

namespace {

// The text type of a value placed as text.
constexpr int32_t kTextValue = 1;
// The colour list's entry for no colour.
constexpr char16_t kNoColour[] = u" ";

}  // namespace

// A single set of values, made at the first call and kept from then on. It carries data from
// prepare into the dialog and on to the convert action, and what prepare does not set, such as the
// background colour, is still there when the dialog is opened again.
inVORNUIConvertToVORNLinksDialogController::Values& inVORNUIConvertToVORNLinksDialogController::values() {
    static Values shared;
    return shared;
}

// Has to run before the dialog's fields are initialised, which read the target, the mode and the
// place request from the shared values.
void inVORNUIConvertToVORNLinksDialogController::prepare(IinVORNUISuite* target, const dtpTreeModel::Node& node) {
    using Node = dtpTreeModel::Node;
    Values& shared = values();
    // Counted before the former target is released, which may be the same suite.
    if (target) target->AddRef();
    // The holder takes over the count added above, and the caller's own count stays with the
    // caller. If the same suite came in with only the holder's count, releasing first would take
    // it from 1 to 0 and destroy it.
    shared.target.reset(target);
    // The request outlives a dialog, so the items of the previous run are removed before a new one
    // is added.
    shared.placeData.clearPlaceItems();
    if (!target) {
        shared.result = kObjects;
        // Object mode places the node's object itself, hence the empty attribute and the kind 0.
        shared.placeData.addAttribPlace(node.objectRef, dtpAttribID(), 0);
        return;
    }
    shared.result = kLayoutSelection;
    // A fresh holder, so nothing of an earlier target remains where the suite fills in no value.
    shared.pageItemData = dtpVORNPageItemDataHolder();
    target->getinVORNPageItemData(shared.pageItemData);
    if (target->canApplyinVORNTemplateGraphicFrameData()) {
        // For a graphic frame target the attribute is only remembered for the dialog, and the
        // place request stays without items.
        shared.attribID = node.attribute;
        return;
    }
    // Attributes, assets and tables pass on their own kind. A node of any other kind is added with
    // 0.
    const bool valueKind = node.kind == Node::kAttribute || node.kind == Node::kAsset || node.kind == Node::kTable;
    shared.placeData.addAttribPlace(dtpVORNObjectRef(), node.attribute, valueKind ? node.kind : 0);
}

bool inVORNUIConvertToVORNLinksDialogController::ConvertTransformationRow::appliesTo(const dtpPlaceData& request) {
    return request.structureRefKind == VORNCTemplate::kAttributePlacement && request.getCurrentTextType() == kTextValue;
}

bool inVORNUIConvertToVORNLinksDialogController::ConvertTransformationRow::adaptToState(const dtpPlaceData& request) {
    // When the row does not apply, the result of hiding it is returned in place of the base row's
    // answer. InitializeDialogFields uses that answer to decide whether the row gets a place.
    return appliesTo(request) ? TransformationRow::adaptToState(request) : setViewState(VORNTemplate::kHidden);
}

bool inVORNUIConvertToVORNLinksDialogController::ConvertRepeatSepRow::appliesTo(const dtpPlaceData& request) {
    // Wider than the transformation row's test: every placement other than a condition tag will
    // do, as long as the value is placed as text.
    return request.structureRefKind != VORNCTemplate::kConditionTag && request.getCurrentTextType() == kTextValue;
}

bool inVORNUIConvertToVORNLinksDialogController::ConvertRepeatSepRow::adaptToState(const dtpPlaceData& request) {
    return appliesTo(request) ? TextEntryRow::adaptToState(request) : setViewState(VORNTemplate::kHidden);
}

// Both row lists hold addresses of this controller's own members, so they own nothing and are
// valid just as long as the controller. Their order is the order from top to bottom in the dialog,
// with the content rows above the frame rows.
inVORNUIConvertToVORNLinksDialogController::inVORNUIConvertToVORNLinksDialogController(Boss* boss)
    : CDialogController(boss),
      colourLabel_(kinVORNC2SLColourLabelWidgetID),
      colourList_(kinVORNC2SLColourWidgetID),
      deleteBefore_(kinVORNTTODeleteBeforeWidgetID, kinVORNTTODeleteBeforeLabelWidgetID, &dtpPlaceData::deleteBefore),
      deleteAfter_(kinVORNTTODeleteAfterWidgetID, kinVORNTTODeleteAfterLabelWidgetID, &dtpPlaceData::deleteAfter),
      defaultText_(kinVORNTTODefaultTextWidgetID, kinVORNTTODefaultTextLabelWidgetID),
      repeatSeparator_(kinVORNTTORepeatSeparatorWidgetID, kinVORNTTORepeatSeparatorLabelWidgetID,
                       &dtpPlaceData::repeatSeparator),
      contentRows_{&deleteBefore_, &deleteAfter_, &defaultText_, &transformation_, &repeatSeparator_},
      frameRows_{&deleteNoContent_, &keepWithNext_,    &fitHeight_,       &alignMountBottom_,
                 &rightToLeft_,     &splitFrame_,      &assetOption_,     &assetScale_,
                 &fitFrameToAsset_, &assetAlignment_,  &tileAcross_,      &maxDistance_} {}

// Puts the active widgets of a row at the same top and returns the top of the next row, measured
// from the lowest of them. With y at 40 and bottoms at 58 and 62, the next row starts at 62 +
// kRowGap. The counter only numbers the rows in the log.
double inVORNUIConvertToVORNLinksDialogController::layOutRow(const std::vector<inVORNWidget*>& widgets, double y,
                                                            int32_t& counter) const {
    double bottom = y;
    for (inVORNWidget* widget : widgets) {
        if (!widget->isActive()) continue;
        widget->moveToY(y);
        bottom = std::max(bottom, widget->getBottom());
    }
    const double next = bottom + kRowGap;
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "Row %d, %f - %f\n", ++counter, y, next);
    return next;
}

// Object mode and a text selection hide every frame row. Otherwise the split row goes for a
// graphic frame target, and the tile and distance rows go for a text frame target. The three flags
// it reads are set at the start of InitializeDialogFields.
bool inVORNUIConvertToVORNLinksDialogController::hidesFrameRow(const VORNFTemplate::WidgetRow* row,
                                                                bool objectMode) const {
    return objectMode || textSelection_ || (row == &splitFrame_ && pageItemDataTarget_) ||
           ((row == &tileAcross_ || row == &maxDistance_) && textTarget_);
}

void inVORNUIConvertToVORNLinksDialogController::InitializeDialogFields(IActiveContext*) {
    Values& shared = values();
    IinVORNUISuite* target = shared.target.get();
    // Without a target, as in object mode, all three flags are false.
    pageItemDataTarget_ = target && target->canApplyinVORNTemplateGraphicFrameData();
    textTarget_ = target && target->canApplyinVORNTemplateTextFrameData();
    textSelection_ = target && target->isTextSelectionInFrame();
    context_ = std::make_unique<TemplateRowContext>(target, nullptr);
    attribID_ = shared.attribID;

    DialogControllerIPanelControlDataAdaptor adaptor(this);
    const bool objectMode = shared.result == kObjects;
    colourLabel_.activate(adaptor);
    colourList_.activate(adaptor);
    colourLabel_.setVisible(objectMode);
    colourList_.setVisible(objectMode);
    double y = kFirstRowTop;
    if (objectMode) {
        colourLabel_.moveToY(y);
        colourList_.moveToY(y);
        colourList_.clear();
        // The blank entry is added first and so has index 0. The selection below and
        // handleWidgetChange both rely on that.
        colourList_.addString(kNoColour);
        Utils<IUIColorListUtils> colours;
        if (DTP_ASSERT(colours))
            for (const std::u16string& name : colours->GetColorNames()) colourList_.addString(name);
        // An empty stored name means no colour and is shown by the blank entry, since no entry has
        // an empty text to be found by.
        if (shared.backgroundColour.empty())
            colourList_.select(0, false);
        else
            colourList_.select(shared.backgroundColour, false);
        y = colourList_.getBottom() + kRowGap;
    }
    int32_t counter = 0;
    for (VORNCTemplate::WidgetRow* row : contentRows_) {
        row->activate(adaptor);
        // Content rows are offered for text frame targets only. A hidden row leaves y alone, so
        // the rows after it close up.
        if (objectMode || !textTarget_) {
            row->setViewState(VORNTemplate::kHidden);
            continue;
        }
        // The content rows go by the place request, the frame rows below by the context. Both
        // share y and the counter and thus form one column.
        if (row->adaptToState(shared.placeData)) y = layOutRow(row->getWidgets(), y, counter);
    }
    for (VORNFTemplate::WidgetRow* row : frameRows_) {
        row->activate(adaptor);
        if (hidesFrameRow(row, objectMode)) {
            row->setViewState(VORNTemplate::kHidden);
            continue;
        }
        if (row->adaptToState(*context_)) y = layOutRow(row->widgets(), y, counter);
    }
    InterfacePtr<IControlView> dialogView(this, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(dialogView)) return;
    PMRect frame = dialogView->GetFrame();
    // The dialog is resized only for a real difference, since rounding alone could make the two
    // values unequal. y already includes the gap after the last row, so the space at the bottom is
    // kRowGap + kBottomMargin.
    if (std::fabs(frame.bottom - (y + kBottomMargin)) >= inVORNWidget::kMoveTolerance) {
        frame.bottom = y + kBottomMargin;
        dialogView->SetFrame(frame, true);
    }
}

void inVORNUIConvertToVORNLinksDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    Values& shared = values();
    // Frame values are collected in the context while the dialog is open and reach the shared
    // values only here. Content values go into the shared request at each change and are stored
    // once more below, with no particular widget named as the changed one.
    if (context_) shared.pageItemData = context_->pageItemData;
    for (VORNCTemplate::WidgetRow* row : contentRows_) row->storeValue(shared.placeData, nullptr);
}

void inVORNUIConvertToVORNLinksDialogController::attachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    // The list is bound here before its observer is attached, while the rows are simply handed the
    // adaptor.
    colourList_.activate(adaptor);
    colourList_.attachDefaultObserver(adaptor);
    for (VORNFTemplate::WidgetRow* row : frameRows_) row->attachObservers(adaptor);
    for (VORNCTemplate::WidgetRow* row : contentRows_) row->attachObservers(adaptor);
}

// Must cover the same widgets as attachObservers, so a row added to one list is handled by both.
void inVORNUIConvertToVORNLinksDialogController::detachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    colourList_.detachDefaultObserver(adaptor);
    for (VORNFTemplate::WidgetRow* row : frameRows_) row->detachObservers(adaptor);
    for (VORNCTemplate::WidgetRow* row : contentRows_) row->detachObservers(adaptor);
}

void inVORNUIConvertToVORNLinksDialogController::handleWidgetChange(ClassID change, IControlView* view) {
    Values& shared = values();
    // The null test matters: a list that is not bound may have no view either, and two nulls would
    // compare as equal.
    if (view && view == colourList_.getControlView()) {
        if (change == kPopupChangeStateMessage) {
            const int32_t entry = colourList_.getSelection();
            // Index 0 is the blank entry and a negative index means no selection. Both are stored
            // as an empty name, so the blank text is never taken for a colour.
            shared.backgroundColour = entry <= 0 ? std::u16string() : colourList_.getString();
        }
        return;
    }
    // Typing in the transformation field and choosing a transformation are offered to that row
    // first. If it handles the change, the general pass over the rows is left out.
    if (change == kTextChangeStateMessage && transformation_.lookUpTransformationForAttribute(view, shared.placeData))
        return;
    if (change == kTrueStateMessage && transformation_.chooseTransformationForAttribute(view, shared.placeData)) return;
    // The context exists only after the fields were initialised. A change that arrives earlier has
    // nothing to be stored in.
    if (!context_) return;
    context_->changedView = view;
    // The visible rows are picked before anything is stored, because adapting can show or hide
    // rows. A row hidden at this moment is neither stored nor adapted in this pass, so its widgets
    // cannot overwrite a value.
    std::vector<VORNFTemplate::WidgetRow*> frameRows;
    std::copy_if(frameRows_.begin(), frameRows_.end(), std::back_inserter(frameRows),
                 [](const VORNFTemplate::WidgetRow* row) {
                     return std::any_of(row->widgets().begin(), row->widgets().end(),
                                        [](const inVORNWidget* widget) { return widget->isVisible(); });
                 });
    std::vector<VORNCTemplate::WidgetRow*> contentRows;
    std::copy_if(contentRows_.begin(), contentRows_.end(), std::back_inserter(contentRows),
                 [](const VORNCTemplate::WidgetRow* row) { return row->hasVisibleWidget(); });
    // All rows store before the first one adapts, so each adapts to the complete new values,
    // including those of rows further down.
    for (VORNFTemplate::WidgetRow* row : frameRows) row->storeValue(context_->pageItemData, view);
    for (VORNCTemplate::WidgetRow* row : contentRows) row->storeValue(shared.placeData, view);
    for (VORNFTemplate::WidgetRow* row : frameRows) row->adaptToState(*context_);
    for (VORNCTemplate::WidgetRow* row : contentRows) row->adaptToState(shared.placeData);
    // The view is named only for the length of this pass, so no pointer to it stays behind in the
    // context.
    context_->changedView = nullptr;
}

CREATE_PMINTERFACE(inVORNUIConvertToVORNLinksDialogController, kinVORNUIConvertToVORNLinksDialogControllerImpl);

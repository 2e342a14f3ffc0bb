// The text selection suite: the story's frames as template target, the selected range and the
// frame that holds its start, tagging and placed content through the logic plug-in.
#include "inVORNUISuiteTextCSB.h"

#include "HostSession.h"
#include "IFrameList.h"
#include "IHierarchy.h"
#include "IMultiColumnTextFrame.h"
#include "ISelectionManager.h"
#include "ISelectionTargets.h"
#include "ISelectionUtils.h"
#include "ITextModel.h"
#include "ITextTarget.h"
#include "IinVORNLogicCmd.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "SelectionExt.h"
#include "dtpLog.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNUISelectionID.h"

UIDList inVORNUISuiteTextCSB::getTemplateTarget() {
    InterfacePtr<ITextTarget> textTarget(this, IID_ITEXTTARGET);
    if (!DTP_ASSERT(textTarget)) return UIDList();
    InterfacePtr<ITextModel> textModel(textTarget->QueryTextModel());
    if (!DTP_ASSERT(textModel)) return UIDList();
    InterfacePtr<IFrameList> frameList(textTarget->QueryFrameList());
    if (!DTP_ASSERT(frameList)) return UIDList();
    // Frame UIDs have meaning only within their database, so the story's own database is used for
    // the lookups and the list.
    IDataBase* db = textTarget->GetStory().GetDataBase();
    UIDList target(db);
    for (int32_t f = 0; f < frameList->GetFrameCount(); ++f) {
        InterfacePtr<IHierarchy> textHier(db, frameList->GetNthFrameUID(f), IID_IHIERARCHY);
        // One frame without a hierarchy empties the result, as in the layout suite, so the story
        // is never handled in part.
        if (!DTP_ASSERT(textHier)) return UIDList();
        target.Append(textHier->GetParentUID());
    }
    return target;
}

// The outputs are written only once everything has been found. After a failure they keep the
// caller's values, so callers preset the item to gNull and test its UID afterwards.
void inVORNUISuiteTextCSB::getTextSelection(bool table, UIDRef& item, int32_t& start, int32_t& end) {
    if (table) {
        Utils<ISelectionUtils> selectionUtils;
        ISelectionManager* selection = selectionUtils ? selectionUtils->GetActiveSelection() : nullptr;
        // If a table is wanted but the active selection has none, the method goes on and answers
        // with the text range.
        if (selection && selection->GetTable().GetUID() != kInvalidUID) {
            item = selection->GetTable();
            // The item is now a table model, which has no text range; -1 in both places says so.
            start = end = -1;
            return;
        }
    }
    InterfacePtr<ITextTarget> textTarget(this, IID_ITEXTTARGET);
    if (!DTP_ASSERT(textTarget)) return;
    InterfacePtr<ITextModel> textModel(textTarget->QueryTextModel());
    if (!DTP_ASSERT(textModel)) return;
    InterfacePtr<IFrameList> frameList(textTarget->QueryFrameList());
    if (!DTP_ASSERT(frameList)) return;
    const int32_t rangeStart = textTarget->GetStart();
    IDataBase* db = textTarget->GetStory().GetDataBase();
    // The frame that shows the start; a start past the composed text belongs to the last frame.
    UID textFrame = kInvalidUID;
    for (int32_t f = 0; f < frameList->GetFrameCount() && textFrame == kInvalidUID; ++f) {
        InterfacePtr<IMultiColumnTextFrame> frame(db, frameList->GetNthFrameUID(f), IID_IMULTICOLUMNTEXTFRAME);
        // The first match wins, so the upper bound is enough. With frames covering 0 to 99 and 100
        // to 149, a start of 100 fails 100 < 100 and takes the second frame, since 100 < 150. A
        // start of 180 passes only through IsLastFrame().
        if (frame && (rangeStart < frame->TextStart() + frame->TextSpan() || frame->IsLastFrame()))
            textFrame = frameList->GetNthFrameUID(f);
    }
    // Reached with no frame when the story has none or no frame matched.
    if (!DTP_ASSERT(textFrame != kInvalidUID)) return;
    InterfacePtr<IHierarchy> textHier(db, textFrame, IID_IHIERARCHY);
    if (!DTP_ASSERT(textHier)) return;
    // The item is the page item around the frame that shows the start; the end of the range may
    // lie in a later frame.
    item = UIDRef(db, textHier->GetParentUID());
    start = rangeStart;
    end = textTarget->GetEnd();
}

bool inVORNUISuiteTextCSB::isTextSelectionInFrame() {
    UIDRef item = UIDRef::gNull;
    int32_t start = 0, end = 0;
    getTextSelection(false, item, start, end);
    // The item was preset to a null reference, so a valid UID proves that the lookup went all the
    // way through.
    return item.GetUID() != kInvalidUID;
}

bool inVORNUISuiteTextCSB::canTagSelectedText() {
    UIDRef item = UIDRef::gNull;
    int32_t start = 0, end = 0;
    getTextSelection(false, item, start, end);
    // A mere insertion point, such as 5 to 5, cannot be tagged. This is settled before the logic
    // plug-in is asked.
    if (item.GetUID() == kInvalidUID || start >= end) return false;
    Utils<IinVORNLogicCmd> logicCmd;
    return DTP_ASSERT(logicCmd) && logicCmd->canTagTextRange(item, start, end);
}

bool inVORNUISuiteTextCSB::canChangePlacedContent() {
    UIDRef item = UIDRef::gNull;
    int32_t start = 0, end = 0;
    getTextSelection(false, item, start, end);
    Utils<IinVORNLogicCmd> logicCmd;
    // Unlike tagging, this accepts an empty range: a cursor inside placed content is enough.
    if (item.GetUID() == kInvalidUID || !DTP_ASSERT(logicCmd)) return false;
    // A record with an empty object reference means that nothing is placed at the range, so there
    // is nothing to change.
    return !logicCmd->getVORNPageItemData(item, static_cast<uint32_t>(start), static_cast<uint32_t>(end))
                .object.isEmpty();
}

void inVORNUISuiteTextCSB::getSelectedTextRange(UIDRef& item, int32_t& start, int32_t& end) {
    // The table is reported only when it is a server table. Text in an ordinary table cell gives
    // its text range.
    getTextSelection(isZorvaTable(), item, start, end);
}

void inVORNUISuiteTextCSB::getSelectionTarget(bool table, UIDRef& item, int32_t& start, int32_t& end) {
    // Here the caller decides whether a table is wanted, without the server-table test of
    // getSelectedTextRange().
    getTextSelection(table, item, start, end);
}

bool inVORNUISuiteTextCSB::isTextSelection() {
    InterfacePtr<ITextTarget> textTarget(this, IID_ITEXTTARGET);
    // No assertion, because a missing text target is a valid answer to this question. The
    // temporary InterfacePtr releases the queried model again.
    return textTarget && InterfacePtr<ITextModel>(textTarget->QueryTextModel());
}

void inVORNUISuiteTextCSB::setSelectedText(int32_t start, int32_t end) {
    InterfacePtr<ITextTarget> textTarget(this, IID_ITEXTTARGET);
    if (!DTP_ASSERT(textTarget)) return;
    InterfacePtr<ITextModel> textModel(textTarget->QueryTextModel());
    // The model is queried only to prove that there is a story; the new range is set within the
    // story already selected.
    if (DTP_ASSERT(textModel)) textTarget->SetRange(textTarget->GetStory(), start, end);
}

bool inVORNUISuiteTextCSB::isZorvaTable() {
    // The table whose cell holds the text range, which the active selection knows.
    Utils<ISelectionUtils> selectionUtils;
    // The manager comes from a Get call, which by the SDK's convention adds no reference, so it is
    // not wrapped in an InterfacePtr.
    ISelectionManager* selection = selectionUtils ? selectionUtils->GetActiveSelection() : nullptr;
    return selection && selection->GetTable().GetUID() != kInvalidUID && isServerTable(selection->GetTable());
}

CREATE_PMINTERFACE(inVORNUISuiteTextCSB, kinVORNUISuiteTextCSBImpl);
using inVORNUISuiteTextExt = SelectionExt<inVORNUISuiteTextCSB>;
CREATE_PMINTERFACE(inVORNUISuiteTextExt, kinVORNUISuiteTextExtImpl);

// The layout selection suite: its template target (text frames stand for their story's frames),
// the item tests, the edit test, and page-item data with the fill tint.
#include "inVORNUISuiteLayoutCSB.h"

#include "CmdUtils.h"
#include "HostSession.h"
#include "ICommand.h"
#include "IFrameList.h"
#include "IHierarchy.h"
#include "IItemLockData.h"
#include "IMultiColumnTextFrame.h"
#include "IPageItemUtils.h"
#include "ISelectionTargets.h"
#include "ISwatchUtils.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "SelectionExt.h"
#include "TextIDs.h"
#include "dtpLog.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNUISelectionID.h"

#include <set>
#include <vector>

namespace {

// The text frame (multi-column item) that is the item's first child; null when it has none.
IMultiColumnTextFrame* queryFirstTextFrame(const UIDRef& item) {
    // The result is null both for an item without a hierarchy, which is asserted, and for one
    // without children, which is an ordinary case and stays silent.
    InterfacePtr<IHierarchy> itemHier(item, IID_IHIERARCHY);
    if (!DTP_ASSERT(itemHier) || itemHier->GetChildCount() == 0) return nullptr;
    // forget() gives the reference to the caller, so each caller must put the raw pointer into an
    // InterfacePtr at once or the interface leaks.
    return InterfacePtr<IMultiColumnTextFrame>(item.GetDataBase(), itemHier->GetChildUID(0),
                                               IID_IMULTICOLUMNTEXTFRAME)
        .forget();
}

bool isLayoutTextFrame(IPageItemUtils* types, const UIDRef& item) {
    // The page type alone is not enough: the first child must be a multi-column item too, because
    // getTemplateTarget() reaches the story through that child. An item that fails this is logged
    // and from then on handled like any other page item.
    if (types->GetPageType(item) != IPageItemUtils::kTextFrame) return false;
    InterfacePtr<IMultiColumnTextFrame> frame(queryFirstTextFrame(item));
    if (!frame) DTP_LOG(dtpLog::kWarning, "IsTextFrame, but doesn't have the correct child type\n");
    return static_cast<bool>(frame);
}

bool isLayoutGraphicFrame(IPageItemUtils* types, const UIDRef& item) {
    // Graphic frame data is necessary but not sufficient. Text frames, buttons and multi-state
    // objects are ruled out even when they carry it, so that an item does not pass here and as a
    // text frame at once.
    InterfacePtr<IPMUnknown> graphicFrameData(item, IID_IGRAPHICFRAMEDATA);
    const IPageItemUtils::PageType type = types->GetPageType(item);
    return graphicFrameData && !isLayoutTextFrame(types, item) && type != IPageItemUtils::kButton &&
           type != IPageItemUtils::kMultiState;
}

IPageItemUtils::PageType parentType(IPageItemUtils* types, const UIDRef& item) {
    InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
    // An item without a hierarchy gets kOther as its parent type. A group in that state therefore
    // counts as a plain group and not as a state of a multi-state object.
    return hierarchy ? types->GetPageType(UIDRef(item.GetDataBase(), hierarchy->GetParentUID())) : IPageItemUtils::kOther;
}

bool isLayoutGroup(IPageItemUtils* types, const UIDRef& item) {
    // The parent decides: a group directly under a multi-state object is one of its states and is
    // left to isLayoutActiveItem().
    return types->GetPageType(item) == IPageItemUtils::kGroup &&
           parentType(types, item) != IPageItemUtils::kMultiState;
}

// A button, or a state of a multi-state object.
bool isLayoutActiveItem(IPageItemUtils* types, const UIDRef& item) {
    return types->IsAppearanceItem(item) || (types->GetPageType(item) == IPageItemUtils::kGroup &&
                                             parentType(types, item) == IPageItemUtils::kMultiState);
}

}  // namespace

// Builds the list in the order of selection, without duplicates. With a story running through
// frames A, B and C, selecting B and a picture P gives A, B, C, P; selecting A and C gives A, B, C
// once.
UIDList inVORNUISuiteLayoutCSB::getTemplateTarget() {
    InterfacePtr<ILayoutTarget> layoutTarget(this, IID_ILAYOUTTARGET);
    Utils<IPageItemUtils> pageItemTypeUtils;
    if (!DTP_ASSERT(layoutTarget) || !DTP_ASSERT(pageItemTypeUtils)) return UIDList();
    const UIDList selected = layoutTarget->GetUIDList(ILayoutTarget::kStripStandOffs);
    IDataBase* db = selected.GetDataBase();
    UIDList target(db);
    // Two selected frames of one story each bring in the whole story, so the UIDs already added
    // are remembered here. The list itself keeps the order, which the set would lose.
    std::set<UID> added;
    auto add = [&](UID item) {
        if (added.insert(item).second) target.Append(item);
    };
    for (int32_t i = 0; i < selected.Length(); ++i) {
        const UIDRef item = selected.GetRef(i);
        // Anything that is not a text frame stands for itself.
        if (!isLayoutTextFrame(pageItemTypeUtils.get(), item)) {
            add(item.GetUID());
            continue;
        }
        // The story's frames, each through the page item that holds it.
        InterfacePtr<IMultiColumnTextFrame> textFrame(queryFirstTextFrame(item));
        // A failed step gives up the whole list, including items already added. Callers thus see
        // an empty target and never a story with some of its frames left out.
        if (!DTP_ASSERT(textFrame)) return UIDList();
        InterfacePtr<ITextModel> model(textFrame->QueryTextModel());
        if (!DTP_ASSERT(model)) return UIDList();
        InterfacePtr<IFrameList> frameList(model, IID_IFRAMELIST);
        if (!DTP_ASSERT(frameList)) return UIDList();
        for (int32_t f = 0; f < frameList->GetFrameCount(); ++f) {
            InterfacePtr<IHierarchy> textHier(db, frameList->GetNthFrameUID(f), IID_IHIERARCHY);
            if (!DTP_ASSERT(textHier)) return UIDList();
            // The frame list names the multi-column items inside the frames; the parent is the
            // page item that can be selected and carries the data.
            add(textHier->GetParentUID());
        }
    }
    return target;
}

template <class Test>
bool inVORNUISuiteLayoutCSB::everyTargetItem(Test test) {
    // The test runs over the expanded target, not the raw selection, so a frame elsewhere in the
    // story can turn the answer to false.
    const UIDList target = getTemplateTarget();
    Utils<IPageItemUtils> pageItemTypeUtils;
    // Without this check the loop over an empty target would end in true, and an empty selection
    // would pass every test.
    if (target.IsEmpty() || !DTP_ASSERT(pageItemTypeUtils)) return false;
    // The first failing item decides. A text frame selected with a picture frame fails both the
    // text and the graphic test, so neither kind of data can be applied.
    for (int32_t i = 0; i < target.Length(); ++i)
        if (!test(pageItemTypeUtils.get(), target.GetRef(i))) return false;
    return true;
}

bool inVORNUISuiteLayoutCSB::canApplyinVORNTemplateTextFrameData() { return everyTargetItem(isLayoutTextFrame); }

bool inVORNUISuiteLayoutCSB::canApplyinVORNTemplateGraphicFrameData() {
    return everyTargetItem(isLayoutGraphicFrame);
}

bool inVORNUISuiteLayoutCSB::canApplyinVORNTemplateGroupFrameData() { return everyTargetItem(isLayoutGroup); }

bool inVORNUISuiteLayoutCSB::canApplyinVORNTemplateActiveItemData() { return everyTargetItem(isLayoutActiveItem); }

bool inVORNUISuiteLayoutCSB::canEditSelection() {
    // The type utilities are not needed for a lock, but everyTargetItem() hands them to each test,
    // so the parameter stays unnamed.
    return everyTargetItem([](IPageItemUtils*, const UIDRef& item) { return getCanEdit(item); });
}

bool inVORNUISuiteLayoutCSB::getCanEdit(const UIDRef& item) {
    IDataBase* db = item.GetDataBase();
    InterfacePtr<IItemLockData> lock(item, IID_IITEMLOCKDATA);
    // A lock on the item itself settles the matter, and the children are not looked at.
    if (lock) return !lock->GetInsertLock();
    // Down the hierarchy with a list of its own, not the call stack: groups may nest deeply.
    std::vector<UID> pending{item.GetUID()};
    // Tells "all locks found are open" from "no lock found at all". An item without a lock and
    // without children ends with false.
    bool anyLock = false;
    while (!pending.empty()) {
        const UID current = pending.back();
        pending.pop_back();
        InterfacePtr<IHierarchy> hier(db, current, IID_IHIERARCHY);
        if (!DTP_ASSERT(hier)) return false;
        for (int32_t c = 0; c < hier->GetChildCount(); ++c) {
            const UID child = hier->GetChildUID(c);
            InterfacePtr<IItemLockData> childLock(db, child, IID_IITEMLOCKDATA);
            if (!childLock) {
                // Only children without a lock are searched further. A child that has one answers
                // for everything below it.
                pending.push_back(child);
                continue;
            }
            // One closed lock is enough, however many open ones came before: a group holding an
            // open frame and a nested group with a locked frame is not editable.
            if (childLock->GetInsertLock()) return false;
            anyLock = true;
        }
    }
    return anyLock;
}

std::optional<double> inVORNUISuiteLayoutCSB::tintForSR(int32_t sr) {
    // No value is not the same as 0 percent: nullopt makes applyinVORNPageItemData() leave the
    // fill alone, while a number, even 0, would be sent as a tint command.
    switch (sr) {
    case 1:
    case 3: return 100.0;
    case 2:
    case 4: return 50.0;
    default: return std::nullopt;
    }
}

ErrorCode inVORNUISuiteLayoutCSB::applyinVORNPageItemData(const dtpVORNPageItemDataHolder& data) {
    // The record is written first, and the tint follows only if that succeeded, so the fill does
    // not show a state that was not stored.
    const ErrorCode result = inVORNUISuiteCSB::applyinVORNPageItemData(data);
    const std::optional<double> tint = tintForSR(data.sr);
    if (result != kSuccess || !tint) return result;
    // The target is worked out again here because the base method does not hand back the one it
    // used.
    const UIDList target = getTemplateTarget();
    if (target.IsEmpty()) return kSuccess;
    Utils<ISwatchUtils> swatchUtils;
    // Without the swatch utilities the command is null, and the assertion below covers both cases.
    // A kFailure from here on concerns the tint alone; the record has been applied by then.
    InterfacePtr<ICommand> cmd(swatchUtils ? swatchUtils->CreateFillTintCommand(target, *tint) : nullptr);
    if (!DTP_ASSERT(cmd)) return kFailure;
    return CmdUtils::ProcessCommand(cmd.get());
}

void inVORNUISuiteLayoutCSB::getSelectionTarget(bool, UIDRef& item, int32_t&, int32_t&) {
    const UIDList target = getTemplateTarget();
    // Only the item is set, to the first of the expanded target; for a text frame that is the
    // story's first frame, perhaps not the selected one. The range stays as the caller passed it.
    if (!target.IsEmpty()) item = target.GetRef(0);
}

CREATE_PMINTERFACE(inVORNUISuiteLayoutCSB, kinVORNUISuiteLayoutCSBImpl);
using inVORNUISuiteLayoutExt = SelectionExt<inVORNUISuiteLayoutCSB>;
// The suite and its SelectionExt wrapper are registered under separate implementation IDs.
CREATE_PMINTERFACE(inVORNUISuiteLayoutExt, kinVORNUISuiteLayoutExtImpl);

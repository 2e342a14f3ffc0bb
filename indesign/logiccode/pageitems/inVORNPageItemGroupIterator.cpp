// The walk over the members of a group, multi-state object or button.
#include "inVORNPageItemGroupIterator.h"

#include "IFrameList.h"
#include "IHierarchy.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemTableIterator.h"
#include "inVORNPageItemTextHelper.h"
#include "inVORNPageItemWalk.h"

#include <algorithm>
#include <set>

// Lists a group's direct members once each. If children 7 and 9 are frames of one thread that runs
// 9, then 7, child 7 brings in both in thread order and child 9 is then skipped as already listed.
inVORNPageItemGroupIterator::Level inVORNPageItemGroupIterator::makeLevel(const UIDRef& group) const {
    Level level;
    IDataBase* db = group.GetDataBase();
    InterfacePtr<IHierarchy> groupHier(group, IID_IHIERARCHY);
    if (!DTP_ASSERT(groupHier)) return level;
    std::vector<UID> children;
    for (int32_t i = 0; i < groupHier->GetChildCount(); ++i) children.push_back(groupHier->GetChildUID(i));
    std::sort(children.begin(), children.end());
    std::set<UID> listed;
    for (UID child : children) {
        UIDRef ref(db, child);
        // A group that named itself as a child would otherwise be descended into without end.
        if (child == group.GetUID() || listed.count(child)) continue;
        if (!inVORNPageItemHelper(ref).isTextItem()) {
            listed.insert(child);
            level.members.push_back({ref, false});
            continue;
        }
        // The frames of the thread that lie in this group, in thread order.
        InterfacePtr<ITextModel> model(inVORNPageItemTextHelper(ref).queryTextModel());
        InterfacePtr<IFrameList> frameList(model, IID_IFRAMELIST);
        std::vector<UIDRef> frames;
        for (int32_t i = 0; frameList && i < frameList->GetFrameCount(); ++i) {
            // The frame list's entries are resolved to the frames that enclose them. Two entries
            // may give the same frame, which the insert into the listed set below catches.
            UIDRef frame = inVORNLogicUtils::getEnclosingFrame(UIDRef(db, frameList->GetNthFrameUID(i)));
            InterfacePtr<IHierarchy> frameHier(frame, IID_IHIERARCHY);
            if (frameHier && frameHier->GetParentUID() == group.GetUID()) frames.push_back(frame);
        }
        // A text item for which no frame was found in this group still counts as a member.
        if (frames.empty()) frames.push_back(ref);
        for (const UIDRef& frame : frames) {
            if (!listed.insert(frame.GetUID()).second) continue;
            level.members.push_back({frame, false});
            if (!fOptions[dtpPageItemIteratorOptions::kTables]) continue;
            inVORNPageItemTableIterator anchored(fOptions);
            anchored.setStory(frame);
            while (anchored.hasNext()) level.members.push_back({anchored.getCurrentRef(), true});
        }
    }
    return level;
}

void inVORNPageItemGroupIterator::reset(const UIDRef& group) {
    fStack.clear();
    fCurrent = UIDRef();
    if (group != UIDRef()) fStack.push_back(makeLevel(group));
}

// A group is returned before its members, because its level is pushed first and read on the next
// call.
bool inVORNPageItemGroupIterator::hasNext() {
    for (;;) {
        while (!fStack.empty() && fStack.back().next >= fStack.back().members.size()) fStack.pop_back();
        if (fStack.empty()) {
            fCurrent = UIDRef();
            return false;
        }
        // Copied, not referenced: pushing a level below may move the stack's storage. The index
        // advances first, so the walk later resumes at the next sibling.
        const Member member = fStack.back().members[fStack.back().next++];
        fCurrent = member.item;
        inVORNPageItemHelper helper(fCurrent);
        // Descent does not depend on the filter, so members of a group that the options reject are
        // still visited. Inline items are neither descended into nor filtered again.
        if (!member.inline_ && fOptions[dtpPageItemIteratorOptions::kDescendIntoGroups] &&
            (helper.isGroupItem(false) || helper.isMultiStateObject() || helper.isButton()))
            fStack.push_back(makeLevel(fCurrent));
        if (member.inline_ || inVORNPageItemWalk::matches(fOptions, fCurrent, true)) return true;
    }
}

std::unique_ptr<dtpPageItem> inVORNPageItemGroupIterator::getCurrentItem() {
    return inVORNLogicUtils::createPageItem(fCurrent);
}

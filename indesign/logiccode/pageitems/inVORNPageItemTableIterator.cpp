// The walk over the items anchored in a text frame's part of its story.
#include "inVORNPageItemTableIterator.h"

#include "IHierarchy.h"
#include "ITextModel.h"
#include "TableIDs.h"
#include "Tables.h"
#include "IXMLElement.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "XMLStructure.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemTextHelper.h"

#include <algorithm>

namespace {

// The reference tags of the system begin so.
const std::u16string kReferencePrefix = u"VORN";

// The position lies inside the range of a reference element of the story (its markers included).
bool insideReference(IDataBase* db, UID story, int32_t position) {
    for (UID element = XMLStructure::ElementAt(db, story, position); element != kInvalidUID;) {
        if (XMLStructure::TagName(db, element).compare(0, kReferencePrefix.size(), kReferencePrefix) == 0) return true;
        InterfacePtr<IXMLElement> elem(db, element, IID_IXMLELEMENT);
        element = elem ? elem->GetParentUID() : kInvalidUID;
    }
    return false;
}

}  // namespace

void inVORNPageItemTableIterator::setStory(const UIDRef& frameItem) {
    fEntries.clear();
    fIndex = 0;
    fBeforeFirst = true;
    if (frameItem == UIDRef()) return;
    inVORNPageItemTextHelper textHelper(frameItem);
    InterfacePtr<ITextModel> model(textHelper.queryTextModel());
    // Tables and inline items stand at anchors: a story without any lists nothing wherever the
    // frame's range lies, which would take a layout of the story to find.
    if (model && model->GetContent().Anchors().empty()) return;
    int32_t start = 0, end = 0, last = 0, shownEnd = 0;
    textHelper.getTextRange(start, end, last, nullptr, &shownEnd);
    const dtpPageItemIteratorOptions& options = fOptions;
    if (model && options[dtpPageItemIteratorOptions::kTables]) addTables(frameItem.GetDataBase(), GetUID(model.get()),
                                                                       textHelper.getFrameUIDRef().GetUID(), start, end);
    if (!model || start >= end || !(options[dtpPageItemIteratorOptions::kTextFrames] ||
                                     options[dtpPageItemIteratorOptions::kGraphicFrames]))
        return;
    InterfacePtr<IinVORNPageItemData> itemData(frameItem, IID_IINVORNPAGEITEMDATA);
    const bool allInline = options[dtpPageItemIteratorOptions::kAllInlineItems];
    if (!allInline && itemData && !itemData->get()->cellRefs.empty()) return;
    IDataBase* db = frameItem.GetDataBase();
    const UID story = GetUID(model.get());
    const UID textFrame = textHelper.getFrameUIDRef().GetUID();
    // The last frame's range runs on into the overset text, whose inline items no page shows.
    for (const TextOwner& anchor : model->GetContent().Anchors()) {
        if (anchor.position < start || anchor.position >= std::min(end, shownEnd)) continue;
        if (!allInline && insideReference(db, story, anchor.position)) continue;
        if (db->GetClass(anchor.uid) == kTableModelBoss) continue;  // listed by addTables, no inline item
        InterfacePtr<IHierarchy> hier(db, anchor.uid, IID_IHIERARCHY);
        if (!DTP_ASSERT(hier)) return;
        for (int32_t i = 0; i < hier->GetChildCount(); ++i) {
            UID child = hier->GetChildUID(i);
            if (child != textFrame && child != frameItem.GetUID()) fEntries.push_back({UIDRef(db, child), anchor.position});
        }
    }
}

void inVORNPageItemTableIterator::addTables(IDataBase* db, UID story, UID textFrame, int32_t start, int32_t end) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    for (const TextOwner& anchor : model->GetContent().Anchors()) {
        if (db->GetClass(anchor.uid) != kTableModelBoss) continue;
        // Once as its model where its first part stands; else once for a part in this frame.
        // The stand-in's table parts are no objects of their own: a part's entry is the model too.
        bool listed = false;
        if (fOptions[dtpPageItemIteratorOptions::kTableOnce]) {
            listed = anchor.position >= start && anchor.position < end;
        } else {
            for (const TablePart& part : Tables::Composition(db, anchor.uid).parts) listed = listed || part.frame == textFrame;
        }
        if (listed) fEntries.push_back({UIDRef(db, anchor.uid), anchor.position});
    }
}

bool inVORNPageItemTableIterator::hasNext() {
    if (fBeforeFirst) {
        fBeforeFirst = false;
        fIndex = 0;
    } else if (fIndex < fEntries.size()) {
        ++fIndex;
    }
    for (; fIndex < fEntries.size(); ++fIndex) {
        IDataBase* db = fEntries[fIndex].item.GetDataBase();
        if (db && db->IsValidUID(fEntries[fIndex].item.GetUID())) return true;
    }
    return false;
}

UIDRef inVORNPageItemTableIterator::getCurrentRef() const {
    return !fBeforeFirst && fIndex < fEntries.size() ? fEntries[fIndex].item : UIDRef();
}

int32_t inVORNPageItemTableIterator::getAnchorIndex() {
    return !fBeforeFirst && fIndex < fEntries.size() ? fEntries[fIndex].anchor : -1;
}

std::unique_ptr<dtpPageItem> inVORNPageItemTableIterator::getCurrentItem() {
    return inVORNLogicUtils::createPageItem(getCurrentRef());
}

// Stories of a document and the objects their text owns.
#include "StoryObjects.h"

#include "DocumentModel.h"
#include "Hyperlinks.h"
#include "IDataBase.h"
#include "IAnchoredObjectData.h"
#include "IFrameList.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IStoryList.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "TextStyles.h"
#include "TableIDs.h"
#include "Tables.h"
#include "XMLStructure.h"

#include <map>

namespace StoryObjects {

UID NewStory(IDataBase* db) {
    InterfacePtr<IStoryList> stories(db, db ? db->GetRootUID() : kInvalidUID, IID_ISTORYLIST);
    if (!stories) return kInvalidUID;
    UID story = db->NewUID(kTextStoryBoss);
    stories->AddStory(story);
    return story;
}

bool DeleteStory(IDataBase* db, UID story) {
    InterfacePtr<IStoryList> stories(db, db ? db->GetRootUID() : kInvalidUID, IID_ISTORYLIST);
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    InterfacePtr<IFrameList> frames(db, story, IID_IFRAMELIST);
    if (!stories || !model || !frames || frames->GetFrameCount() > 0) return false;
    std::vector<UID> elements, items;
    for (const TextOwner& marker : model->GetContent().Markers())
        if (model->GetContent().MarkersOf(marker.uid).first == marker.position) elements.push_back(marker.uid);
    for (const TextOwner& anchor : model->GetContent().Anchors()) items.push_back(anchor.uid);
    // The story's own element goes with it (last: its range children went first); left behind, it
    // would name a deleted object and the saved file would not open.
    if (const UID own = XMLStructure::ElementOf(db, story); own != kInvalidUID) elements.push_back(own);
    Forget(db, elements, items);
    stories->RemoveStory(story);
    return db->DeleteUID(story);
}

void Forget(IDataBase* db, const std::vector<UID>& elements, const std::vector<UID>& items) {
    XMLStructure::Forget(db, elements);
    for (UID item : items) {
        if (db->GetClass(item) == kTableModelBoss)
            Tables::Forget(db, item);
        else
            DocumentModel::DeletePageItem(db, item);
    }
}

namespace {

// What arrives of a fragment whose document has closed: its elements, inline items, styles and
// links went with it, so only the characters (with their overrides) remain, without the marker and
// anchor characters that nothing would own.
StoryFragment charactersOnly(const StoryFragment& fragment) {
    std::vector<bool> owned(fragment.text.size(), false);
    for (const std::vector<TextOwner>* owners : {&fragment.markers, &fragment.anchors})
        for (const TextOwner& owner : *owners) owned[static_cast<size_t>(owner.position)] = true;
    StoryFragment plain;
    for (size_t i = 0; i < fragment.text.size(); ++i) {
        if (owned[i]) continue;
        plain.text += fragment.text[i];
        CharAttributes chars = fragment.chars[i];
        chars.style = chars.hyperlink = kInvalidUID;
        plain.chars.push_back(chars);
        ParaAttributes para = fragment.paras[i];
        para.style = kInvalidUID;
        plain.paras.push_back(para);
    }
    return plain;
}

}  // namespace

StoryFragment CopyOwners(IDataBase* db, UID story, int32_t position, const StoryFragment& fragment) {
    StoryFragment copy = fragment;
    IDataBase* from = fragment.source ? IDataBase::FromSerial(fragment.source) : db;
    if (!from) return charactersOnly(fragment);
    XMLStructure::CopyElements(db, story, position, copy);
    copy.anchors.clear();
    for (const TextOwner& anchor : fragment.anchors) {
        UID item = CopyInlineItem(from, anchor.uid, db, story);
        if (item != kInvalidUID) copy.anchors.push_back({anchor.position, item});
    }
    if (from != db) AdoptAttributes(from, db, copy);
    copy.source = 0;
    return copy;
}

namespace {

// The style of the same kind and name in db, created when it has none.
UID styleNamed(IDataBase* from, IDataBase* db, IStyleInfo::Kind kind, UID style) {
    if (style == kInvalidUID) return kInvalidUID;
    const std::u16string name = TextStyles::StyleName(from, style);
    const UID found = TextStyles::FindStyle(db, kind, name);
    return found != kInvalidUID ? found : TextStyles::CreateStyle(db, kind, name, kInvalidUID, {});
}

// A copy of a hyperlink source in db, leading to db's destination of the same name (a copy of
// the destination when db has none).
UID copiedSource(IDataBase* from, IDataBase* db, UID source) {
    if (source == kInvalidUID) return kInvalidUID;
    HyperlinkData data = Hyperlinks::Get(from, source);
    if (data.destination != kInvalidUID) {
        HyperlinkData destination = Hyperlinks::Get(from, data.destination);
        data.destination = Hyperlinks::FindDestination(db, destination.name);
        if (data.destination == kInvalidUID) data.destination = Hyperlinks::NewDestination(db, destination);
    }
    return Hyperlinks::NewSource(db, data);
}

}  // namespace

void AdoptAttributes(IDataBase* from, IDataBase* db, StoryFragment& fragment) {
    std::map<UID, UID> paraStyles, charStyles, sources;
    const auto mapped = [&](std::map<UID, UID>& copies, UID uid, auto copy) {
        auto found = copies.find(uid);
        return found != copies.end() ? found->second : (copies[uid] = copy(uid));
    };
    for (ParaAttributes& para : fragment.paras)
        para.style = mapped(paraStyles, para.style,
                            [&](UID uid) { return styleNamed(from, db, IStyleInfo::kParagraph, uid); });
    for (CharAttributes& chars : fragment.chars) {
        chars.style = mapped(charStyles, chars.style,
                             [&](UID uid) { return styleNamed(from, db, IStyleInfo::kCharacter, uid); });
        chars.hyperlink = mapped(sources, chars.hyperlink, [&](UID uid) { return copiedSource(from, db, uid); });
    }
}

}  // namespace StoryObjects

namespace StoryObjects {

UID InsertInlineItem(IDataBase* db, UID story, int32_t position, const PMRect& bounds) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    if (!model || position < 0 || position >= model->TotalLength()) return kInvalidUID;
    UID item = db->NewUID(kInlineItemBoss);
    InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY)->SetBounds(bounds);
    InterfacePtr<IAnchoredObjectData>(db, item, IID_IANCHOREDOBJECTDATA)->SetStoryUID(story);
    model->InsertAnchor(position, item);
    return item;
}

UID CopyInlineItem(IDataBase* from, UID item, IDataBase* db, UID story) {
    InterfacePtr<IGeometry> geometry(from, item, IID_IGEOMETRY);
    if (!geometry || from->GetClass(item) != kInlineItemBoss) return kInvalidUID;
    UID copy = db->NewUID(kInlineItemBoss);
    InterfacePtr<IGeometry>(db, copy, IID_IGEOMETRY)->SetBounds(geometry->GetBounds());
    InterfacePtr<IAnchoredObjectData>(db, copy, IID_IANCHOREDOBJECTDATA)->SetStoryUID(story);
    return copy;
}

}  // namespace StoryObjects

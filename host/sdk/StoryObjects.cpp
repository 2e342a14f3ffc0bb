// Stories of a document and the objects their text owns.
#include "StoryObjects.h"

#include "DocumentModel.h"
#include "IDataBase.h"
#include "IAnchoredObjectData.h"
#include "IFrameList.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IStoryList.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "TableIDs.h"
#include "Tables.h"
#include "XMLStructure.h"

namespace StoryObjects {

// A story is listed on the root object of its database and owns objects through its text: XML
// elements by their markers, tables and inline items by their anchors. Creating and deleting
// therefore keep three things in step: the list, the story object and what the text owns. Copying
// text gives the fragment its own elements and items, since the originals still belong to the old
// text.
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
    // The UIDs are collected first, because forgetting an owner may change the lists being walked.
    std::vector<UID> elements, items;
    // An element marked at 3 and 8 is met twice; only the marker at 3 matches first, so its UID is
    // listed once.
    for (const TextOwner& marker : model->GetContent().Markers())
        if (model->GetContent().MarkersOf(marker.uid).first == marker.position) elements.push_back(marker.uid);
    for (const TextOwner& anchor : model->GetContent().Anchors()) items.push_back(anchor.uid);
    Forget(db, elements, items);
    stories->RemoveStory(story);
    return db->DeleteUID(story);
}

void Forget(IDataBase* db, const std::vector<UID>& elements, const std::vector<UID>& items) {
    XMLStructure::Forget(db, elements);
    for (UID item : items) {
        // A table has its own cleanup, which also deletes its XML element.
        if (db->GetClass(item) == kTableModelBoss)
            Tables::Forget(db, item);
        else
            DocumentModel::DeletePageItem(db, item);
    }
}

StoryFragment CopyOwners(IDataBase* db, UID story, int32_t position, const StoryFragment& fragment) {
    StoryFragment copy = fragment;
    XMLStructure::CopyElements(db, story, position, copy);
    // The copied anchors still name the original items; each is replaced by one for a new item, or
    // left out if the item cannot be copied.
    copy.anchors.clear();
    for (const TextOwner& anchor : fragment.anchors) {
        UID item = CopyInlineItem(db, anchor.uid, story);
        if (item != kInvalidUID) copy.anchors.push_back({anchor.position, item});
    }
    return copy;
}

}  // namespace StoryObjects

namespace StoryObjects {

UID InsertInlineItem(IDataBase* db, UID story, int32_t position, const PMRect& bounds) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    // The last character stays last: in a text of length 5, position 4 is the highest allowed.
    if (!model || position < 0 || position >= model->TotalLength()) return kInvalidUID;
    UID item = db->NewUID(kInlineItemBoss);
    InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY)->SetBounds(bounds);
    InterfacePtr<IAnchoredObjectData>(db, item, IID_IANCHOREDOBJECTDATA)->SetStoryUID(story);
    // The anchor comes last, so that code reacting to the text change finds a complete item.
    model->InsertAnchor(position, item);
    return item;
}

UID CopyInlineItem(IDataBase* db, UID item, UID story) {
    InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
    // Having bounds is not enough: other kinds of object are refused.
    if (!geometry || db->GetClass(item) != kInlineItemBoss) return kInvalidUID;
    UID copy = db->NewUID(kInlineItemBoss);
    InterfacePtr<IGeometry>(db, copy, IID_IGEOMETRY)->SetBounds(geometry->GetBounds());
    InterfacePtr<IAnchoredObjectData>(db, copy, IID_IANCHOREDOBJECTDATA)->SetStoryUID(story);
    return copy;
}

}  // namespace StoryObjects

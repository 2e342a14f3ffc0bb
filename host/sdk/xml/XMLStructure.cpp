// The XML structure of a document: tags, elements and their markers in stories.
#include "XMLStructure.h"

#include "IDataBase.h"
#include "IDocument.h"
#include "ITextModel.h"
#include "IXMLStructure.h"
#include "InterfacePtr.h"
#include "StoryObjects.h"
#include "XMLContentIndex.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace XMLStructure {
namespace {

// Keeps a document's tree of XML elements in step with the markers that text ranges have in
// stories. Each element records its tag, parent, children and content; for a range the content is
// the story, whose markers carry the element's UID, so a position is found by asking the element
// for its story and the story for its markers. New elements pass through NewElement and attach,
// which link parent and child on both sides. MarkRange and CopyElements add the range content on
// top, while erase takes the objects down and leaves the first element's markers to its caller.
// SetUp must have run before the root can serve as default parent.
InterfacePtr<IXMLStructure> structure(IDataBase* db) {
    return InterfacePtr<IXMLStructure>(db, db ? db->GetRootUID() : kInvalidUID, IID_IXMLSTRUCTURE);
}

InterfacePtr<IXMLElement> element(IDataBase* db, UID uid) { return InterfacePtr<IXMLElement>(db, uid, IID_IXMLELEMENT); }

void attach(IDataBase* db, UID child, UID parent, int32_t index) {
    InterfacePtr<IXMLElement> c = element(db, child), p = element(db, parent);
    if (!c || !p) return;
    // Leaving the old parent first keeps the child out of two lists. The index therefore counts
    // without the child: moving A to 2 in A, B, C gives B, C, A.
    if (InterfacePtr<IXMLElement> old = element(db, c->GetParentUID())) old->RemoveChild(child);
    c->SetParentUID(parent);
    p->InsertChild(child, index);
}

bool isAncestor(IDataBase* db, UID ancestor, UID uid) {
    // The walk starts at the element itself, so an element counts as its own ancestor.
    for (InterfacePtr<IXMLElement> e = element(db, uid); e; e = element(db, e->GetParentUID()))
        if (GetUID(e.get()) == ancestor) return true;
    return false;
}

// Deletes the element object and those below it (their markers are the caller's).
void erase(IDataBase* db, UID uid) {
    InterfacePtr<IXMLElement> e = element(db, uid);
    if (!e) return;
    while (e->GetChildCount() > 0) {
        UID child = e->GetNthChildUID(e->GetChildCount() - 1);
        // Has to come before the child is erased, because the element is what tells which story
        // holds its markers.
        if (MarkerPositions(db, child).first >= 0) {
            InterfacePtr<ITextModel> model(db, element(db, child)->GetContentUID(), IID_ITEXTMODEL);
            model->Unmark(child);
        }
        // Shortens the list before the recursion, so the loop ends even when the child's object is
        // already gone and erase returns at once.
        e->RemoveChild(child);
        erase(db, child);
    }
    if (InterfacePtr<IXMLElement> parent = element(db, e->GetParentUID())) parent->RemoveChild(uid);
    // Lets go of the interface before its object is deleted.
    e.reset();
    db->DeleteUID(uid);
}

}  // namespace

void SetUp(IDataBase* db) {
    InterfacePtr<IXMLStructure> s = structure(db);
    // An existing root makes a repeated call do nothing.
    if (!s || s->GetRootElementUID() != kInvalidUID) return;
    UID root = db->NewUID(kXMLElementBoss);
    element(db, root)->SetTagUID(AcquireTag(db, kRootTag));
    s->SetUp(root, StoryObjects::NewStory(db));
}

UID GetRoot(IDataBase* db) {
    InterfacePtr<IXMLStructure> s = structure(db);
    return s ? s->GetRootElementUID() : kInvalidUID;
}

UID GetBackingStore(IDataBase* db) {
    InterfacePtr<IXMLStructure> s = structure(db);
    return s ? s->GetBackingStoreUID() : kInvalidUID;
}

UID AcquireTag(IDataBase* db, const std::u16string& name) {
    InterfacePtr<IXMLStructure> s = structure(db);
    if (!s || name.empty()) return kInvalidUID;
    for (UID tag : s->GetTags()) {
        InterfacePtr<IXMLTag> t(db, tag, IID_IXMLTAG);
        if (t && t->GetName() == name) return tag;
    }
    UID tag = db->NewUID(kXMLTagBoss);
    InterfacePtr<IXMLTag>(db, tag, IID_IXMLTAG)->SetName(name);
    s->AddTag(tag);
    return tag;
}

std::u16string TagName(IDataBase* db, UID uid) {
    InterfacePtr<IXMLElement> e = element(db, uid);
    InterfacePtr<IXMLTag> tag(db, e ? e->GetTagUID() : kInvalidUID, IID_IXMLTAG);
    return tag ? tag->GetName() : std::u16string();
}

UID NewElement(IDataBase* db, const std::u16string& tag, UID parent, int32_t index) {
    if (parent == kInvalidUID) parent = GetRoot(db);
    UID tagUID = AcquireTag(db, tag);
    // Checked before the element object is made, so a refusal leaves no element without a parent.
    if (!element(db, parent) || tagUID == kInvalidUID) return kInvalidUID;
    UID uid = db->NewUID(kXMLElementBoss);
    element(db, uid)->SetTagUID(tagUID);
    attach(db, uid, parent, index);
    return uid;
}

UID MarkRange(IDataBase* db, UID story, int32_t start, int32_t end, const std::u16string& tag) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    if (!model || !model->GetContent().CanMark(start, end) || tag.empty()) return kInvalidUID;
    // The parent holds the whole range: the innermost element around both ends.
    UID parent = ElementAt(db, story, start);
    while (parent != kInvalidUID && MarkerPositions(db, parent).second < end) parent = element(db, parent)->GetParentUID();
    // Elements without markers report -1 and are climbed past, so a search that finds no enclosing
    // range ends with no parent, even below a story's element; that element is looked up here
    // instead.
    if (parent == kInvalidUID || parent == GetRoot(db)) parent = ElementOf(db, story);
    if (parent == kInvalidUID) parent = GetRoot(db);
    UID uid = NewElement(db, tag, parent);
    if (uid == kInvalidUID) return kInvalidUID;
    model->Mark(start, end, uid);
    element(db, uid)->SetContent(IXMLElement::kTextRange, story);
    // The parent's elements inside the new range move into it, in story order; the new element
    // goes before the parent's first element that follows it in the story (it was appended).
    const StoryText& text = model->GetContent();
    auto [s, e] = text.MarkersOf(uid);
    // Only direct children of the old parent move; an element nested in one of them travels with
    // it. Starting at s + 1 leaves out the new element's own marker.
    for (UID inner : text.ElementsStartingIn(s + 1, e))
        if (element(db, inner)->GetParentUID() == parent) attach(db, inner, uid, -1);
    const std::vector<TextOwner>& markers = text.Markers();
    // Finds the first marker beyond the new end marker; the search relies on the markers being
    // sorted by position.
    auto after = std::upper_bound(markers.begin(), markers.end(), e,
                                  [](int32_t position, const TextOwner& m) { return position < m.position; });
    for (; after != markers.end(); ++after) {
        if (after->uid == parent) break;  // the parent's end: nothing of it follows
        // Skips end markers and elements nested deeper, neither of which is a sibling to insert
        // before.
        if (text.MarkersOf(after->uid).first != after->position || element(db, after->uid)->GetParentUID() != parent) continue;
        InterfacePtr<IXMLElement> p = element(db, parent);
        // Taken out before the index is counted. With children a, c and the appended new one, and
        // c next in the story, c is found at 1 and the result is a, new, c.
        p->RemoveChild(uid);
        int32_t index = 0;
        while (index < p->GetChildCount() && p->GetNthChildUID(index) != after->uid) ++index;
        p->InsertChild(uid, index);
        break;
    }
    return uid;
}

bool SetContent(IDataBase* db, UID uid, IXMLElement::ContentKind kind, UID content) {
    InterfacePtr<IXMLElement> e = element(db, uid);
    // Text ranges are refused both as old and as new kind, since they need markers, which
    // MarkRange places. Content that already has an element is refused too, so a page item or
    // story never gets a second one here.
    if (!e || kind == IXMLElement::kTextRange || e->GetContentKind() == IXMLElement::kTextRange ||
        (kind != IXMLElement::kNoContent && (!db->IsValidUID(content) || ElementOf(db, content) != kInvalidUID)))
        return false;
    e->SetContent(kind, kind == IXMLElement::kNoContent ? kInvalidUID : content);
    return true;
}

std::pair<int32_t, int32_t> MarkerPositions(IDataBase* db, UID uid) {
    InterfacePtr<IXMLElement> e = element(db, uid);
    if (!e || e->GetContentKind() != IXMLElement::kTextRange) return {-1, -1};
    InterfacePtr<ITextModel> model(db, e->GetContentUID(), IID_ITEXTMODEL);
    return model ? model->GetContent().MarkersOf(uid) : std::pair<int32_t, int32_t>{-1, -1};
}

UID ElementAt(IDataBase* db, UID story, int32_t position) {
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL);
    return model ? model->GetContent().ElementAt(position) : kInvalidUID;
}

UID ElementOf(IDataBase* db, UID content) {
    if (!db || content == kInvalidUID) return kInvalidUID;
    for (UID uid : db->GetXMLContentIndex().ElementsOf(content)) {
        // A claim of an element deleted but still held, whose UID an undo gave away again, is stale.
        if (db->GetClass(uid) != kXMLElementBoss) continue;
        InterfacePtr<IXMLElement> e = element(db, uid);
        // The index only proposes candidates; the element itself decides. Ranges are passed over
        // because their content is the story as well, and one of them would otherwise answer for
        // the whole story.
        if (e && e->GetContentUID() == content && e->GetContentKind() != IXMLElement::kTextRange) return uid;
    }
    return kInvalidUID;
}

UID CopyContentElement(IDataBase* db, UID content, UID copy) {
    const UID original = ElementOf(db, content);
    InterfacePtr<IXMLElement> source = element(db, original);
    InterfacePtr<IXMLElement> parent = element(db, source ? source->GetParentUID() : kInvalidUID);
    // Content without an element ends here too, as a missing source yields no parent.
    if (!parent || ElementOf(db, copy) != kInvalidUID) return kInvalidUID;
    int32_t index = 0;
    while (index < parent->GetChildCount() && parent->GetNthChildUID(index) != original) ++index;
    // With children a, original, b the original is at 1, so the copy goes in at 2, between
    // original and b.
    const UID uid = NewElement(db, TagName(db, original), GetUID(parent.get()), index + 1);
    if (uid == kInvalidUID) return kInvalidUID;
    InterfacePtr<IXMLElement> created = element(db, uid);
    for (const auto& [name, value] : source->GetAttributes()) created->SetAttribute(name, value);
    created->SetContent(source->GetContentKind(), copy);
    // The pasted text's outermost range copies went under the root, the story having no element yet.
    if (source->GetContentKind() == IXMLElement::kStory) {
        InterfacePtr<IXMLElement> root = element(db, GetRoot(db));
        // Collected first, because attach removes each range from the root's list and would shift
        // the indexes of the loop above.
        std::vector<UID> ranges;
        for (int32_t i = 0; root && i < root->GetChildCount(); ++i) {
            InterfacePtr<IXMLElement> child = element(db, root->GetNthChildUID(i));
            if (child && child->GetContentKind() == IXMLElement::kTextRange && child->GetContentUID() == copy)
                ranges.push_back(root->GetNthChildUID(i));
        }
        for (UID range : ranges) attach(db, range, uid, -1);
    }
    return uid;
}

bool Move(IDataBase* db, UID uid, UID parent, int32_t index) {
    // The ancestor test also catches a move of an element under itself; either case would cut a
    // loop off from the root.
    if (!element(db, uid) || !element(db, parent) || uid == GetRoot(db) || isAncestor(db, uid, parent)) return false;
    attach(db, uid, parent, index);
    return true;
}

bool Delete(IDataBase* db, UID uid) {
    if (!element(db, uid) || uid == GetRoot(db)) return false;
    // erase unmarks only the elements below the one it is given, so this element's markers go
    // here, while it can still name its story.
    if (MarkerPositions(db, uid).first >= 0)
        InterfacePtr<ITextModel>(db, element(db, uid)->GetContentUID(), IID_ITEXTMODEL)->Unmark(uid);
    erase(db, uid);
    return true;
}

void Forget(IDataBase* db, const std::vector<UID>& elements) {
    // An element that went with a parent earlier in the list is no longer found, and erase returns
    // at once.
    for (UID uid : elements) erase(db, uid);
}

void CopyElements(IDataBase* db, UID story, int32_t position, StoryFragment& fragment) {
    // A fragment without a source serial comes from this same database.
    IDataBase* from = fragment.source ? IDataBase::FromSerial(fragment.source) : db;
    if (!from) return;
    std::map<UID, UID> copies;
    std::unordered_map<UID, int32_t> ends;  // each element's last marker in the fragment
    // An element has two markers under one UID, so the larger position is its end.
    for (const TextOwner& marker : fragment.markers) ends[marker.uid] = std::max(ends[marker.uid], marker.position);
    UID target = ElementAt(db, story, position);
    if (target == kInvalidUID) target = ElementOf(db, story);
    // Markers come in start order, so a parent is copied before the elements inside it.
    std::vector<std::pair<UID, std::pair<int32_t, int32_t>>> open;
    for (TextOwner& marker : fragment.markers) {
        auto copied = copies.find(marker.uid);
        if (copied != copies.end()) {
            marker.uid = copied->second;
            continue;
        }
        while (!open.empty() && open.back().second.second < marker.position) open.pop_back();
        InterfacePtr<IXMLElement> source = element(from, marker.uid);
        // The stack holds the copies still open at this marker, innermost last. For a from 0 to 9,
        // b from 2 to 5 and c from 10, b goes under a, and c under the target because both have
        // ended before 10.
        UID parent = open.empty() ? target : open.back().first;
        UID copy = NewElement(db, TagName(from, marker.uid), parent);
        if (copy == kInvalidUID) continue;
        if (source)
            for (const auto& [name, value] : source->GetAttributes()) element(db, copy)->SetAttribute(name, value);
        element(db, copy)->SetContent(IXMLElement::kTextRange, story);
        // The end and the map entry are looked up by the source's UID, so both steps must precede
        // the renaming of the marker.
        open.push_back({copy, {marker.position, ends[marker.uid]}});
        copies[marker.uid] = copy;
        marker.uid = copy;
    }
}

}  // namespace XMLStructure

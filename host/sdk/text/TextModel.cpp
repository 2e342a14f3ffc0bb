// A story's persistent parts: its text model, its thread of frames and its lock; and the
// document's story list.
#include "CPMUnknown.h"
#include "IDataBase.h"
#include "IFrameList.h"
#include "IItemLockData.h"
#include "IStoryList.h"
#include "ITextModel.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "StoryObjects.h"
#include "ValueImpls.h"

namespace {

// Holds a story's text and its lists, and turns each text edit into one that can be undone.
// Callers reach the text through CTextModel, whose editing methods wrap a StoryText call in a
// lambda and hand it to change with the range it touches. There the affected paragraphs are saved,
// the edit is tried, and only an accepted edit is reported. SetContent is the exception and
// replaces the whole text outside that path. The lists of stories and frames and the lock flag
// keep their values in shared base classes and add names and storage.
class CTextModel : public CPMUnknown<ITextModel> {
public:
    explicit CTextModel(Boss* boss) : CPMUnknown<ITextModel>(boss) {}
    int32_t TotalLength() const override { return content_.Length(); }
    const StoryText& GetContent() const override { return content_; }

    bool Insert(int32_t position, const std::u16string& text) override {
        return change(position, position, [&](StoryText& c) { return c.Insert(position, text); });
    }
    bool Paste(int32_t position, const StoryFragment& fragment) override {
        // Checked before CopyOwners, so that a refused position copies nothing in the database.
        // The end of the story is refused too: a story of length 5 takes 0 to 4, and one of length
        // 0 takes no paste.
        if (position < 0 || position >= TotalLength()) return false;
        StoryFragment owned = StoryObjects::CopyOwners(GetBoss()->GetDataBase(), GetBoss()->GetUID(), position, fragment);
        // Inserts the fragment CopyOwners returned, not the caller's, so the text refers to what
        // was prepared for this story.
        return change(position, position, [&](StoryText& c) { return c.Insert(position, owned); });
    }
    bool Delete(int32_t start, int32_t end) override {
        std::vector<UID> elements, anchors;
        // StoryText fills both lists while it deletes; they are passed on only once the deletion
        // was accepted.
        if (!change(start, end, [&](StoryText& c) { return c.Delete(start, end, &elements, &anchors); })) return false;
        StoryObjects::Forget(GetBoss()->GetDataBase(), elements, anchors);
        return true;
    }
    StoryFragment Copy(int32_t start, int32_t end) const override {
        StoryFragment fragment = content_.Copy(start, end);
        // The serial tells later users of the fragment which database its UIDs belong to.
        fragment.source = GetBoss()->GetDataBase()->GetSerial();
        return fragment;
    }
    void ApplyParagraphStyle(int32_t start, int32_t end, UID style, bool replaceOverrides) override {
        // The comma operator drops the setter's own result and yields true, so change treats the
        // edit as accepted and reports it. The other attribute setters do the same.
        change(start, end, [&](StoryText& c) { return c.SetParagraphStyle(start, end, style, replaceOverrides), true; });
    }
    void ApplyCharStyle(int32_t start, int32_t end, UID style, bool replaceOverrides) override {
        change(start, end, [&](StoryText& c) { return c.SetCharStyle(start, end, style, replaceOverrides), true; });
    }
    void SetParagraphOverrides(int32_t start, int32_t end, const TextOverrides& overrides) override {
        change(start, end, [&](StoryText& c) { return c.SetParagraphOverrides(start, end, overrides), true; });
    }
    void SetCharOverrides(int32_t start, int32_t end, const TextOverrides& overrides) override {
        change(start, end, [&](StoryText& c) { return c.SetCharOverrides(start, end, overrides), true; });
    }
    void SetHyperlink(int32_t start, int32_t end, UID source) override {
        change(start, end, [&](StoryText& c) { return c.SetHyperlink(start, end, source), true; });
    }
    bool Mark(int32_t start, int32_t end, UID element) override {
        if (!content_.CanMark(start, end)) return false;
        return change(start, end, [&](StoryText& c) { return c.Mark(start, end, element); });
    }
    bool Unmark(UID element) override {
        // The caller knows only the element, so its marker positions are looked up first; they
        // give the range change has to save. A negative start means the element has no markers
        // here.
        auto [start, end] = content_.MarkersOf(element);
        if (start < 0) return false;
        return change(start, end, [&](StoryText& c) { return c.Unmark(element); });
    }
    bool InsertAnchor(int32_t position, UID item) override {
        return change(position, position, [&](StoryText& c) { return c.InsertAnchor(position, item); });
    }
    bool AnchorCharacter(int32_t position, UID item) override {
        return change(position, position, [&](StoryText& c) { return c.AnchorCharacter(position, item); });
    }
    void SetContent(const StoryText& content) override {
        // Runs while the old content is still in place, before the assignment replaces it.
        PreDirty();
        content_ = content;
    }
    void Properties(PropertySet& p) { content_.Properties(p); }

private:
    // Edits the story in place and reports the edit with what undoes it: the paragraphs an edit of
    // [start, end) can change, as they were (StoryText::Save). Every edit of StoryText stays within
    // them and changes nothing when it is refused.
    template <class F>
    bool change(int32_t start, int32_t end, F edit) {
        // Must come before the edit, which overwrites the paragraphs in place.
        StoryText::Saved saved = content_.Save(start, end);
        if (!edit(content_)) return false;
        // Measured before the move below empties saved; as an argument of the same call it could
        // be evaluated after the move.
        size_t heapBytes = saved.HeapBytes();
        // The undo step owns the saved paragraphs and gets the model as a parameter, so it keeps
        // no pointer to this object.
        ReportChange(MakeJournalChange<CTextModel>(
            [saved = std::move(saved)](CTextModel& model) { model.content_.Restore(saved); }, heapBytes));
        return true;
    }
    StoryText content_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CTextModel, kTextModelImpl);

class CStoryList : public UIDListImpl<IStoryList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetStoryCount() const override { return count(); }
    UID GetNthStoryUID(int32_t index) const override { return at(index); }
    // Callers choose no place for a story, so the index is fixed at -1; CFrameList takes it from
    // the caller instead.
    void AddStory(UID story) override { insert(story, -1); }
    void RemoveStory(UID story) override { remove(story); }
    void Properties(PropertySet& p) { p.Value("stories", uids_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CStoryList, kStoryListImpl);

// The order of the UIDs is the order of the thread, which is why frames are inserted at an index
// and can be asked for theirs.
class CFrameList : public UIDListImpl<IFrameList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetFrameCount() const override { return count(); }
    UID GetNthFrameUID(int32_t index) const override { return at(index); }
    int32_t GetFrameIndex(UID frame) const override { return indexOf(frame); }
    void InsertFrame(UID frame, int32_t index) override { insert(frame, index); }
    void RemoveFrame(UID frame) override { remove(frame); }
    void Properties(PropertySet& p) { p.Value("frames", uids_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CFrameList, kFrameListImpl);

// CTextModel does not read this flag, so honouring the lock is left to the code that calls its
// edits.
class CItemLockData : public ValueImpl<IItemLockData, bool> {
public:
    using ValueImpl::ValueImpl;
    bool GetInsertLock() const override { return value_; }
    void SetInsertLock(bool locked) override { set(locked); }
    void Properties(PropertySet& p) { p.Value("locked", value_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CItemLockData, kItemLockDataImpl);

}  // namespace

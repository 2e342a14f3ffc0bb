// Text frames: creating, duplicating, threading and detaching them.
#include "TextFrames.h"

#include "DocumentModel.h"
#include "HostLog.h"
#include "IDataBase.h"
#include "IFrameList.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IMultiColumnTextFrame.h"
#include "ITextColumnSizer.h"
#include "ITextFrameOptions.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "StoryObjects.h"

namespace TextFrames {
namespace {

// Takes the spline item or the text frame itself, since GetTextFrame resolves both, so GetStory,
// Link and Unlink accept either UID.
InterfacePtr<IMultiColumnTextFrame> frameOf(IDataBase* db, UID item) {
    return InterfacePtr<IMultiColumnTextFrame>(db, GetTextFrame(db, item), IID_IMULTICOLUMNTEXTFRAME);
}

InterfacePtr<IFrameList> threadOf(IDataBase* db, UID story) {
    return InterfacePtr<IFrameList>(db, story, IID_IFRAMELIST);
}

// The text frame's own geometry answers with the bounds of the spline item that holds it, so
// resizing the spline changes these columns.
std::vector<PMRect> columnsOf(IDataBase* db, UID frame) {
    InterfacePtr<IGeometry> geometry(db, frame, IID_IGEOMETRY);
    return geometry ? Columns(db, frame, geometry->GetBounds()) : std::vector<PMRect>();
}

}  // namespace

UID CreateTextFrame(IDataBase* db, UID parent, const PMRect& bounds, const TextFrameSetup& setup, UID story,
                    UID layer) {
    if (story == kInvalidUID) story = StoryObjects::NewStory(db);
    InterfacePtr<IFrameList> thread = threadOf(db, story);
    // Checked before the page item is made, so a UID that is no story leaves no stray item behind.
    if (!thread) {
        HostLog(0, "CreateTextFrame: %u is no story\n", story);
        return kInvalidUID;
    }
    UID item = DocumentModel::CreatePageItem(db, parent, bounds, layer);
    if (item == kInvalidUID) return kInvalidUID;
    UID frame = db->NewUID(kMultiColumnItemBoss);
    InterfacePtr<IHierarchy> frameHierarchy(db, frame, IID_IHIERARCHY);
    // The tie is recorded on both sides: the frame's geometry climbs to the spline through the
    // parent UID, while GetTextFrame comes down through the children.
    frameHierarchy->SetParentUID(item);
    InterfacePtr<IHierarchy>(db, item, IID_IHIERARCHY)->AddChild(frame, 0);
    InterfacePtr<ITextColumnSizer>(db, frame, IID_ITEXTCOLUMNSIZER)
        ->SetColumns(setup.columns, setup.gutter, setup.fixedColumnWidth);
    InterfacePtr<ITextFrameOptions>(db, frame, IID_ITEXTFRAMEOPTIONS)->SetInsets(setup.insets);
    // The story is named in the frame and the frame is listed in the story's thread. Both must
    // agree, because a frame finds its neighbours and its composed columns through the story it
    // names; Link and Unlink keep the two in step as well.
    InterfacePtr<IMultiColumnTextFrame>(db, frame, IID_IMULTICOLUMNTEXTFRAME)->SetTextModelUID(story);
    thread->InsertFrame(frame, -1);
    return item;
}

UID GetTextFrame(IDataBase* db, UID item) {
    if (!db) return kInvalidUID;
    if (db->GetClass(item) == kMultiColumnItemBoss) return item;
    InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
    // Looks at direct children only, and the first text frame found wins; one nested deeper, as in
    // a group's spline item, is not reported.
    for (int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i)
        if (db->GetClass(hierarchy->GetChildUID(i)) == kMultiColumnItemBoss) return hierarchy->GetChildUID(i);
    return kInvalidUID;
}

UID GetStory(IDataBase* db, UID item) {
    InterfacePtr<IMultiColumnTextFrame> frame = frameOf(db, item);
    return frame ? frame->GetTextModelUID() : kInvalidUID;
}

UID Duplicate(IDataBase* db, UID item) {
    UID frame = GetTextFrame(db, item);
    // Both objects are needed whichever was passed: parent and bounds come from the spline item,
    // columns and insets from the text frame.
    UID spline = frame == item ? InterfacePtr<IHierarchy>(db, frame, IID_IHIERARCHY)->GetParentUID() : item;
    InterfacePtr<IHierarchy> hierarchy(db, spline, IID_IHIERARCHY);
    InterfacePtr<IGeometry> geometry(db, spline, IID_IGEOMETRY);
    InterfacePtr<ITextColumnSizer> sizer(db, frame, IID_ITEXTCOLUMNSIZER);
    InterfacePtr<ITextFrameOptions> options(db, frame, IID_ITEXTFRAMEOPTIONS);
    InterfacePtr<ITextModel> model(db, GetStory(db, frame), IID_ITEXTMODEL);
    if (!hierarchy || !geometry || !sizer || !options || !model) return kInvalidUID;
    TextFrameSetup setup{sizer->GetNumberOfColumns(), sizer->GetGutter(), sizer->GetFixedWidth(), options->GetInsets()};
    UID copy = CreateTextFrame(db, hierarchy->GetParentUID(), geometry->GetBounds(), setup);
    InterfacePtr<ITextModel> copyModel(db, GetStory(db, copy), IID_ITEXTMODEL);
    if (!copyModel) return kInvalidUID;
    // The range stops one short of the total, so the story's last character is left out: of 12
    // characters, 11 are copied. They go in at position 0, ahead of what the new story already
    // holds.
    copyModel->Paste(0, model->Copy(0, model->TotalLength() - 1));
    return copy;
}

bool Link(IDataBase* db, UID first, UID second) {
    InterfacePtr<IMultiColumnTextFrame> a = frameOf(db, first), b = frameOf(db, second);
    if (!a || !b) return false;
    UID story = a->GetTextModelUID(), joining = b->GetTextModelUID();
    InterfacePtr<IFrameList> thread = threadOf(db, story), other = threadOf(db, joining);
    UID frameB = GetBoss(b.get())->GetUID();
    // The second frame must head its thread because the loop below moves the whole thread, which
    // would drag along any frames before it. Two frames of one story are refused, since that story
    // would be pasted into itself and then deleted.
    if (!thread || !other || story == joining || other->GetNthFrameUID(0) != frameB) return false;
    InterfacePtr<ITextModel> model(db, story, IID_ITEXTMODEL), moving(db, joining, IID_ITEXTMODEL);
    if (!model || !moving) return false;
    // The text goes in before the first story's last character. This comes before any frame moves,
    // so a refused paste leaves both threads as they were.
    if (!model->Paste(model->TotalLength() - 1, moving->Copy(0, moving->TotalLength() - 1))) return false;
    // The joining thread's frames follow the first frame in their order.
    std::vector<UID> frames;
    // Each removal brings the next frame to index 0, so reading there until the thread is empty
    // keeps the order.
    while (other->GetFrameCount() > 0) {
        frames.push_back(other->GetNthFrameUID(0));
        other->RemoveFrame(frames.back());
    }
    moving.reset();
    StoryObjects::DeleteStory(db, joining);
    // With a thread of A, C and joining frames X, Y linked after A, the index starts at 0, X goes
    // in at 1 and Y at 2, giving A, X, Y, C.
    int32_t index = thread->GetFrameIndex(GetBoss(a.get())->GetUID());
    for (UID frame : frames) {
        thread->InsertFrame(frame, ++index);
        InterfacePtr<IMultiColumnTextFrame>(db, frame, IID_IMULTICOLUMNTEXTFRAME)->SetTextModelUID(story);
    }
    return true;
}

bool Unlink(IDataBase* db, UID frame) {
    InterfacePtr<IMultiColumnTextFrame> a = frameOf(db, frame);
    if (!a) return false;
    InterfacePtr<IFrameList> thread = threadOf(db, a->GetTextModelUID());
    int32_t index = thread ? thread->GetFrameIndex(GetBoss(a.get())->GetUID()) : -1;
    // Refuses a frame its thread does not hold and the thread's last frame: in a thread of three,
    // index 2 gives 3 >= 3. This also keeps an empty story from being made for nothing.
    if (index < 0 || index + 1 >= thread->GetFrameCount()) return false;
    UID story = StoryObjects::NewStory(db);
    InterfacePtr<IFrameList> detached = threadOf(db, story);
    // The index stays put because each removal shifts the rest down. Cutting A, B, C after A takes
    // B and then C from index 1, and appending each keeps their order.
    while (thread->GetFrameCount() > index + 1) {
        UID moved = thread->GetNthFrameUID(index + 1);
        thread->RemoveFrame(moved);
        detached->InsertFrame(moved, -1);
        InterfacePtr<IMultiColumnTextFrame>(db, moved, IID_IMULTICOLUMNTEXTFRAME)->SetTextModelUID(story);
    }
    return true;
}

void Detach(IDataBase* db, UID item) {
    // Unlike the functions above, this does not look inside a spline item; only the text frame's
    // own UID has an effect.
    if (!db || db->GetClass(item) != kMultiColumnItemBoss) return;
    InterfacePtr<IMultiColumnTextFrame> frame(db, item, IID_IMULTICOLUMNTEXTFRAME);
    const UID story = frame ? frame->GetTextModelUID() : kInvalidUID;
    InterfacePtr<IFrameList> thread = threadOf(db, story);
    if (!thread) return;
    thread->RemoveFrame(item);
    // A story goes with its last frame, with the elements it carries: nothing could show it again,
    // and the document would keep and save it.
    const bool last = thread->GetFrameCount() == 0;
    // Lets go of the story's interface before the story itself is deleted.
    thread.reset();
    if (last) StoryObjects::DeleteStory(db, story);
}

std::vector<PMRect> Columns(IDataBase* db, UID frame, const PMRect& bounds) {
    InterfacePtr<ITextColumnSizer> sizer(db, frame, IID_ITEXTCOLUMNSIZER);
    InterfacePtr<ITextFrameOptions> options(db, frame, IID_ITEXTFRAMEOPTIONS);
    if (!sizer || !options) return {};
    PMRect insets = options->GetInsets();
    PMRect inner{bounds.left + insets.left, bounds.top + insets.top, bounds.right - insets.right,
                 bounds.bottom - insets.bottom};
    int32_t count = sizer->GetNumberOfColumns();
    double gutter = sizer->GetGutter();
    // A fixed width is used as it is, so the columns may end short of the right inset or run past
    // it. Otherwise they share what the gutters leave: bounds 200 wide from 0, insets of 10, three
    // columns and a gutter of 12 give (180 - 24) / 3 = 52, with left edges at 10, 74 and 138. The
    // sizer keeps the count at 1 or more, so the division holds.
    double width = sizer->GetFixedWidth() > 0 ? sizer->GetFixedWidth() : (inner.Width() - gutter * (count - 1)) / count;
    std::vector<PMRect> columns;
    for (int32_t i = 0; i < count; ++i) {
        double left = inner.left + i * (width + gutter);
        columns.push_back({left, inner.top, left + width, inner.bottom});
    }
    return columns;
}

// The areas come in thread order, and a frame whose columns cannot be worked out still gets an
// entry with none. The story's composer both composes from this list and compares it entry by
// entry to tell whether a composition is still current, so order and content both matter.
std::vector<FrameArea> Areas(IDataBase* db, UID story) {
    std::vector<FrameArea> areas;
    InterfacePtr<IFrameList> thread = threadOf(db, story);
    for (int32_t i = 0; thread && i < thread->GetFrameCount(); ++i) {
        UID frame = thread->GetNthFrameUID(i);
        areas.push_back({frame, columnsOf(db, frame)});
    }
    return areas;
}

}  // namespace TextFrames

// The journal behind commands, sequences and undo.
#include "Journal.h"

#include "IDataBase.h"
#include "HostLog.h"

#include <algorithm>

// Open frames form a stack over one flat list of entries, and each frame remembers how long the
// list was when it opened. Undoing part of the work is thus popping entries from the end down to a
// position. The Record methods append while a frame is open, and recorded_ keeps them from
// capturing the same object twice between two boundaries. When the outermost frame ends, the list
// becomes a step, which Undo later applies in reverse.
int Journal::indexOf(FrameID frame) const {
    for (size_t i = 0; i < frames_.size(); ++i)
        if (frames_[i].id == frame) return static_cast<int>(i);
    return -1;
}

void Journal::newBoundary() { recorded_.clear(); }

Journal::FrameID Journal::BeginFrame(const std::u16string& name, bool isCommand, bool autoUndo) {
    // A command inside an unnamed sequence lends the step its name.
    if (isCommand && !frames_.empty() && frames_.front().name.empty()) frames_.front().name = name;
    frames_.push_back({nextFrame_++, entries_.size(), name, isCommand, autoUndo});
    // Without a fresh boundary, an object already changed in the parent would get no entry inside
    // this frame, and aborting the frame alone could not restore it.
    newBoundary();
    return frames_.back().id;
}

void Journal::SetFrameName(FrameID frame, const std::u16string& name) {
    int index = indexOf(frame);
    if (index >= 0) frames_[static_cast<size_t>(index)].name = name;
}

void Journal::EndFrame(FrameID frame) {
    int index = indexOf(frame);
    if (index < 0) return;
    if (static_cast<size_t>(index) + 1 != frames_.size())
        HostLog(0, "a frame ends with %d frames still open inside it\n", static_cast<int>(frames_.size()) - index - 1);
    if (index > 0) {
        // Only the frame goes. Its entries stay in the list, after the parent's start, so aborting
        // the parent still undoes them.
        frames_.resize(static_cast<size_t>(index));
        return;
    }
    Frame outer = frames_.front();
    frames_.clear();
    newBoundary();
    if (entries_.empty()) return;
    // The entries join the previous step, so a single Undo reverts both. With no previous step
    // they become one of their own.
    if (outer.autoUndo && !steps_.empty()) {
        auto& last = steps_.back().entries;
        last.insert(last.end(), std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()));
    } else {
        steps_.push_back({outer.name, std::move(entries_)});
    }
    entries_.clear();
}

void Journal::AbortFrame(FrameID frame) {
    int index = indexOf(frame);
    if (index < 0) return;
    size_t start = frames_[static_cast<size_t>(index)].start;
    frames_.resize(static_cast<size_t>(index));
    undoTo(start);
}

int64_t Journal::SetMark(FrameID frame) {
    if (indexOf(frame) < 0) return -1;
    newBoundary();
    // The mark is an entry count: 5 means that entries 0 to 4 stay when rolling back to it.
    return static_cast<int64_t>(entries_.size());
}

bool Journal::RollBack(FrameID frame, int64_t mark) {
    int index = indexOf(frame);
    if (index < 0 || mark < 0) return false;
    size_t position = static_cast<size_t>(mark);
    // A position before the frame's start would undo work of its parent; one past the end refers
    // to entries already undone.
    if (position < frames_[static_cast<size_t>(index)].start || position > entries_.size()) return false;
    undoTo(position);
    // Frames opened inside after the mark have lost their entries.
    for (Frame& inner : frames_) inner.start = std::min(inner.start, position);
    return true;
}

void Journal::RecordChange(IDataBase* db, UID uid) {
    if (!IsRecording()) return;
    Boss* boss = db->GetObject(uid);
    // Undo needs only the oldest state since the boundary, so later changes of the same object are
    // skipped.
    if (!boss || !recorded_.insert({db, uid}).second) return;
    entries_.push_back({Kind::Changed, db, uid, boss->GetClass(), kInvalidUID, boss->CaptureState()});
}

void Journal::RecordCreate(IDataBase* db, UID uid, UID previousNextUID) {
    if (!IsRecording()) return;
    // Undoing the creation erases the object, so changes to it before the next boundary need no
    // entry.
    recorded_.insert({db, uid});
    entries_.push_back({Kind::Created, db, uid, db->GetClass(uid), previousNextUID, {}});
}

void Journal::RecordDelete(IDataBase* db, UID uid, ClassID cls, ObjectState state) {
    if (!IsRecording()) return;
    entries_.push_back({Kind::Deleted, db, uid, cls, kInvalidUID, std::move(state)});
}

void Journal::apply(const Entry& entry) {
    IDataBase* db = entry.db;
    switch (entry.kind) {
        case Kind::Changed:
            if (Boss* boss = db->GetObject(entry.uid)) boss->RestoreState(entry.state);
            break;
        case Kind::Created:
            db->EraseObject(entry.uid);
            // This relies on undoing last first: creations of UIDs 10 and 11 put the counter back
            // to 11, then to 10.
            db->SetNextUID(entry.previousNextUID);
            break;
        case Kind::Deleted:
            db->InsertObject(entry.uid, entry.cls)->RestoreState(entry.state);
            break;
    }
    db->SetModified(true);
}

void Journal::undoTo(size_t position) {
    // Restoring objects must not record new entries, or the loop below would keep finding more to
    // undo.
    applying_ = true;
    while (entries_.size() > position) {
        apply(entries_.back());
        entries_.pop_back();
    }
    applying_ = false;
    newBoundary();
}

bool Journal::Undo() {
    if (!frames_.empty() || steps_.empty()) return false;
    Step step = std::move(steps_.back());
    steps_.pop_back();
    applying_ = true;
    for (auto it = step.entries.rbegin(); it != step.entries.rend(); ++it) apply(*it);
    applying_ = false;
    return true;
}

std::vector<std::u16string> Journal::UndoStepNames() const {
    std::vector<std::u16string> names;
    for (const Step& step : steps_) names.push_back(step.name);
    return names;
}

void Journal::ForgetDataBase(IDataBase* db) {
    auto ofDb = [db](const Entry& e) { return e.db == db; };
    for (Step& step : steps_) std::erase_if(step.entries, ofDb);
    // An emptied step would use up an Undo without changing anything.
    std::erase_if(steps_, [](const Step& s) { return s.entries.empty(); });
    // Frame starts stay valid only if no entry before them goes; entries of a closing document
    // inside an open frame are rare enough to drop them with their positions.
    size_t before = entries_.size();
    std::erase_if(entries_, ofDb);
    if (entries_.size() != before)
        for (Frame& frame : frames_) frame.start = std::min(frame.start, entries_.size());
    std::erase_if(recorded_, [db](const auto& key) { return key.first == db; });
}

// Frames, marks, roll-back and the undo steps of the databases.
#include "Journal.h"

#include "HostIDs.h"
#include "HostLog.h"
#include "IDataBase.h"
#include "ImplementationRegistry.h"
#include "ISubject.h"
#include "InterfacePtr.h"

#include <algorithm>

JournalEntry Journal::newEntry(JournalEntry::Kind kind, IDataBase* db, UID uid, ClassID cls) const {
    JournalEntry entry{};
    entry.kind = kind;
    entry.dbSerial = db->GetSerial();
    entry.uid = uid;
    entry.cls = cls;
    // The modified flag and the save count are taken as the entry is made; apply compares them
    // with the present to decide whether the database counts as modified after undoing.
    entry.wasModified = db->IsModified();
    entry.saves = savesOf(entry.dbSerial);
    return entry;
}

uint64_t Journal::savesOf(uint32_t dbSerial) const {
    const auto found = saves_.find(dbSerial);
    return found == saves_.end() ? 0 : found->second;
}

// Called where a later undo may have to stop: at a frame's start, at a mark and after a roll-back.
// Clearing recorded_ makes the next change of the same data take a fresh snapshot. Without that,
// an object changed both before and after a mark would have one entry, before the mark, and
// rolling back to the mark would miss the second change.
void Journal::newBoundary() {
    recorded_.clear();
    // complete_ counts the entries already handled, so an entry is compacted at most once.
    for (; complete_ < entries_.size(); ++complete_) {
        JournalEntry& entry = entries_[complete_];
        if (entry.kind != JournalEntry::Kind::Changed) continue;
        IDataBase* db = IDataBase::FromSerial(entry.dbSerial);
        // The object's present data is the state after the entry's change. If the object is gone,
        // the entry keeps its full bytes.
        Boss* boss = db ? db->GetObject(entry.uid) : nullptr;
        after_.clear();
        if (boss && boss->CaptureImplementation(entry.impl, after_)) spare_ = entry.Compact(after_);
    }
}

bool Journal::ChangedObjects::Contains(uint32_t dbSerial, UID uid) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const JournalEntry& entry) { return entry.uid == uid && entry.dbSerial == dbSerial; });
}

int Journal::indexOf(FrameID frame) const {
    for (size_t i = 0; i < frames_.size(); ++i)
        if (frames_[i].id == frame) return static_cast<int>(i);
    return -1;
}

Journal::FrameID Journal::BeginFrame(std::u16string name, bool isCommand, bool autoUndo) {
    // A command inside an unnamed sequence lends the step its name.
    if (isCommand && !frames_.empty() && frames_.front().name.empty()) frames_.front().name = name;
    // The frame's start is the current entry count: whatever is recorded from there on is what
    // AbortFrame undoes.
    frames_.push_back({nextFrame_++, entries_.size(), std::move(name), isCommand, autoUndo});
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
    // Ending an outer frame closes the inner ones with it. With three frames open, ending the
    // second logs 3 - 1 - 1 = 1.
    if (static_cast<size_t>(index) + 1 != frames_.size())
        HostLog(0, "a frame ends with %d frames still open inside it\n", static_cast<int>(frames_.size()) - index - 1);
    // Copied because the resize destroys the frame, while its name and autoUndo are needed for the
    // undo steps.
    Frame ended = frames_[static_cast<size_t>(index)];
    frames_.resize(static_cast<size_t>(index));
    std::erase_if(marks_, [this](const auto& mark) { return indexOf(mark.second.frame) < 0; });
    // An inner frame's entries stay in entries_ and now belong to the enclosing frame; only the
    // outermost frame commits.
    if (index > 0) return;
    newBoundary();
    // The journal is emptied before the callback runs, so a frame begun from there starts at
    // position 0 and does not mix with these entries.
    std::deque<JournalEntry> entries = std::move(entries_);
    entries_.clear();
    complete_ = 0;
    // Reported even when undo is disabled.
    if (committed_ && !entries.empty()) committed_(ChangedObjects(entries));
    if (!undoEnabled_) return;
    // One step per database, its entries in the order they were recorded.
    std::map<uint32_t, UndoStep> steps;
    // Sized first: a long sequence's entries, moved again at every growth, cost more than their count.
    std::map<uint32_t, size_t> counts;
    for (const JournalEntry& entry : entries) ++counts[entry.dbSerial];
    for (const auto& [serial, count] : counts) steps[serial].entries.reserve(count);
    for (JournalEntry& entry : entries) steps[entry.dbSerial].entries.push_back(std::move(entry));
    for (auto& [serial, step] : steps) {
        IDataBase* db = IDataBase::FromSerial(serial);
        if (!db) continue;
        step.name = ended.name;
        // The outermost frame alone decides the step's name and whether it is an automatic one.
        db->GetUndoList().Push(std::move(step), ended.autoUndo);
    }
}

void Journal::AbortFrame(FrameID frame) {
    int index = indexOf(frame);
    if (index < 0) return;
    // Read before the resize drops the frame. Entries before it belong to enclosing frames and
    // survive.
    size_t start = frames_[static_cast<size_t>(index)].start;
    frames_.resize(static_cast<size_t>(index));
    std::erase_if(marks_, [this](const auto& mark) { return indexOf(mark.second.frame) < 0; });
    undoTo(start);
}

Journal::MarkID Journal::SetMark(FrameID frame) {
    if (indexOf(frame) < 0) return -1;
    newBoundary();
    MarkID id = nextMark_++;
    // With 5 entries recorded the position is 5, so a roll-back undoes entries 5 and up.
    marks_[id] = {frame, entries_.size()};
    return id;
}

bool Journal::RollBack(FrameID frame, MarkID id) {
    auto mark = marks_.find(id);
    if (indexOf(frame) < 0 || mark == marks_.end() || mark->second.frame != frame) {
        HostLog(0, "roll-back refused: mark %lld is not a live mark of the sequence\n", static_cast<long long>(id));
        return false;
    }
    size_t position = mark->second.position;
    // The mark itself survives, as only marks at later positions are dropped, so the sequence can
    // be rolled back to it again.
    undoTo(position);
    // Frames opened inside after the mark have lost their entries.
    for (Frame& inner : frames_) inner.start = std::min(inner.start, position);
    return true;
}

void Journal::dropMarksAfter(size_t position) {
    std::erase_if(marks_, [position](const auto& mark) { return mark.second.position > position; });
}

void Journal::RecordChange(IDataBase* db, UID uid, ImplementationID impl) {
    if (!IsRecording()) {
        // Steps in the undo list were recorded against data that this unrecorded change alters, so
        // DropStepsOf is called for them. Restoring by the journal itself must not trigger this.
        if (!applying_) db->GetUndoList().DropStepsOf(uid, impl);
        return;
    }
    Boss* boss = db->GetObject(uid);
    if (!boss) return;
    if (!impl.IsValid()) {
        // The whole object, as a deletion followed by a creation would restore it.
        for (const auto& [each, object] : boss->PersistentObjects()) RecordChange(db, uid, each);
        return;
    }
    // Must be called before the data changes, since the present bytes are stored as the old state.
    // Only the first call since the last boundary stores them: three changes in a row make one
    // entry.
    if (!recorded_.insert({db->GetSerial(), uid, impl.Get()}).second) return;
    JournalEntry entry = newEntry(JournalEntry::Kind::Changed, db, uid, boss->GetClass());
    entry.impl = impl;
    // Reuses the buffer that compacting an earlier entry gave back.
    entry.bytes = std::move(spare_);
    entry.bytes.clear();
    if (boss->CaptureImplementation(impl, entry.bytes)) entries_.push_back(std::move(entry));
}

void Journal::RecordReported(IDataBase* db, UID uid, ImplementationID impl,
                             std::unique_ptr<const JournalChange> change) {
    if (!IsRecording()) {
        if (!applying_) db->GetUndoList().DropStepsOf(uid, impl);
        return;
    }
    // A snapshot already taken since the boundary covers this change. The key is only looked up,
    // not inserted, so successive reported changes get an entry apiece and a later RecordChange
    // still takes its snapshot.
    if (recorded_.count({db->GetSerial(), uid, impl.Get()}) != 0) return;
    Boss* boss = db->GetObject(uid);
    if (!boss) return;
    entries_.push_back(newEntry(JournalEntry::Kind::Reported, db, uid, boss->GetClass()));
    entries_.back().impl = impl;
    entries_.back().change = std::move(change);
}

void Journal::RecordCreate(IDataBase* db, UID uid, UID previousNextUID) {
    if (!IsRecording()) return;
    // Undoing the creation erases the object: later snapshots of it within the step are not needed.
    // Named by the class tables, so that the implementations are made only when first asked for.
    for (const InterfaceEntry& entry : db->Context().registry.PersistentInterfaces(db->GetClass(uid)))
        recorded_.insert({db->GetSerial(), uid, entry.impl.Get()});
    entries_.push_back(newEntry(JournalEntry::Kind::Created, db, uid, db->GetClass(uid)));
    // Undoing the creation puts this value back, so the database hands out UIDs from the same
    // point again.
    entries_.back().previousNextUID = previousNextUID;
}

void Journal::RecordDelete(IDataBase* db, UID uid, ClassID cls, ObjectState state) {
    if (!IsRecording()) return;
    entries_.push_back(newEntry(JournalEntry::Kind::Deleted, db, uid, cls));
    entries_.back().state = std::move(state);
}

void Journal::NoteSaved(IDataBase* db) { ++saves_[db->GetSerial()]; }

void Journal::apply(const JournalEntry& entry, std::set<ObjectKey>& restored) {
    IDataBase* db = IDataBase::FromSerial(entry.dbSerial);
    if (!db) return;  // closed meanwhile: nothing to restore
    switch (entry.kind) {
        case JournalEntry::Kind::Changed:
            if (Boss* boss = db->GetObject(entry.uid)) {
                Bytes after, before;
                // A compact entry can rebuild the old bytes only with the help of the present
                // ones; a full entry needs no capture.
                if (entry.compact && !boss->CaptureImplementation(entry.impl, after)) break;
                if (entry.Before(after, before))
                    boss->RestoreImplementation(entry.impl, before);
                else
                    HostLog(0, "undo: object %u changed outside the journal; its data 0x%x stays\n", entry.uid,
                            entry.impl.Get());
            }
            break;
        case JournalEntry::Kind::Reported:
            if (Boss* boss = db->GetObject(entry.uid))
                if (IPMUnknown* implementation = boss->Implementation(entry.impl)) entry.change->Undo(implementation);
            break;
        case JournalEntry::Kind::Created:
            db->EraseObject(entry.uid);
            db->SetNextUID(entry.previousNextUID);
            break;
        case JournalEntry::Kind::Deleted:
            db->InsertObject(entry.uid, entry.cls)->RestoreState(entry.state);
            break;
    }
    // A save after the change: the state restored is not the file's.
    db->SetModified(entry.wasModified || entry.saves != savesOf(entry.dbSerial));
    restored.insert({entry.dbSerial, entry.uid});
}

template <class Entries>
void Journal::restore(Entries& entries, size_t from) {
    std::set<ObjectKey> restored;
    // Keeps RecordChange and RecordReported from dropping undo steps because of the restoring
    // itself.
    applying_ = true;
    // Newest first, because an entry leads back only to the state just before it. With 5 entries
    // and from = 2, entries 4, 3 and 2 are applied.
    for (size_t i = entries.size(); i > from; --i) apply(entries[i - 1], restored);
    applying_ = false;
    entries.resize(from);
    // Observers are told after all entries are applied, once per object however many entries it
    // had, so they see the final state. An object without a subject, such as one whose creation
    // was undone, is only counted.
    for (const auto& [serial, uid] : restored) {
        IDataBase* db = IDataBase::FromSerial(serial);
        if (!db) continue;
        db->CountChange(uid);
        InterfacePtr<ISubject> subject(db, uid, IID_ISUBJECT);
        if (subject) subject->ChangeEveryProtocol(kJournalRestoredMessage, nullptr);
    }
}

void Journal::undoTo(size_t position) {
    restore(entries_, position);
    // If complete_ stayed at 8 after a cut to 5, newBoundary would pass over the next three
    // entries.
    complete_ = std::min(complete_, entries_.size());
    dropMarksAfter(position);
    // The snapshots of the undone entries are gone, so recorded_ must forget them or new changes
    // to the same data would go unrecorded.
    newBoundary();
}

bool Journal::Undo(IDataBase* db) {
    // Refused while a frame is open: its changes lie on top of the last step and would have to be
    // undone first.
    if (!frames_.empty() || !db || db->GetUndoList().IsEmpty()) return false;
    UndoStep step = db->GetUndoList().PopLast();
    restore(step.entries, 0);
    return true;
}

std::vector<std::u16string> Journal::UndoStepNames(const IDataBase* db) const {
    return db ? db->GetUndoList().Names() : std::vector<std::u16string>();
}

#pragma once
// The journal behind commands, sequences and undo. While a frame (a command or a sequence) is open,
// every change of a persistent object records, once per implementation and step, that
// implementation's state before the change; creations and deletions record what undoes them.
// Aborting a frame or rolling back to a mark undoes the entries after it; ending the outermost
// frame turns its entries into one named undo step of each database it changed. Every undo
// restores the databases' modified flags, counts a change of each database and tells the restored
// objects' subjects (kJournalRestoredMessage on every protocol), so that caches follow.
//
// Frames open inside a frame start a new step boundary: an inner command that fails is undone
// alone. So does a mark: rolling back to it restores the state it was set in. At a boundary the
// snapshots taken since the last one shrink to the bytes the change replaced, so that a small edit
// of a large object keeps little; a change outside the journal drops the undo steps that relied on
// the state it replaced.
//
// An implementation may instead report each change with the operation that undoes it
// (RecordReported); undo applies those operations newest first, interleaved with the snapshots of
// other changes in the order they were made.

#include "UndoList.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class IDataBase;

class Journal {
public:
    using FrameID = int32_t;
    using MarkID = int64_t;
    // The objects an outermost frame changed, created or deleted. Asked rather than listed: a
    // listener asks for one object or two, a long sequence changes thousands.
    class ChangedObjects {
    public:
        explicit ChangedObjects(const std::deque<JournalEntry>& entries) : entries_(entries) {}
        bool Contains(uint32_t dbSerial, UID uid) const;

    private:
        const std::deque<JournalEntry>& entries_;
    };
    using CommitListener = std::function<void(const ChangedObjects&)>;

    FrameID BeginFrame(std::u16string name, bool isCommand, bool autoUndo = false);
    // Whether a command's frame begun now would read the command's name: the outermost frame names
    // its step and a command names an unnamed outermost frame; no inner frame's name is read.
    bool ReadsCommandName() const { return frames_.empty() || frames_.front().name.empty(); }
    void SetFrameName(FrameID frame, const std::u16string& name);
    bool IsOpen(FrameID frame) const { return indexOf(frame) >= 0; }
    // Commits the frame (and any frame still open inside it): nested frames fold into their parent.
    void EndFrame(FrameID frame);
    // Undoes everything the frame (and any frame inside it) changed.
    void AbortFrame(FrameID frame);
    // A position in the journal inside the frame; -1 when the frame is not open.
    MarkID SetMark(FrameID frame);
    // Undoes what followed the mark. Refused (false, logged) when the frame is not open or the mark
    // is not a live mark of it: a mark ends with its frame and when a roll-back passes over it.
    bool RollBack(FrameID frame, MarkID mark);

    bool IsRecording() const { return !frames_.empty() && !applying_; }
    // Before a change of the implementation's data; an invalid impl records the whole object.
    void RecordChange(IDataBase* db, UID uid, ImplementationID impl);
    // Before a change the implementation reports with what undoes it. Not kept when the
    // implementation has a snapshot since the last boundary: restoring that undoes the change too.
    void RecordReported(IDataBase* db, UID uid, ImplementationID impl, std::unique_ptr<const JournalChange> change);
    void RecordCreate(IDataBase* db, UID uid, UID previousNextUID);
    void RecordDelete(IDataBase* db, UID uid, ClassID cls, ObjectState state);
    // The database was saved: undoing what came before leaves it modified. Constant time: an
    // entry made before the database's last save restores the flag as modified.
    void NoteSaved(IDataBase* db);

    // Undoes the database's last step; false when there is none or a frame is open.
    bool Undo(IDataBase* db);
    std::vector<std::u16string> UndoStepNames(const IDataBase* db) const;
    // Without undo (headless jobs) ended frames keep no step; frames still abort and roll back.
    void SetUndoEnabled(bool enabled) { undoEnabled_ = enabled; }
    // Told once after each outermost frame that changed anything was committed (not when aborted).
    void SetCommitListener(CommitListener listener) { committed_ = std::move(listener); }
    bool IsUndoEnabled() const { return undoEnabled_; }

private:
    struct Frame {
        FrameID id;
        size_t start;
        std::u16string name;
        bool isCommand;
        bool autoUndo;
    };
    struct Mark {
        FrameID frame;
        size_t position;
    };
    using ObjectKey = std::pair<uint32_t, UID>;
    int indexOf(FrameID frame) const;
    JournalEntry newEntry(JournalEntry::Kind kind, IDataBase* db, UID uid, ClassID cls) const;
    uint64_t savesOf(uint32_t dbSerial) const;
    void undoTo(size_t position);
    // Applies the entries newest first, then counts the changes and tells the subjects.
    template <class Entries>
    void restore(Entries& entries, size_t from);
    void apply(const JournalEntry& entry, std::set<ObjectKey>& restored);
    // Every implementation changed after the boundary is recorded anew; the entries before it are
    // complete and keep only what differs from the state they led to.
    void newBoundary();
    void dropMarksAfter(size_t position);

    std::vector<Frame> frames_;
    // A deque: the step of a whole job holds many entries, which a vector would move each time it
    // grows.
    std::deque<JournalEntry> entries_;
    size_t complete_ = 0;  // entries_ before this index are complete
    // Buffers of full states, kept for the next snapshots: a large object is not allocated anew
    // for every change.
    Bytes spare_, after_;
    // Implementations with an entry since the last boundary: (database, UID, implementation).
    std::set<std::tuple<uint32_t, UID, uint32_t>> recorded_;
    std::map<MarkID, Mark> marks_;
    // How often each database was saved (by serial; none: never).
    std::unordered_map<uint32_t, uint64_t> saves_;
    FrameID nextFrame_ = 1;
    MarkID nextMark_ = 1;
    bool applying_ = false;
    bool undoEnabled_ = true;
    CommitListener committed_;
};

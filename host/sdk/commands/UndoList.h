#pragma once
// What the journal keeps to undo a change, and the undo steps of one database. A step holds the
// entries of one command or sequence in the order they were recorded; the list keeps at most a
// number of steps and of bytes, dropping the oldest steps first.

#include "Boss.h"
#include "JournalChange.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

struct JournalEntry {
    enum class Kind { Changed, Created, Deleted, Reported };
    Kind kind;
    uint32_t dbSerial;
    UID uid;
    ClassID cls;
    ImplementationID impl;  // Changed, Reported: the implementation changed
    UID previousNextUID;    // Created: the database's next UID before
    bool wasModified;       // the database's modified flag before the change
    uint64_t saves;         // the journal's count of the database's saves when the change was made
    // Changed: the implementation's state before; once the entry is compact, only what differs
    // from the state after (Compact).
    Bytes bytes;
    bool compact = false;
    size_t afterSize = 0;  // the size of the state after
    size_t suffix = 0;     // bytes both states end with
    size_t frontSize = 0;  // the size of the state before without that suffix
    // Where the front of the state before differs from the front of the state after, position by
    // position; bytes holds what the front before has beyond the front after.
    std::vector<std::pair<size_t, Bytes>> patches;
    ObjectState state;  // Deleted: the whole object's state
    std::unique_ptr<const JournalChange> change;  // Reported: what undoes it

    // Keeps only the difference to the state after the change: a change in one place (with the
    // length field of the data before it) keeps about the bytes that changed.
    // Answers the full state before, whose memory the caller may reuse.
    Bytes Compact(const Bytes& after);
    // The state before, from the state after; false when after is not the state the entry knew.
    bool Before(const Bytes& after, Bytes& before) const;
    // The memory the entry holds beyond its own size.
    size_t HeldBytes() const;
};

struct UndoStep {
    std::u16string name;
    std::vector<JournalEntry> entries;
    size_t heldBytes = 0;
};

class UndoList {
public:
    static constexpr size_t kDefaultStepLimit = 100;
    static constexpr size_t kDefaultByteLimit = size_t(64) << 20;

    // Adds a step (or, joining, appends its entries to the last step), then drops the oldest steps
    // beyond the limits. The newest step is kept even when it alone exceeds the byte limit.
    void Push(UndoStep step, bool joinLast = false);
    bool IsEmpty() const { return steps_.empty(); }
    UndoStep PopLast();
    std::vector<std::u16string> Names() const;
    size_t HeldBytes() const { return heldBytes_; }
    void Clear();
    // Limits in steps and bytes; 0 steps keeps no step.
    void SetLimits(size_t steps, size_t bytes);
    // The object's implementation (any for an invalid impl) changed outside the journal: the steps
    // that would restore it from a state it no longer has go, with every step before them.
    void DropStepsOf(UID uid, ImplementationID impl);

private:
    void trim();
    std::deque<UndoStep> steps_;
    size_t heldBytes_ = 0;
    size_t stepLimit_ = kDefaultStepLimit;
    size_t byteLimit_ = kDefaultByteLimit;
};

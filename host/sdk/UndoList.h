#pragma once
// What the journal keeps to undo a change, and the undo steps of one database. A step holds the
// entries of one command or sequence in the order they were recorded; the list keeps at most a
// number of steps and of bytes, dropping the oldest steps first.

#include "Boss.h"

#include <deque>
#include <string>
#include <vector>

struct JournalEntry {
    enum class Kind { Changed, Created, Deleted };
    Kind kind;
    uint32_t dbSerial;
    UID uid;
    ClassID cls;
    ImplementationID impl;  // Changed: the implementation whose state is kept
    UID previousNextUID;    // Created: the database's next UID before
    bool wasModified;       // the database's modified flag before the change
    Bytes bytes;            // Changed: the implementation's state before
    ObjectState state;      // Deleted: the whole object's state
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
    // The database was saved: undoing any kept step leaves it different from its file.
    void NoteSaved();

private:
    void trim();
    std::deque<UndoStep> steps_;
    size_t heldBytes_ = 0;
    size_t stepLimit_ = kDefaultStepLimit;
    size_t byteLimit_ = kDefaultByteLimit;
};

// The undo steps of one database, within their limits.
#include "UndoList.h"

// Counts capacity, not size, because reserved memory is held as well.
size_t JournalEntry::HeldBytes() const {
    size_t held = bytes.capacity();
    for (const auto& [impl, data] : state) held += sizeof(impl) + data.capacity();
    return held;
}

void UndoList::Push(UndoStep step, bool joinLast) {
    step.heldBytes = sizeof(UndoStep);
    // Measured before the entries are moved away below.
    for (const JournalEntry& entry : step.entries) step.heldBytes += sizeof(JournalEntry) + entry.HeldBytes();
    heldBytes_ += step.heldBytes;
    if (joinLast && !steps_.empty()) {
        // A joined step keeps the earlier name, and its entries follow the older ones in recorded
        // order.
        UndoStep& last = steps_.back();
        last.heldBytes += step.heldBytes;
        last.entries.insert(last.entries.end(), std::make_move_iterator(step.entries.begin()),
                            std::make_move_iterator(step.entries.end()));
    } else {
        steps_.push_back(std::move(step));
    }
    trim();
}

// The list must not be empty; callers check IsEmpty first.
UndoStep UndoList::PopLast() {
    UndoStep step = std::move(steps_.back());
    steps_.pop_back();
    heldBytes_ -= step.heldBytes;
    return step;
}

std::vector<std::u16string> UndoList::Names() const {
    std::vector<std::u16string> names;
    for (const UndoStep& step : steps_) names.push_back(step.name);
    return names;
}

void UndoList::Clear() {
    steps_.clear();
    heldBytes_ = 0;
}

void UndoList::SetLimits(size_t steps, size_t bytes) {
    stepLimit_ = steps;
    byteLimit_ = bytes;
    trim();
}

void UndoList::NoteSaved() {
    for (UndoStep& step : steps_)
        for (JournalEntry& entry : step.entries) entry.wasModified = true;
}

void UndoList::trim() {
    // The byte limit spares the last step, the step limit does not. With a limit of 100 bytes,
    // steps of 60, 30 and 40 lose the first and hold 70.
    while (steps_.size() > stepLimit_ || (steps_.size() > 1 && heldBytes_ > byteLimit_)) {
        heldBytes_ -= steps_.front().heldBytes;
        steps_.pop_front();
    }
}

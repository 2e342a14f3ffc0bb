#pragma once
// Automatic pagination's record of the mount of one item: the command sequence of every change
// of that mount, the rule being placed, and the column states the modular place handler saves so
// that a final part that came out too short can be split again. The pagination run sets the one
// process-wide pointer for the duration of one item mount, through a Scope:
//
// @code
//   MountTransaction transaction(factory->createCommandSequence(key, true));
//   const MountTransaction::Scope current(MountTransaction::current, &transaction);
// @endcode

#include "dtpMount.h"
#include "dtpSaveAndRestore.h"
#include "dtpTemplateItemEntry.h"
#include "dtpVORNCommandSequence.h"

#include <cstdint>
#include <memory>
#include <vector>

struct MountTransaction {
    using Scope = dtpSaveAndRestore<MountTransaction*>;

    // One column's frames as they stood before the done items left the flow.
    struct SavedState {
        int32_t pageIndex = 0;
        int64_t columnIndex = 0;
        // The sequence mark taken when the column was recorded.
        int32_t mark = 0;
        // Largest bottom less smallest top of the column's frames and their sub-frames.
        double height = 0.0;
        std::vector<dtpTemplateItemEntry> entries;
        // The column got neither a complete nor a split frame.
        bool empty = false;
    };

    explicit MountTransaction(std::unique_ptr<dtpVORNCommandSequence> commands = nullptr)
        : sequence(std::move(commands)) {}

    std::unique_ptr<dtpVORNCommandSequence> sequence;
    std::vector<SavedState> savedStates;
    // Not owned: the rule being placed.
    const dtpMount::Info* currentRule = nullptr;
    bool resplitting = false;

    // The mount in progress; null outside an item mount of automatic pagination.
    static inline MountTransaction* current = nullptr;
};

// The undo steps of one database, within their limits.
#include "UndoList.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Compared in blocks first: memcmp is much faster than a loop over bytes.
constexpr size_t kCompareBlock = 256;
// Equal bytes that end a patch; shorter equal runs inside a patch stay in it.
constexpr size_t kPatchGap = 16;

// aEnd and bEnd point past the end of their bytes.
size_t commonSuffix(const uint8_t* aEnd, const uint8_t* bEnd, size_t n) {
    // Whole blocks are compared first and the remainder byte by byte, so the byte loop also finds
    // the exact end inside the first block that differs. With 600 equal bytes, two blocks give 512
    // and the byte loop adds the last 88. The result never exceeds n.
    size_t i = 0;
    while (i + kCompareBlock <= n && std::memcmp(aEnd - i - kCompareBlock, bEnd - i - kCompareBlock, kCompareBlock) == 0)
        i += kCompareBlock;
    while (i < n && aEnd[-1 - static_cast<long>(i)] == bEnd[-1 - static_cast<long>(i)]) ++i;
    return i;
}

}  // namespace

// Splits both states into a front and a common suffix, and needs bytes to hold the full state.
// Take 1 2 3 9 before and 1 5 9 after: the suffix is 1 byte, frontSize is 3 and aligned is 2.
// Position 1 becomes the patch (1, {2}), and bytes keeps the 3 that has no counterpart after.
Bytes JournalEntry::Compact(const Bytes& after) {
    suffix = commonSuffix(bytes.data() + bytes.size(), after.data() + after.size(), std::min(bytes.size(), after.size()));
    afterSize = after.size();
    frontSize = bytes.size() - suffix;
    size_t aligned = std::min(frontSize, after.size() - suffix);
    const uint8_t* a = bytes.data();
    const uint8_t* b = after.data();
    for (size_t i = 0; i < aligned;) {
        if (i + kCompareBlock <= aligned && std::memcmp(a + i, b + i, kCompareBlock) == 0) {
            i += kCompareBlock;
            continue;
        }
        if (a[i] == b[i]) {
            ++i;
            continue;
        }
        size_t start = i, end = i + 1;
        // A patch runs on across short equal runs, since each separate patch costs an offset and a
        // vector. Differences at 10 and 20 make one patch of 11 bytes; differences at 10 and 40
        // make two.
        for (size_t equal = 0; i < aligned && equal < kPatchGap; ++i) {
            if (a[i] == b[i]) {
                ++equal;
            } else {
                equal = 0;
                end = i + 1;
            }
        }
        patches.emplace_back(start, Bytes(a + start, a + end));
        // Steps back over the equal bytes scanned to end the patch; they were not put into it.
        i = end;
    }
    // The shorter vector is copied out of bytes before exchange moves the old one away, so the
    // caller gets the old buffer.
    Bytes full = std::exchange(bytes, Bytes(bytes.begin() + static_cast<long>(aligned),
                                            bytes.begin() + static_cast<long>(frontSize)));
    compact = true;
    return full;
}

bool JournalEntry::Before(const Bytes& after, Bytes& before) const {
    if (!compact) {
        before = bytes;
        return true;
    }
    // Offsets and suffix only fit a state of this size. The caller must pass two different
    // vectors, because before is filled while after is still read.
    if (after.size() != afterSize) return false;
    size_t afterFront = afterSize - suffix;
    size_t aligned = std::min(frontSize, afterFront);
    // Reverses Compact: with 1 5 9 after, the aligned front 1 5 is patched to 1 2, the kept 3 is
    // appended, then the suffix 9.
    before.assign(after.begin(), after.begin() + static_cast<long>(aligned));
    for (const auto& [offset, patch] : patches) std::copy(patch.begin(), patch.end(), before.begin() + static_cast<long>(offset));
    before.insert(before.end(), bytes.begin(), bytes.end());
    before.insert(before.end(), after.begin() + static_cast<long>(afterFront), after.end());
    return true;
}

size_t JournalEntry::HeldBytes() const {
    size_t held = bytes.capacity();
    for (const auto& [offset, patch] : patches) held += sizeof(offset) + sizeof(patch) + patch.capacity();
    for (const auto& [impl, data] : state) held += sizeof(impl) + data.capacity();
    if (change) held += change->HeldBytes();
    return held;
}

void UndoList::Push(UndoStep step, bool joinLast) {
    step.heldBytes = sizeof(UndoStep);
    for (const JournalEntry& entry : step.entries) step.heldBytes += sizeof(JournalEntry) + entry.HeldBytes();
    // Counted whether the step is joined or added, so that heldBytes_ stays the sum over the
    // steps. A joined step loses its own name, and its entries go behind the older ones to keep
    // the recorded order.
    heldBytes_ += step.heldBytes;
    if (joinLast && !steps_.empty()) {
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

// An invalid ID on either side stands for the whole object and matches. If the newest match is the
// third of five steps, the first three go and the last two stay.
void UndoList::DropStepsOf(UID uid, ImplementationID impl) {
    auto touches = [&](const UndoStep& step) {
        return std::any_of(step.entries.begin(), step.entries.end(), [&](const JournalEntry& entry) {
            return entry.uid == uid && (!impl.IsValid() || !entry.impl.IsValid() || entry.impl == impl);
        });
    };
    auto newest = std::find_if(steps_.rbegin(), steps_.rend(), touches);
    if (newest == steps_.rend()) return;
    // The base of a reverse iterator lies one past its element, so the range from the beginning
    // includes the matching step.
    auto end = newest.base();
    for (auto it = steps_.begin(); it != end; ++it) heldBytes_ -= it->heldBytes;
    steps_.erase(steps_.begin(), end);
}

void UndoList::trim() {
    // The byte limit spares the last remaining step, but the step limit does not: a limit of 0
    // empties the list.
    while (steps_.size() > stepLimit_ || (steps_.size() > 1 && heldBytes_ > byteLimit_)) {
        heldBytes_ -= steps_.front().heldBytes;
        steps_.pop_front();
    }
}

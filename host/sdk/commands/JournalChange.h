#pragma once
// A change an implementation reports itself, as the operation that undoes it: a small edit of a
// large object then costs the journal what the edit touched, not a snapshot of the whole object.

#include <cstddef>
#include <memory>
#include <utility>

class IPMUnknown;

class JournalChange {
public:
    virtual ~JournalChange() = default;
    // Undoes the change on the implementation that reported it, which is in the state the change
    // left (every later change of it is undone first).
    virtual void Undo(IPMUnknown* implementation) const = 0;
    // The memory the change holds, itself included.
    virtual size_t HeldBytes() const = 0;
};

// A change undone by undo(Impl&), Impl being the reporting implementation's class; heapBytes is
// what the data undo captured holds on the heap.
template <class Impl, class F>
std::unique_ptr<const JournalChange> MakeJournalChange(F undo, size_t heapBytes = 0) {
    class Change : public JournalChange {
    public:
        Change(F&& undo, size_t heapBytes) : undo_(std::move(undo)), heapBytes_(heapBytes) {}
        void Undo(IPMUnknown* implementation) const override { undo_(*static_cast<Impl*>(implementation)); }
        size_t HeldBytes() const override { return sizeof(*this) + heapBytes_; }

    private:
        F undo_;
        size_t heapBytes_;
    };
    return std::make_unique<Change>(std::move(undo), heapBytes);
}

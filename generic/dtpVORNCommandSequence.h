#pragma once
// A scoped, named host command sequence as host-independent code sees it: it begins when the object
// is made (through the page factory) and ends when it is destroyed. An abortable sequence that is
// not committed by then is undone whole.

#include <cstdint>

class dtpVORNCommandSequence {
public:
    virtual ~dtpVORNCommandSequence() = default;
    virtual void commit() {}
    // A roll-back point: its index, or -1 when the sequence cannot roll back.
    virtual int32_t setMark() { return 0; }
    virtual void rollBackTo(int32_t index) {}
};

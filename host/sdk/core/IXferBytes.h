#pragma once
// A byte transfer: a sink that takes written bytes, or a source read from a position that can be
// moved. A write-only sink implements Write alone: it reads nothing and stays at its start.

#include <cstdint>

class IXferBytes {
public:
    enum SeekFrom : int32_t { kSeekFromStart = 1, kSeekFromCurrent = 2, kSeekFromEnd = 4 };
    enum StreamState : int32_t { kStreamStateGood = 0, kStreamStateEOF = 1, kStreamStateFailure = 2 };

    virtual ~IXferBytes() = default;
    // The number of bytes taken.
    virtual uint32_t Write(const void* buffer, uint32_t count) = 0;
    // The number of bytes copied from the position (which moves past them).
    virtual uint32_t Read(void* buffer, uint32_t count) { return 0; }
    // Moves the position within the bytes (kept between the start and the end) and answers it.
    virtual uint64_t Seek(int64_t offset, SeekFrom from) { return 0; }
    virtual void Flush() {}
    // kStreamStateEOF once the position reached the end.
    virtual StreamState GetStreamState() { return kStreamStateGood; }
    // Moves the position to the end.
    virtual void SetEndOfStream() {}
};

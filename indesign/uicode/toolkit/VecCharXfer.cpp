// A byte vector as a memory stream's source.
#include "VecCharXfer.h"

#include <algorithm>
#include <cstring>

// Serves the stream from a vector it refers to but does not own. Read and Seek share one position
// that stays between 0 and the vector's size, and the end-of-stream state follows from it.
uint32_t VecCharXfer::Write(const void*, uint32_t) { return 0; }

uint32_t VecCharXfer::Read(void* buffer, uint32_t count) {
    // With 10 bytes and position 7, a request for 8 gives 3. The subtraction cannot wrap while the
    // position stays within the size.
    const uint32_t n = uint32_t(std::min<uint64_t>(count, bytes_.size() - position_));
    if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

uint64_t VecCharXfer::Seek(int64_t offset, SeekFrom from) {
    const int64_t size = int64_t(bytes_.size());
    const int64_t base = from == kSeekFromStart ? 0 : from == kSeekFromCurrent ? int64_t(position_) : size;
    // Overflow-free: both sides lie within the vector's size before the clamp.
    const int64_t target = offset > size - base ? size : offset < -base ? 0 : base + offset;
    // From position 4 of 10, an offset of 20 lands on 10 and one of -6 on 0.
    position_ = uint64_t(std::clamp<int64_t>(target, 0, size));
    return position_;
}

IXferBytes::StreamState VecCharXfer::GetStreamState() {
    return position_ >= bytes_.size() ? kStreamStateEOF : kStreamStateGood;
}

void VecCharXfer::SetEndOfStream() { position_ = bytes_.size(); }

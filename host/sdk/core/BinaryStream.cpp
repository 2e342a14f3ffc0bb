// IPMStream over bytes: little-endian values and length-prefixed UTF-16 strings.
#include "BinaryStream.h"

#include <bit>
#include <cstring>

// Moves values between variables and a byte vector, writing or reading through the same methods
// depending on the constructor used. They all pass through xfer, which appends to the output or
// copies from position_ onwards. A read that finds too few bytes sets failed_, leaves the variable
// as it was and makes later reads fail until Rewind. Values are copied in the machine's own byte
// order, hence this check.
static_assert(std::endian::native == std::endian::little, "the stream format is little-endian");

BinaryStream::BinaryStream(Bytes& out) : reading_(false), out_(&out) {}

BinaryStream::BinaryStream(const Bytes& in, std::nullptr_t) : reading_(true), in_(&in) {}

void BinaryStream::xfer(void* data, size_t size) {
    if (!reading_) {
        const auto* p = static_cast<const uint8_t*>(data);
        out_->insert(out_->end(), p, p + size);
        return;
    }
    // position_ never passes the size, so the subtraction cannot wrap, whereas adding size to
    // position_ could.
    if (failed_ || in_->size() - position_ < size) {
        failed_ = true;
        return;
    }
    std::memcpy(data, in_->data() + position_, size);
    position_ += size;
}

void BinaryStream::XferBool(bool& value) {
    uint8_t byte = value ? 1 : 0;
    xfer(&byte, 1);
    if (reading_ && !failed_) value = byte != 0;
}

void BinaryStream::XferByte(uint8_t& value) { xfer(&value, sizeof value); }
void BinaryStream::XferInt16(int16_t& value) { xfer(&value, sizeof value); }
void BinaryStream::XferInt32(int32_t& value) { xfer(&value, sizeof value); }
void BinaryStream::XferInt64(int64_t& value) { xfer(&value, sizeof value); }
void BinaryStream::XferReal(double& value) { xfer(&value, sizeof value); }
void BinaryStream::XferUID(UID& value) { xfer(&value, sizeof value); }

void BinaryStream::XferWideString(std::u16string& value) {
    int32_t length = static_cast<int32_t>(value.size());
    XferInt32(length);
    if (!reading_) {
        xfer(value.data(), value.size() * sizeof(char16_t));
        return;
    }
    // Checked before the string is allocated, so a bad length costs no memory. The length counts
    // code units: 7 remaining bytes hold 3, and a length of 4 fails.
    if (failed_ || length < 0 || static_cast<size_t>(length) > (in_->size() - position_) / sizeof(char16_t)) {
        failed_ = true;
        return;
    }
    std::u16string text(static_cast<size_t>(length), u'\0');
    xfer(text.data(), text.size() * sizeof(char16_t));
    value = std::move(text);
}

int32_t BinaryStream::GetStreamState() const {
    // A writer has no input, so reading_ must be tested before AtEnd uses in_.
    if (reading_ && AtEnd()) return kStreamStateEOF;
    return failed_ ? kStreamStateFailure : kStreamStateGood;
}

bool BinaryStream::Rewind() {
    if (!reading_) return false;
    position_ = 0;
    failed_ = false;
    return true;
}

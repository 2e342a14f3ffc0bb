#pragma once
// IPMStream over bytes: little-endian fixed-width values; strings as a 32-bit length followed by
// their UTF-16 code units. Used for plug-in data slots and for the journal's object states.

#include "IPMStream.h"

#include <cstddef>
#include <vector>

using Bytes = std::vector<uint8_t>;

class BinaryStream final : public IPMStream {
public:
    // A writing stream that appends to bytes.
    explicit BinaryStream(Bytes& out);
    // A reading stream over bytes.
    explicit BinaryStream(const Bytes& in, std::nullptr_t);

    bool IsReading() const override { return reading_; }
    bool Failed() const override { return failed_; }
    bool Rewind() override;
    // A reader at its end (or past it) reports the end of the stream.
    int32_t GetStreamState() const override;
    // True when a reading stream has consumed every byte.
    bool AtEnd() const { return position_ >= in_->size(); }

    void XferBool(bool& value) override;
    void XferByte(uint8_t& value) override;
    void XferInt16(int16_t& value) override;
    void XferInt32(int32_t& value) override;
    void XferInt64(int64_t& value) override;
    void XferReal(double& value) override;
    void XferUID(UID& value) override;
    void XferWideString(std::u16string& value) override;

private:
    void xfer(void* data, size_t size);
    bool reading_;
    bool failed_ = false;
    Bytes* out_ = nullptr;
    const Bytes* in_ = nullptr;
    size_t position_ = 0;
};

// Reading streams over memory, and UTF-16 text through any stream.
#include "StreamUtil.h"

#include "BinaryStream.h"

#include <cstring>

namespace {

// Owns its bytes and reads them through a BinaryStream.
class MemoryReadStream final : public IPMStream {
public:
    MemoryReadStream(const void* data, size_t size) : bytes_(size), reader_(bytes_, nullptr) {
        if (size) std::memcpy(bytes_.data(), data, size);
    }
    bool IsReading() const override { return true; }
    bool Failed() const override { return reader_.Failed(); }
    int32_t GetStreamState() const override { return reader_.GetStreamState(); }
    bool Rewind() override { return reader_.Rewind(); }
    void XferBool(bool& value) override { reader_.XferBool(value); }
    void XferByte(uint8_t& value) override { reader_.XferByte(value); }
    void XferInt16(int16_t& value) override { reader_.XferInt16(value); }
    void XferInt32(int32_t& value) override { reader_.XferInt32(value); }
    void XferInt64(int64_t& value) override { reader_.XferInt64(value); }
    void XferReal(double& value) override { reader_.XferReal(value); }
    void XferUID(UID& value) override { reader_.XferUID(value); }
    void XferWideString(std::u16string& value) override { reader_.XferWideString(value); }

private:
    Bytes bytes_;
    BinaryStream reader_;
};

}  // namespace

namespace StreamUtil {

std::unique_ptr<IPMStream> CreatePointerStreamRead(const void* data, size_t size) {
    if (!data && size) return nullptr;
    return std::make_unique<MemoryReadStream>(data, size);
}

std::u16string ReadCodeUnits(IPMStream* stream) {
    std::u16string text;
    while (stream && stream->IsReading()) {
        int16_t unit = 0;
        stream->XferInt16(unit);
        if (stream->Failed()) break;
        text += static_cast<char16_t>(static_cast<uint16_t>(unit));
    }
    return text;
}

void WriteCodeUnits(IPMStream* stream, const std::u16string& text) {
    for (char16_t c : text) {
        auto unit = static_cast<int16_t>(c);
        stream->XferInt16(unit);
    }
}

}  // namespace StreamUtil

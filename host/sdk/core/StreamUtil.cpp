// Reading streams over memory, and UTF-16 text through any stream.
#include "StreamUtil.h"

#include "BinaryStream.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

// Owns its bytes and reads them through a BinaryStream.
class MemoryReadStream final : public IPMStream {
public:
    // bytes_ must stay declared before reader_, which is built on it. The copy frees the caller to
    // drop its data afterwards, and is skipped for size 0, where data may be null.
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

// Reads raw bytes from a byte source; a value the source cannot give whole fails the stream.
class XferReadStream final : public IPMStream {
public:
    // source_ is the pointer used in both cases. Without owned, the caller must keep the source
    // alive as long as the stream.
    explicit XferReadStream(IXferBytes* source, std::unique_ptr<IXferBytes> owned = nullptr)
        : owned_(std::move(owned)), source_(source) {}
    bool IsReading() const override { return true; }
    bool Failed() const override { return failed_; }
    int32_t GetStreamState() const override {
        // A failure outranks the end of the source.
        return failed_ ? kStreamStateFailure : source_->GetStreamState() == IXferBytes::kStreamStateEOF ? kStreamStateEOF : kStreamStateGood;
    }
    bool Rewind() override {
        // Clears the failure as well, so a stream read to its end can be read again, provided the
        // source really returns to position 0.
        failed_ = false;
        return source_->Seek(0, IXferBytes::kSeekFromStart) == 0;
    }
    void XferBool(bool& value) override {
        uint8_t byte = value;
        // byte starts from value, so a failed read leaves the bool unchanged.
        XferByte(byte);
        value = byte != 0;
    }
    void XferByte(uint8_t& value) override { xfer(&value, sizeof value); }
    void XferInt16(int16_t& value) override { xfer(&value, sizeof value); }
    // Numbers are taken in the machine's own byte order, with no conversion: on a little-endian
    // machine the bytes 01 00 00 00 read as 1.
    void XferInt32(int32_t& value) override { xfer(&value, sizeof value); }
    void XferInt64(int64_t& value) override { xfer(&value, sizeof value); }
    void XferReal(double& value) override { xfer(&value, sizeof value); }
    void XferUID(UID& value) override { xfer(&value, sizeof value); }
    // Raw bytes carry no strings.
    void XferWideString(std::u16string&) override { failed_ = true; }

private:
    void xfer(void* value, uint32_t size) {
        if (failed_) return;
        // Eight bytes hold the widest values passed here, int64_t and double. Reading into this
        // buffer first keeps a short read from changing half of the caller's value: with three
        // bytes left, an int32_t fails and stays as it was.
        unsigned char bytes[8];
        if (source_->Read(bytes, size) != size) {
            failed_ = true;
            return;
        }
        std::memcpy(value, bytes, size);
    }
    std::unique_ptr<IXferBytes> owned_;
    IXferBytes* source_;
    bool failed_ = false;
};

class FileXfer final : public IXferBytes {
public:
    explicit FileXfer(const std::string& path) : file_(path, std::ios::binary) {
        // The size is found by seeking to the end. If the file did not open, the seeks do nothing
        // and size_ stays 0.
        file_.seekg(0, std::ios::end);
        size_ = file_ ? uint64_t(file_.tellg()) : 0;
        file_.seekg(0);
    }
    bool IsOpen() const { return bool(file_); }
    uint32_t Write(const void*, uint32_t) override { return 0; }
    uint32_t Read(void* buffer, uint32_t count) override {
        file_.read(static_cast<char*>(buffer), count);
        auto read = static_cast<uint32_t>(file_.gcount());
        at_ += read;
        // A read past the end sets the stream's fail state, in which later seeks and reads would
        // do nothing; clearing it keeps Seek usable.
        file_.clear();
        return read;
    }
    uint64_t Seek(int64_t offset, SeekFrom from) override {
        int64_t base = from == kSeekFromStart ? 0 : from == kSeekFromCurrent ? int64_t(at_) : int64_t(size_);
        // Positions are held within the file: in one of 100 bytes, moving 20 on from 90 stops at
        // 100, and moving back 200 stops at 0.
        at_ = uint64_t(std::clamp<int64_t>(base + offset, 0, int64_t(size_)));
        file_.seekg(std::streamoff(at_));
        return at_;
    }
    // Reports the end as soon as the last byte is consumed, before any read comes up short, and at
    // once for an empty file.
    StreamState GetStreamState() override { return at_ >= size_ ? kStreamStateEOF : kStreamStateGood; }
    void SetEndOfStream() override { Seek(0, kSeekFromEnd); }

private:
    std::ifstream file_;
    uint64_t size_ = 0, at_ = 0;
};

}  // namespace

namespace StreamUtil {

std::unique_ptr<IPMStream> CreateMemoryStreamRead(IXferBytes* source) {
    return source ? std::make_unique<XferReadStream>(source) : nullptr;
}

std::unique_ptr<IPMStream> CreateFileStreamRead(const std::string& path) {
    auto file = std::make_unique<FileXfer>(path);
    if (!file->IsOpen()) return nullptr;
    // Taken before the move, which leaves file empty.
    IXferBytes* source = file.get();
    return std::make_unique<XferReadStream>(source, std::move(file));
}

bool ReadAll(IPMStream* stream, std::vector<uint8_t>& bytes, size_t limit) {
    bytes.clear();
    for (;;) {
        uint8_t byte = 0;
        stream->XferByte(byte);
        // The end of the data shows only as a failed read, so this is the normal way out and the
        // stream is left failed.
        if (stream->Failed()) return true;
        // Tested after a byte has been read, so exactly limit bytes are accepted: with a limit of
        // 3, the fourth byte empties the result and gives false.
        if (bytes.size() == limit) {
            bytes.clear();
            return false;
        }
        bytes.push_back(byte);
    }
}


std::unique_ptr<IPMStream> CreatePointerStreamRead(const void* data, size_t size) {
    // Null is accepted only with size 0, as an empty stream.
    if (!data && size) return nullptr;
    return std::make_unique<MemoryReadStream>(data, size);
}

// Reads until the stream fails, so the text must be the last thing in it. A single byte left over
// makes no unit and is dropped; a null or writing stream gives an empty text.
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
        // XferInt16 takes a reference it may write to, so each unit goes through a local copy.
        // Neither a count nor a terminator is written.
        auto unit = static_cast<int16_t>(c);
        stream->XferInt16(unit);
    }
}

}  // namespace StreamUtil

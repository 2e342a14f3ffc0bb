// Image sizes from file headers, read through a bounded reader that never leaves the file.
#include "ImageHeader.h"

#include <array>
#include <fstream>

namespace {

// Reads from a file within its size; every read past the end fails.
class Reader {
public:
    // A file that cannot be opened, or whose end cannot be found, keeps a size of 0, so each later
    // read of a byte or more fails.
    explicit Reader(const std::string& path) : in_(path, std::ios::binary) {
        if (!in_) return;
        in_.seekg(0, std::ios::end);
        size_ = static_cast<uint64_t>(std::max<std::streamoff>(0, in_.tellg()));
    }
    uint64_t Size() const { return size_; }
    bool Read(uint64_t offset, void* out, size_t count) {
        // The offset is tested first so that the subtraction cannot wrap: with 20 bytes, offset 18
        // and count 4, 4 > 2 is refused.
        if (!in_ || offset > size_ || count > size_ - offset) return false;
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(static_cast<char*>(out), static_cast<std::streamsize>(count));
        return static_cast<size_t>(in_.gcount()) == count;
    }

private:
    std::ifstream in_;
    uint64_t size_ = 0;
};

// The operands are widened before the shift; the bytes 01 02 give 258 here and 513 in le16.
uint32_t be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t be32(const uint8_t* p) { return (be16(p) << 16) | be16(p + 2); }
uint32_t le16(const uint8_t* p) { return (uint32_t(p[1]) << 8) | p[0]; }
uint32_t le32(const uint8_t* p) { return (le16(p + 2) << 16) | le16(p); }

// The last gate of each parser, so a field left at 0 or a value with the top bit set becomes no
// size.
std::optional<ImageSize> accept(uint32_t width, uint32_t height) {
    if (width == 0 || height == 0 || width > ImageHeader::kMaxDimension || height > ImageHeader::kMaxDimension)
        return std::nullopt;
    return ImageSize{width, height};
}

std::optional<ImageSize> png(Reader& r) {
    // Signature, then the IHDR chunk: length, type, width, height.
    uint8_t h[24];
    // The signature was matched by ReadSize; here the chunk type at byte 12 is checked, as width
    // and height at 16 and 20 mean nothing in another chunk.
    if (!r.Read(0, h, sizeof h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR") return std::nullopt;
    return accept(be32(h + 16), be32(h + 20));
}

std::optional<ImageSize> gif(Reader& r) {
    uint8_t h[10];
    if (!r.Read(0, h, sizeof h)) return std::nullopt;
    // This is the logical screen size after the six signature bytes, not the size of a single
    // frame.
    return accept(le16(h + 6), le16(h + 8));
}

bool isStartOfFrame(uint8_t marker) {
    // C4, C8 and CC lie in the range but start no frame, so their contents must not be read as a
    // size.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

std::optional<ImageSize> jpeg(Reader& r) {
    uint64_t pos = 2;
    for (int32_t segment = 0; segment < ImageHeader::kMaxJpegSegments; ++segment) {
        uint8_t b = 0;
        if (!r.Read(pos, &b, 1) || b != 0xff) return std::nullopt;
        uint8_t marker = 0xff;
        while (marker == 0xff) {  // fill bytes
            // pos moves before each read, so the loop ends with pos on the marker byte itself,
            // however many FF bytes pad it.
            if (!r.Read(++pos, &marker, 1)) return std::nullopt;
        }
        ++pos;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;          // image data before a frame
        uint8_t len[2];
        // The length counts its own two bytes, so less than 2 is malformed.
        if (!r.Read(pos, len, 2) || be16(len) < 2) return std::nullopt;
        if (isStartOfFrame(marker)) {
            uint8_t f[5];  // precision, height, width
            if (!r.Read(pos + 2, f, sizeof f)) return std::nullopt;
            return accept(be16(f + 3), be16(f + 1));
        }
        // With the length field at 4 and a length of 16, the next marker is expected at 20.
        pos += be16(len);
    }
    return std::nullopt;
}

std::optional<ImageSize> tiff(Reader& r, bool little) {
    auto u16 = [little](const uint8_t* p) { return little ? le16(p) : be16(p); };
    auto u32 = [little](const uint8_t* p) { return little ? le32(p) : be32(p); };
    uint8_t h[8];
    if (!r.Read(0, h, sizeof h)) return std::nullopt;
    // Held in 64 bits so that the entry offsets below cannot wrap; Reader refuses those beyond the
    // file.
    uint64_t ifd = u32(h + 4);
    uint8_t countBytes[2];
    if (!r.Read(ifd, countBytes, 2)) return std::nullopt;
    uint32_t count = u16(countBytes);
    uint32_t width = 0, height = 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t e[12];  // tag, type, count, value
        if (!r.Read(ifd + 2 + 12ull * i, e, sizeof e)) return std::nullopt;
        uint32_t tag = u16(e), type = u16(e + 2);
        if (tag != 256 && tag != 257) continue;
        // A 16-bit value sits in the first two bytes of the field: big-endian 00 40 00 00 is 64,
        // where a 32-bit read would give 4194304. Other types give 0, which accept refuses.
        uint32_t value = type == 3 ? u16(e + 8) : type == 4 ? u32(e + 8) : 0;
        (tag == 256 ? width : height) = value;
    }
    return accept(width, height);
}

}  // namespace

std::optional<ImageSize> ImageHeader::ReadSize(const std::string& path) {
    Reader r(path);
    uint8_t magic[8];
    if (!r.Read(0, magic, sizeof magic)) return std::nullopt;
    static constexpr std::array<uint8_t, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::equal(kPng.begin(), kPng.end(), magic)) return png(r);
    if (magic[0] == 0xff && magic[1] == 0xd8) return jpeg(r);
    std::string head(reinterpret_cast<char*>(magic), 6);
    if (head == "GIF87a" || head == "GIF89a") return gif(r);
    // The explicit length keeps the zero byte, which would otherwise end the string early.
    if (head.compare(0, 4, std::string("II*\0", 4)) == 0) return tiff(r, true);
    if (head.compare(0, 4, std::string("MM\0*", 4)) == 0) return tiff(r, false);
    return std::nullopt;
}

#pragma once
// Image files of a given pixel size, as small as their headers allow: what the stand-in's import
// reads (it decodes no pixels).

#include <cstdint>
#include <fstream>
#include <string>

namespace ImageFixtures {

inline void put16be(std::string& s, uint32_t v) { s += char(v >> 8), s += char(v); }
inline void put32be(std::string& s, uint32_t v) { put16be(s, v >> 16), put16be(s, v & 0xffff); }
inline void put16le(std::string& s, uint32_t v) { s += char(v), s += char(v >> 8); }
inline void put32le(std::string& s, uint32_t v) { put16le(s, v & 0xffff), put16le(s, v >> 16); }

inline std::string Png(uint32_t width, uint32_t height) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    put32be(s, 13);
    s += "IHDR";
    put32be(s, width);
    put32be(s, height);
    s += std::string("\x08\x02\x00\x00\x00", 5);
    put32be(s, 0);  // CRC, not checked
    return s;
}

// An APP0 segment and fill bytes before the frame header, as cameras write them.
inline std::string Jpeg(uint32_t width, uint32_t height) {
    std::string s("\xff\xd8\xff\xe0", 4);
    put16be(s, 16);
    s += std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
    s += std::string("\xff\xff\xc0", 3);
    put16be(s, 17);
    s += char(8);
    put16be(s, height);
    put16be(s, width);
    s += std::string(12, '\0');
    s += std::string("\xff\xd9", 2);
    return s;
}

inline std::string Gif(uint32_t width, uint32_t height) {
    std::string s("GIF89a");
    put16le(s, width);
    put16le(s, height);
    s += std::string("\0\0\0", 3);
    return s;
}

// Little-endian with SHORT sizes, or big-endian with LONG sizes.
inline std::string Tiff(uint32_t width, uint32_t height, bool little) {
    auto p16 = little ? put16le : put16be;
    auto p32 = little ? put32le : put32be;
    std::string s = little ? std::string("II*\0", 4) : std::string("MM\0*", 4);
    p32(s, 8);
    p16(s, 3);
    auto entry = [&](uint32_t tag, uint32_t value) {
        p16(s, tag);
        p16(s, little ? 3 : 4);
        p32(s, 1);
        if (little) {
            p16(s, value);
            p16(s, 0);
        } else {
            p32(s, value);
        }
    };
    entry(254, 0);
    entry(256, width);
    entry(257, height);
    p32(s, 0);
    return s;
}

inline void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace ImageFixtures

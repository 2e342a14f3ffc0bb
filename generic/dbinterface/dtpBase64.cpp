// Base64 encoding (standard and URL-safe) and decoding that skips what is not of the alphabet.
#include "dtpBase64.h"

#include <array>
#include <bit>
#include <cstring>

namespace {
constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrlSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Digit values run from 0 to 63, so 64 marks a byte outside the alphabet without clashing with one
// of them.
constexpr uint8_t kNotADigit = 64;

// Filled with the mark first, then the 64 standard digits. "=", "-" and "_" keep the mark, as do
// blanks and line breaks.
constexpr std::array<uint8_t, 256> makeDecodeTable() {
    std::array<uint8_t, 256> table{};
    for (auto& v : table) v = kNotADigit;
    for (uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kStandard[i])] = i;
    return table;
}
constexpr std::array<uint8_t, 256> kDecode = makeDecodeTable();

// The two digits of every 12-bit half of a group of three bytes: a preview's megabyte is
// encoded with two look-ups per three bytes.
using DigitPairs = std::array<std::array<char, 2>, 4096>;
// The upper six bits of the index choose the first character and the lower six the second. "Man"
// is 0x4D616E: its upper half 0x4D6 gives digits 19 and 22, "TW", its lower half 0x16E gives 5 and
// 46, "Fu".
constexpr DigitPairs makeDigitPairs(const char* alphabet) {
    DigitPairs pairs{};
    for (size_t i = 0; i < pairs.size(); ++i) pairs[i] = {alphabet[i >> 6], alphabet[i & 63]};
    return pairs;
}
constexpr DigitPairs kStandardPairs = makeDigitPairs(kStandard);
constexpr DigitPairs kUrlSafePairs = makeDigitPairs(kUrlSafe);

// The caller provides (count + 2) / 3 * 4 characters at o; no terminating zero is written, and a
// count of zero writes nothing.
void encodeInto(const uint8_t* in, size_t count, bool urlSafe, char* o) {
    const char* alphabet = urlSafe ? kUrlSafe : kStandard;
    const DigitPairs& pairs = urlSafe ? kUrlSafePairs : kStandardPairs;
    // Whole groups of three bytes without a test per byte: two groups from one eight-byte load
    // while it stays inside the data, then one by one.
    const size_t whole = count - count % 3;
    size_t i = 0;
    // Each pass reads eight bytes but uses six, hence the test for i + 8. With nine bytes, one
    // pass encodes six and the loop below takes the last three.
    for (; i + 8 <= count; i += 6, o += 8) {
        uint64_t v;
        std::memcpy(&v, in + i, sizeof v);
        // The shifts below need the first input byte in the highest bits; the lowest 16 bits are
        // the two bytes left for the next pass.
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        std::memcpy(o, pairs[v >> 52].data(), 2);
        std::memcpy(o + 2, pairs[(v >> 40) & 0xFFF].data(), 2);
        std::memcpy(o + 4, pairs[(v >> 28) & 0xFFF].data(), 2);
        std::memcpy(o + 6, pairs[(v >> 16) & 0xFFF].data(), 2);
    }
    for (; i < whole; i += 3, o += 4) {
        const uint32_t group = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        std::memcpy(o, pairs[group >> 12].data(), 2);
        std::memcpy(o + 2, pairs[group & 0xFFF].data(), 2);
    }
    // One or two bytes remain, and the missing bits count as zero: "M" becomes "TQ==", "Ma"
    // becomes "TWE=".
    if (count > whole) {
        const uint8_t b0 = in[whole];
        const uint8_t b1 = count - whole > 1 ? in[whole + 1] : 0;
        o[0] = alphabet[b0 >> 2];
        o[1] = alphabet[((b0 << 4) & 63) | (b1 >> 4)];
        o[2] = count - whole > 1 ? alphabet[(b1 << 2) & 63] : '=';
        o[3] = '=';
    }
}
}  // namespace

std::string base64Encode(const void* data, size_t count, bool urlSafe) {
    std::string out((count + 2) / 3 * 4, '\0');
    encodeInto(static_cast<const uint8_t*>(data), count, urlSafe, out.data());
    return out;
}

void base64EncodeInto(const uint8_t* data, size_t count, char* out) { encodeInto(data, count, false, out); }

std::vector<uint8_t> base64Decode(const std::string& text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int digits = 0;
    for (unsigned char c : text) {
        const uint8_t v = kDecode[c];
        if (v == kNotADigit) continue;
        // Skipped bytes change neither group nor digits, so a line break may fall inside a group
        // of four.
        group = (group << 6) | v;
        if (++digits == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            out.push_back(static_cast<uint8_t>(group >> 8));
            out.push_back(static_cast<uint8_t>(group));
            group = 0;
            digits = 0;
        }
    }
    // Two digits carry one byte, three carry two; a lone digit carries no whole byte.
    if (digits >= 2) {
        // Zero bits stand in for the missing digits, so the bytes sit where a full group has them:
        // "TQ" is 0x4D0, shifted by 12 to 0x4D0000, and yields 0x4D.
        group <<= 6 * (4 - digits);
        out.push_back(static_cast<uint8_t>(group >> 16));
        if (digits == 3) out.push_back(static_cast<uint8_t>(group >> 8));
    }
    return out;
}

std::vector<uint8_t> base64DecodeStrict(const std::string& text) {
    size_t digits = 0, padding = 0;
    for (unsigned char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            ++padding;
        } else if (kDecode[c] == kNotADigit || padding > 0) {
            return {};
        } else {
            ++digits;
        }
    }
    // Padding may be left out, but if present it must complete the last group: "TQ" and "TQ=="
    // pass, "TQ=" does not. Empty text passes too, so its result looks the same as a refusal.
    if (padding > 2 || digits % 4 == 1 || (padding > 0 && (digits + padding) % 4 != 0)) return {};
    return base64Decode(text);
}

std::string decodePassword(const std::string& text, bool decode) {
    if (!decode) return text;
    const std::vector<uint8_t> bytes = base64Decode(text);
    std::string clear;
    for (uint8_t b : bytes) {
        if (b == 0) break;
        clear.push_back(static_cast<char>(b));
    }
    return clear;
}

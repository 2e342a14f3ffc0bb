// The reference UTF-16 <-> UTF-8 conversion, strict or lenient.
#include "dtpConvertUTF.h"

namespace {

// Converts text between UTF-16 and UTF-8 one character at a time. Each converter works on local
// copies of the two cursors and stores them back on every exit, so after a stop the caller can see
// how far it got and resume there. Before a stop the source is moved back to the start of the
// character concerned, and nothing of that character has been written. The UTF-8 reader passes
// each sequence through isLegalUTF8 before decoding it.
constexpr uint32_t kReplacementChar = 0xFFFD;
constexpr uint32_t kMaxLegalUTF32 = 0x10FFFF;
constexpr uint32_t kSurHighStart = 0xD800, kSurHighEnd = 0xDBFF;
constexpr uint32_t kSurLowStart = 0xDC00, kSurLowEnd = 0xDFFF;

// Number of trailing bytes after a lead byte, and the offsets removed once a sequence is summed.
constexpr int trailingBytes(unsigned char lead) {
    // A stray continuation byte (0x80 to 0xBF) also gives 0 and is then refused by isLegalUTF8 as
    // a one-byte sequence.
    return lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : lead < 0xFC ? 4 : 5;
}
// Indexed by the number of trailing bytes. The decoder adds up whole bytes, marker bits included,
// and subtracts them in one go: C3 A9 sums to 0x30C0 + 0xA9 = 0x3169, less 0x3080 is 0xE9.
constexpr uint32_t kOffsetsFromUTF8[6] = {0x00000000UL, 0x00003080UL, 0x000E2080UL,
                                          0x03C82080UL, 0xFA082080UL, 0x82082080UL};
// Indexed by the total sequence length, not by the trailing bytes.
constexpr unsigned char kFirstByteMark[7] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

}  // namespace

bool isLegalUTF8(const unsigned char* source, int length) {
    if (length < 1 || length > 4) return false;
    // The bytes are checked from the last to the first, so that the cases can fall through; at
    // case 2 the variable a holds the second byte, whose range depends on the lead.
    const unsigned char* srcptr = source + length;
    unsigned char a;
    switch (length) {
    case 4:
        if ((a = (*--srcptr)) < 0x80 || a > 0xBF) return false;
        [[fallthrough]];
    case 3:
        if ((a = (*--srcptr)) < 0x80 || a > 0xBF) return false;
        [[fallthrough]];
    case 2:
        if ((a = (*--srcptr)) > 0xBF) return false;
        switch (*source) {
        // After E0 a smaller second byte would encode a value below 0x800, which belongs in two
        // bytes.
        case 0xE0: if (a < 0xA0) return false; break;
        // The narrowed ranges still start at 0x80: a byte below is no continuation byte.
        case 0xED: if (a < 0x80 || a > 0x9F) return false; break;
        // Below 0x90 the value would be under 0x10000 and fit in three bytes.
        case 0xF0: if (a < 0x90) return false; break;
        // F4 8F BF BF is U+10FFFF, the last code point.
        case 0xF4: if (a < 0x80 || a > 0x8F) return false; break;
        default: if (a < 0x80) return false;
        }
        [[fallthrough]];
    case 1:
        // Refuses continuation bytes as a lead, and C0 and C1, which could only spell ASCII in two
        // bytes.
        if (*source >= 0x80 && *source < 0xC2) return false;
    }
    return *source <= 0xF4;
}

dtpConversionResult convertUTF16toUTF8(const char16_t** sourceStart, const char16_t* sourceEnd,
                                       unsigned char** targetStart, unsigned char* targetEnd, int flags) {
    dtpConversionResult result = conversionOK;
    const char16_t* source = *sourceStart;
    unsigned char* target = *targetStart;
    while (source < sourceEnd) {
        const char16_t* oldSource = source;
        uint32_t ch = *source++;
        if (ch >= kSurHighStart && ch <= kSurHighEnd) {
            if (source < sourceEnd) {
                uint32_t ch2 = *source;
                if (ch2 >= kSurLowStart && ch2 <= kSurLowEnd) {
                    // D83D DE00 gives 0xF400 + 0x200 + 0x10000 = 0x1F600.
                    ch = ((ch - kSurHighStart) << 10) + (ch2 - kSurLowStart) + 0x10000;
                    ++source;
                } else if (flags == dtpStrictConversion) {
                    --source;
                    result = sourceIllegal;
                    break;
                }
            } else if (flags == dtpStrictConversion) {
                // A high surrogate at the very end may still be completed by more input.
                --source;
                result = sourceExhausted;
                break;
            }
        } else if (flags == dtpStrictConversion && ch >= kSurLowStart && ch <= kSurLowEnd) {
            --source;
            result = sourceIllegal;
            break;
        }
        // A lone surrogate that lenient mode let through falls in the three-byte range: D800
        // becomes ED A0 80.
        int bytesToWrite = ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : ch < 0x110000 ? 4 : 3;
        if (ch >= 0x110000) ch = kReplacementChar;
        if (target + bytesToWrite > targetEnd) {
            // Goes back to oldSource rather than one unit, since a surrogate pair has consumed
            // two.
            source = oldSource;
            result = targetExhausted;
            break;
        }
        // The bytes are filled in from the last to the first, six bits at a time, so target jumps
        // to the end, walks back and is advanced again below. U+20AC is written as AC, 82, E2 and
        // reads E2 82 AC.
        target += bytesToWrite;
        switch (bytesToWrite) {
        case 4: *--target = static_cast<unsigned char>((ch | 0x80) & 0xBF); ch >>= 6; [[fallthrough]];
        case 3: *--target = static_cast<unsigned char>((ch | 0x80) & 0xBF); ch >>= 6; [[fallthrough]];
        case 2: *--target = static_cast<unsigned char>((ch | 0x80) & 0xBF); ch >>= 6; [[fallthrough]];
        case 1: *--target = static_cast<unsigned char>(ch | kFirstByteMark[bytesToWrite]);
        }
        target += bytesToWrite;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

dtpConversionResult convertUTF8toUTF16(const unsigned char** sourceStart, const unsigned char* sourceEnd,
                                       char16_t** targetStart, char16_t* targetEnd, int flags) {
    dtpConversionResult result = conversionOK;
    const unsigned char* source = *sourceStart;
    char16_t* target = *targetStart;
    while (source < sourceEnd) {
        int extra = trailingBytes(*source);
        // Tested before legality, which would otherwise read past the end. A cut-off tail is
        // therefore reported as exhausted even if the bytes present are already wrong.
        if (extra >= sourceEnd - source) {
            result = sourceExhausted;
            break;
        }
        if (!isLegalUTF8(source, extra + 1)) {
            result = sourceIllegal;
            break;
        }
        uint32_t ch = 0;
        // Only 0 to 3 can arrive here, as isLegalUTF8 refuses longer sequences.
        switch (extra) {
        case 3: ch += *source++; ch <<= 6; [[fallthrough]];
        case 2: ch += *source++; ch <<= 6; [[fallthrough]];
        case 1: ch += *source++; ch <<= 6; [[fallthrough]];
        case 0: ch += *source++;
        }
        ch -= kOffsetsFromUTF8[extra];
        if (target >= targetEnd) {
            source -= extra + 1;
            result = targetExhausted;
            break;
        }
        if (ch <= 0xFFFF) {
            if (ch >= kSurHighStart && ch <= kSurLowEnd) {
                if (flags == dtpStrictConversion) {
                    source -= extra + 1;
                    result = sourceIllegal;
                    break;
                }
                *target++ = static_cast<char16_t>(kReplacementChar);
            } else {
                *target++ = static_cast<char16_t>(ch);
            }
        } else if (ch > kMaxLegalUTF32) {
            if (flags == dtpStrictConversion) {
                source -= extra + 1;
                result = sourceIllegal;
                break;
            }
            *target++ = static_cast<char16_t>(kReplacementChar);
        } else {
            // A surrogate pair needs two free units; half a pair is never written.
            if (target + 1 >= targetEnd) {
                source -= extra + 1;
                result = targetExhausted;
                break;
            }
            // The remaining 20 bits are split in halves: 0x1F600 leaves 0xF600, giving 0x3D and
            // 0x200, hence D83D DE00.
            ch -= 0x10000;
            *target++ = static_cast<char16_t>((ch >> 10) + kSurHighStart);
            *target++ = static_cast<char16_t>((ch & 0x3FF) + kSurLowStart);
        }
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

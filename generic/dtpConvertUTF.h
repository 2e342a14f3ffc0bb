#pragma once
// The reference UTF-16 <-> UTF-8 conversion. Both cursors are advanced past what was converted.

#include <cstdint>

enum dtpConversionResult : int {
    conversionOK = 0,     // conversion done
    sourceExhausted = 1,  // a sequence is cut off by the end of the source
    targetExhausted = 2,  // no room for the next character; the source cursor stays before it
    sourceIllegal = 3     // the source cursor stays before the offending sequence
};

enum dtpConversionFlags : int { dtpStrictConversion = 0, dtpLenientConversion = 1 };

// Strict: an unpaired surrogate gives sourceIllegal, a high surrogate as the last unit
// sourceExhausted. Lenient: lone surrogates are written as three-byte sequences.
dtpConversionResult convertUTF16toUTF8(const char16_t** sourceStart, const char16_t* sourceEnd,
                                       unsigned char** targetStart, unsigned char* targetEnd,
                                       int flags);

// Strict: an ill-formed sequence, an encoded surrogate or a value above U+10FFFF gives
// sourceIllegal. Lenient: decoded values out of range become U+FFFD; a sequence that
// isLegalUTF8 rejects still stops the conversion.
dtpConversionResult convertUTF8toUTF16(const unsigned char** sourceStart, const unsigned char* sourceEnd,
                                       char16_t** targetStart, char16_t* targetEnd, int flags);

// The reference legality rules for one sequence of 1 to 4 bytes.
bool isLegalUTF8(const unsigned char* source, int length);

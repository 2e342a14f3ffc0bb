// The size and element count of XML text read whole, checked before reading.
#include "dtpXMLReadLimit.h"

#include "dtpLimits.h"

#include <cstdint>
#include <cstring>

namespace {

// The number of "<" in the text, counted in blocks of eight code units (the compiler's portable
// vector types): a reading checks every text it reads, and a count by unit cost a tenth of it.
size_t countTagStarts(const std::u16string& text) {
    using Units = uint16_t __attribute__((vector_size(16)));
    constexpr size_t kUnits = sizeof(Units) / sizeof(char16_t);
    // A lane counts up to this many blocks before its sum is taken.
    constexpr size_t kBlocksPerSum = 0xFFFF;
    const Units lt = Units{} + uint16_t{u'<'};
    size_t count = 0, i = 0;
    while (i + kUnits <= text.size()) {
        Units sums{};
        for (size_t blocks = 0; blocks < kBlocksPerSum && i + kUnits <= text.size(); ++blocks, i += kUnits) {
            Units units;
            std::memcpy(&units, text.data() + i, sizeof units);
            sums -= static_cast<Units>(units == lt);  // a match is all ones: -1
        }
        for (size_t lane = 0; lane < kUnits; ++lane) count += sums[lane];
    }
    for (; i < text.size(); ++i) count += text[i] == u'<';
    return count;
}

}  // namespace

bool dtpXMLReadLimit::admits(const std::u16string& text, std::string& why) {
    // UTF-16 code units; each takes one to three bytes of UTF-8, and the limit counts those.
    if (text.size() > dtpLimits::kMaxXMLTextBytes) {
        why = "the XML text of " + std::to_string(text.size()) + " characters is larger than " +
              std::to_string(dtpLimits::kMaxXMLTextBytes) + ", the limit for XML read whole";
        return false;
    }
    // Every tag starts with "<" (so do comments and the like, which cost less).
    if (countTagStarts(text) > dtpLimits::kMaxXMLTags) {
        why = "the XML text holds more than " + std::to_string(dtpLimits::kMaxXMLTags) +
              " tags, the limit for XML read whole";
        return false;
    }
    return true;
}

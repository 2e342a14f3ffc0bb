// The system's XML element: attributes, children, typed values, writing and reading.
#include "dtpXMLElement.h"

#include "dtpLog.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpXMLReadLimit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr size_t npos = std::u16string_view::npos;

struct CharRange {
    char16_t first, last;
};

// Letters and digits beyond ASCII: the code points of the basic plane that Unicode 14 calls
// Alphabetic (letters, letter numbers and the vowel signs that belong to words) or decimal
// digits; the same set a UTF-8 locale's iswalnum knows. The C library cannot be asked: the
// process runs in the "C" locale, which classifies ASCII only.
constexpr CharRange kNameRanges[] = {
    {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA}, {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x02C1},
    {0x02C6, 0x02D1}, {0x02E0, 0x02E4}, {0x02EC, 0x02EC}, {0x02EE, 0x02EE}, {0x0345, 0x0345}, {0x0370, 0x0374},
    {0x0376, 0x0377}, {0x037A, 0x037D}, {0x037F, 0x037F}, {0x0386, 0x0386}, {0x0388, 0x038A}, {0x038C, 0x038C},
    {0x038E, 0x03A1}, {0x03A3, 0x03F5}, {0x03F7, 0x0481}, {0x048A, 0x052F}, {0x0531, 0x0556}, {0x0559, 0x0559},
    {0x0560, 0x0588}, {0x05B0, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5}, {0x05C7, 0x05C7},
    {0x05D0, 0x05EA}, {0x05EF, 0x05F2}, {0x0610, 0x061A}, {0x0620, 0x0657}, {0x0659, 0x0669}, {0x066E, 0x06D3},
    {0x06D5, 0x06DC}, {0x06E1, 0x06E8}, {0x06ED, 0x06FC}, {0x06FF, 0x06FF}, {0x0710, 0x073F}, {0x074D, 0x07B1},
    {0x07C0, 0x07EA}, {0x07F4, 0x07F5}, {0x07FA, 0x07FA}, {0x0800, 0x0817}, {0x081A, 0x082C}, {0x0840, 0x0858},
    {0x0860, 0x086A}, {0x0870, 0x0887}, {0x0889, 0x088E}, {0x08A0, 0x08C9}, {0x08D4, 0x08DF}, {0x08E3, 0x08E9},
    {0x08F0, 0x093B}, {0x093D, 0x094C}, {0x094E, 0x0950}, {0x0955, 0x0963}, {0x0966, 0x096F}, {0x0971, 0x0983},
    {0x0985, 0x098C}, {0x098F, 0x0990}, {0x0993, 0x09A8}, {0x09AA, 0x09B0}, {0x09B2, 0x09B2}, {0x09B6, 0x09B9},
    {0x09BD, 0x09C4}, {0x09C7, 0x09C8}, {0x09CB, 0x09CC}, {0x09CE, 0x09CE}, {0x09D7, 0x09D7}, {0x09DC, 0x09DD},
    {0x09DF, 0x09E3}, {0x09E6, 0x09F1}, {0x09FC, 0x09FC}, {0x0A01, 0x0A03}, {0x0A05, 0x0A0A}, {0x0A0F, 0x0A10},
    {0x0A13, 0x0A28}, {0x0A2A, 0x0A30}, {0x0A32, 0x0A33}, {0x0A35, 0x0A36}, {0x0A38, 0x0A39}, {0x0A3E, 0x0A42},
    {0x0A47, 0x0A48}, {0x0A4B, 0x0A4C}, {0x0A51, 0x0A51}, {0x0A59, 0x0A5C}, {0x0A5E, 0x0A5E}, {0x0A66, 0x0A75},
    {0x0A81, 0x0A83}, {0x0A85, 0x0A8D}, {0x0A8F, 0x0A91}, {0x0A93, 0x0AA8}, {0x0AAA, 0x0AB0}, {0x0AB2, 0x0AB3},
    {0x0AB5, 0x0AB9}, {0x0ABD, 0x0AC5}, {0x0AC7, 0x0AC9}, {0x0ACB, 0x0ACC}, {0x0AD0, 0x0AD0}, {0x0AE0, 0x0AE3},
    {0x0AE6, 0x0AEF}, {0x0AF9, 0x0AFC}, {0x0B01, 0x0B03}, {0x0B05, 0x0B0C}, {0x0B0F, 0x0B10}, {0x0B13, 0x0B28},
    {0x0B2A, 0x0B30}, {0x0B32, 0x0B33}, {0x0B35, 0x0B39}, {0x0B3D, 0x0B44}, {0x0B47, 0x0B48}, {0x0B4B, 0x0B4C},
    {0x0B56, 0x0B57}, {0x0B5C, 0x0B5D}, {0x0B5F, 0x0B63}, {0x0B66, 0x0B6F}, {0x0B71, 0x0B71}, {0x0B82, 0x0B83},
    {0x0B85, 0x0B8A}, {0x0B8E, 0x0B90}, {0x0B92, 0x0B95}, {0x0B99, 0x0B9A}, {0x0B9C, 0x0B9C}, {0x0B9E, 0x0B9F},
    {0x0BA3, 0x0BA4}, {0x0BA8, 0x0BAA}, {0x0BAE, 0x0BB9}, {0x0BBE, 0x0BC2}, {0x0BC6, 0x0BC8}, {0x0BCA, 0x0BCC},
    {0x0BD0, 0x0BD0}, {0x0BD7, 0x0BD7}, {0x0BE6, 0x0BEF}, {0x0C00, 0x0C03}, {0x0C05, 0x0C0C}, {0x0C0E, 0x0C10},
    {0x0C12, 0x0C28}, {0x0C2A, 0x0C39}, {0x0C3D, 0x0C44}, {0x0C46, 0x0C48}, {0x0C4A, 0x0C4C}, {0x0C55, 0x0C56},
    {0x0C58, 0x0C5A}, {0x0C5D, 0x0C5D}, {0x0C60, 0x0C63}, {0x0C66, 0x0C6F}, {0x0C80, 0x0C83}, {0x0C85, 0x0C8C},
    {0x0C8E, 0x0C90}, {0x0C92, 0x0CA8}, {0x0CAA, 0x0CB3}, {0x0CB5, 0x0CB9}, {0x0CBD, 0x0CC4}, {0x0CC6, 0x0CC8},
    {0x0CCA, 0x0CCC}, {0x0CD5, 0x0CD6}, {0x0CDD, 0x0CDE}, {0x0CE0, 0x0CE3}, {0x0CE6, 0x0CEF}, {0x0CF1, 0x0CF2},
    {0x0D00, 0x0D0C}, {0x0D0E, 0x0D10}, {0x0D12, 0x0D3A}, {0x0D3D, 0x0D44}, {0x0D46, 0x0D48}, {0x0D4A, 0x0D4C},
    {0x0D4E, 0x0D4E}, {0x0D54, 0x0D57}, {0x0D5F, 0x0D63}, {0x0D66, 0x0D6F}, {0x0D7A, 0x0D7F}, {0x0D81, 0x0D83},
    {0x0D85, 0x0D96}, {0x0D9A, 0x0DB1}, {0x0DB3, 0x0DBB}, {0x0DBD, 0x0DBD}, {0x0DC0, 0x0DC6}, {0x0DCF, 0x0DD4},
    {0x0DD6, 0x0DD6}, {0x0DD8, 0x0DDF}, {0x0DE6, 0x0DEF}, {0x0DF2, 0x0DF3}, {0x0E01, 0x0E3A}, {0x0E40, 0x0E46},
    {0x0E4D, 0x0E4D}, {0x0E50, 0x0E59}, {0x0E81, 0x0E82}, {0x0E84, 0x0E84}, {0x0E86, 0x0E8A}, {0x0E8C, 0x0EA3},
    {0x0EA5, 0x0EA5}, {0x0EA7, 0x0EB9}, {0x0EBB, 0x0EBD}, {0x0EC0, 0x0EC4}, {0x0EC6, 0x0EC6}, {0x0ECD, 0x0ECD},
    {0x0ED0, 0x0ED9}, {0x0EDC, 0x0EDF}, {0x0F00, 0x0F00}, {0x0F20, 0x0F29}, {0x0F40, 0x0F47}, {0x0F49, 0x0F6C},
    {0x0F71, 0x0F81}, {0x0F88, 0x0F97}, {0x0F99, 0x0FBC}, {0x1000, 0x1036}, {0x1038, 0x1038}, {0x103B, 0x1049},
    {0x1050, 0x109D}, {0x10A0, 0x10C5}, {0x10C7, 0x10C7}, {0x10CD, 0x10CD}, {0x10D0, 0x10FA}, {0x10FC, 0x1248},
    {0x124A, 0x124D}, {0x1250, 0x1256}, {0x1258, 0x1258}, {0x125A, 0x125D}, {0x1260, 0x1288}, {0x128A, 0x128D},
    {0x1290, 0x12B0}, {0x12B2, 0x12B5}, {0x12B8, 0x12BE}, {0x12C0, 0x12C0}, {0x12C2, 0x12C5}, {0x12C8, 0x12D6},
    {0x12D8, 0x1310}, {0x1312, 0x1315}, {0x1318, 0x135A}, {0x1380, 0x138F}, {0x13A0, 0x13F5}, {0x13F8, 0x13FD},
    {0x1401, 0x166C}, {0x166F, 0x167F}, {0x1681, 0x169A}, {0x16A0, 0x16EA}, {0x16EE, 0x16F8}, {0x1700, 0x1713},
    {0x171F, 0x1733}, {0x1740, 0x1753}, {0x1760, 0x176C}, {0x176E, 0x1770}, {0x1772, 0x1773}, {0x1780, 0x17B3},
    {0x17B6, 0x17C8}, {0x17D7, 0x17D7}, {0x17DC, 0x17DC}, {0x17E0, 0x17E9}, {0x1810, 0x1819}, {0x1820, 0x1878},
    {0x1880, 0x18AA}, {0x18B0, 0x18F5}, {0x1900, 0x191E}, {0x1920, 0x192B}, {0x1930, 0x1938}, {0x1946, 0x196D},
    {0x1970, 0x1974}, {0x1980, 0x19AB}, {0x19B0, 0x19C9}, {0x19D0, 0x19D9}, {0x1A00, 0x1A1B}, {0x1A20, 0x1A5E},
    {0x1A61, 0x1A74}, {0x1A80, 0x1A89}, {0x1A90, 0x1A99}, {0x1AA7, 0x1AA7}, {0x1ABF, 0x1AC0}, {0x1ACC, 0x1ACE},
    {0x1B00, 0x1B33}, {0x1B35, 0x1B43}, {0x1B45, 0x1B4C}, {0x1B50, 0x1B59}, {0x1B80, 0x1BA9}, {0x1BAC, 0x1BE5},
    {0x1BE7, 0x1BF1}, {0x1C00, 0x1C36}, {0x1C40, 0x1C49}, {0x1C4D, 0x1C7D}, {0x1C80, 0x1C88}, {0x1C90, 0x1CBA},
    {0x1CBD, 0x1CBF}, {0x1CE9, 0x1CEC}, {0x1CEE, 0x1CF3}, {0x1CF5, 0x1CF6}, {0x1CFA, 0x1CFA}, {0x1D00, 0x1DBF},
    {0x1DE7, 0x1DF4}, {0x1E00, 0x1F15}, {0x1F18, 0x1F1D}, {0x1F20, 0x1F45}, {0x1F48, 0x1F4D}, {0x1F50, 0x1F57},
    {0x1F59, 0x1F59}, {0x1F5B, 0x1F5B}, {0x1F5D, 0x1F5D}, {0x1F5F, 0x1F7D}, {0x1F80, 0x1FB4}, {0x1FB6, 0x1FBC},
    {0x1FBE, 0x1FBE}, {0x1FC2, 0x1FC4}, {0x1FC6, 0x1FCC}, {0x1FD0, 0x1FD3}, {0x1FD6, 0x1FDB}, {0x1FE0, 0x1FEC},
    {0x1FF2, 0x1FF4}, {0x1FF6, 0x1FFC}, {0x2071, 0x2071}, {0x207F, 0x207F}, {0x2090, 0x209C}, {0x2102, 0x2102},
    {0x2107, 0x2107}, {0x210A, 0x2113}, {0x2115, 0x2115}, {0x2119, 0x211D}, {0x2124, 0x2124}, {0x2126, 0x2126},
    {0x2128, 0x2128}, {0x212A, 0x212D}, {0x212F, 0x2139}, {0x213C, 0x213F}, {0x2145, 0x2149}, {0x214E, 0x214E},
    {0x2160, 0x2188}, {0x24B6, 0x24E9}, {0x2C00, 0x2CE4}, {0x2CEB, 0x2CEE}, {0x2CF2, 0x2CF3}, {0x2D00, 0x2D25},
    {0x2D27, 0x2D27}, {0x2D2D, 0x2D2D}, {0x2D30, 0x2D67}, {0x2D6F, 0x2D6F}, {0x2D80, 0x2D96}, {0x2DA0, 0x2DA6},
    {0x2DA8, 0x2DAE}, {0x2DB0, 0x2DB6}, {0x2DB8, 0x2DBE}, {0x2DC0, 0x2DC6}, {0x2DC8, 0x2DCE}, {0x2DD0, 0x2DD6},
    {0x2DD8, 0x2DDE}, {0x2DE0, 0x2DFF}, {0x2E2F, 0x2E2F}, {0x3005, 0x3007}, {0x3021, 0x3029}, {0x3031, 0x3035},
    {0x3038, 0x303C}, {0x3041, 0x3096}, {0x309D, 0x309F}, {0x30A1, 0x30FA}, {0x30FC, 0x30FF}, {0x3105, 0x312F},
    {0x3131, 0x318E}, {0x31A0, 0x31BF}, {0x31F0, 0x31FF}, {0x3400, 0x4DBF}, {0x4E00, 0xA48C}, {0xA4D0, 0xA4FD},
    {0xA500, 0xA60C}, {0xA610, 0xA62B}, {0xA640, 0xA66E}, {0xA674, 0xA67B}, {0xA67F, 0xA6EF}, {0xA717, 0xA71F},
    {0xA722, 0xA788}, {0xA78B, 0xA7CA}, {0xA7D0, 0xA7D1}, {0xA7D3, 0xA7D3}, {0xA7D5, 0xA7D9}, {0xA7F2, 0xA805},
    {0xA807, 0xA827}, {0xA840, 0xA873}, {0xA880, 0xA8C3}, {0xA8C5, 0xA8C5}, {0xA8D0, 0xA8D9}, {0xA8F2, 0xA8F7},
    {0xA8FB, 0xA8FB}, {0xA8FD, 0xA92A}, {0xA930, 0xA952}, {0xA960, 0xA97C}, {0xA980, 0xA9B2}, {0xA9B4, 0xA9BF},
    {0xA9CF, 0xA9D9}, {0xA9E0, 0xA9FE}, {0xAA00, 0xAA36}, {0xAA40, 0xAA4D}, {0xAA50, 0xAA59}, {0xAA60, 0xAA76},
    {0xAA7A, 0xAABE}, {0xAAC0, 0xAAC0}, {0xAAC2, 0xAAC2}, {0xAADB, 0xAADD}, {0xAAE0, 0xAAEF}, {0xAAF2, 0xAAF5},
    {0xAB01, 0xAB06}, {0xAB09, 0xAB0E}, {0xAB11, 0xAB16}, {0xAB20, 0xAB26}, {0xAB28, 0xAB2E}, {0xAB30, 0xAB5A},
    {0xAB5C, 0xAB69}, {0xAB70, 0xABEA}, {0xABF0, 0xABF9}, {0xAC00, 0xD7A3}, {0xD7B0, 0xD7C6}, {0xD7CB, 0xD7FB},
    {0xF900, 0xFA6D}, {0xFA70, 0xFAD9}, {0xFB00, 0xFB06}, {0xFB13, 0xFB17}, {0xFB1D, 0xFB28}, {0xFB2A, 0xFB36},
    {0xFB38, 0xFB3C}, {0xFB3E, 0xFB3E}, {0xFB40, 0xFB41}, {0xFB43, 0xFB44}, {0xFB46, 0xFBB1}, {0xFBD3, 0xFD3D},
    {0xFD50, 0xFD8F}, {0xFD92, 0xFDC7}, {0xFDF0, 0xFDFB}, {0xFE70, 0xFE74}, {0xFE76, 0xFEFC}, {0xFF10, 0xFF19},
    {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0xFF66, 0xFFBE}, {0xFFC2, 0xFFC7}, {0xFFCA, 0xFFCF}, {0xFFD2, 0xFFD7},
    {0xFFDA, 0xFFDC},
};

bool isQuote(char16_t c) {
    return c == u'"' || c == u'\u201C' || c == u'\u201D';
}

// The start-tag reader also takes guillemets as quotes.
bool isStartTagQuote(char16_t c) {
    return isQuote(c) || c == u'\u00AB' || c == u'\u00BB';
}

struct Entity {
    std::u16string_view text;
    char16_t character;
};

// Grouped by the character after the "&" (entityAt). The readers end a value at a typographic
// quote or a guillemet, so these are written as character references and only these come back
// decoded: other numeric references stay text, as stored records expect.
constexpr Entity kEntities[] = {
    {u"&quot;", u'"'},        {u"&lt;", u'<'},          {u"&gt;", u'>'},      {u"&apos;", u'\''},
    {u"&amp;", u'&'},         {u"&#x201C;", u'\u201C'}, {u"&#x201D;", u'\u201D'}, {u"&#xAB;", u'\u00AB'},
    {u"&#xBB;", u'\u00BB'}};

// The entity that stands for c in written text, or an empty view when c is written as it is.
constexpr std::u16string_view entityFor(char16_t c) {
    switch (c) {
    case u'&': return u"&amp;";
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    case u'\'': return u"&apos;";
    case u'"': return u"&quot;";
    case u'\u201C': return u"&#x201C;";
    case u'\u201D': return u"&#x201D;";
    case u'\u00AB': return u"&#xAB;";
    case u'\u00BB': return u"&#xBB;";
    default: return {};
    }
}

// The characters each Latin-1 character's entity adds, as a table (0: written as it is).
constexpr auto kLatin1EntityExtra = [] {
    std::array<uint8_t, 0x100> table{};
    for (char16_t c = 0; c < 0x100; ++c) table[c] = entityFor(c).empty() ? 0 : entityFor(c).size() - 1;
    return table;
}();

constexpr size_t kQuoteReferenceExtra = std::u16string_view(u"&#x201C;").size() - 1;

size_t entityExtra(char16_t c) {
    return c < 0x100 ? kLatin1EntityExtra[c] : (c == u'\u201C' || c == u'\u201D') * kQuoteReferenceExtra;
}

bool needsEntity(char16_t c) { return entityExtra(c) != 0; }

// Eight code units at a time (the compiler's portable vector types): most written text holds
// few characters that need an entity, and the writers look at every character of it.
using Units = uint16_t __attribute__((vector_size(16)));
constexpr size_t kUnitsPerBlock = sizeof(Units) / sizeof(char16_t);

Units loadUnits(const char16_t* block) {
    Units units;
    std::memcpy(&units, block, sizeof units);
    return units;
}

// Every lane the value. Vectors are combined with vectors of their own lane type only: clang 14
// crashes on a comparison of a vector with a scalar.
inline __attribute__((always_inline)) Units lanes(uint16_t value) { return Units{} + value; }

// A block's units equal to c.
inline __attribute__((always_inline)) Units unitsEqual(Units units, char16_t c) {
    return static_cast<Units>(units == lanes(c));
}

// Per unit: the number of characters its entity adds (0 for a character written as it is).
inline __attribute__((always_inline)) Units addedByEntities(Units units) {
    return (unitsEqual(units, u'&') & lanes(4)) | ((unitsEqual(units, u'<') | unitsEqual(units, u'>')) & lanes(3)) |
           ((unitsEqual(units, u'\'') | unitsEqual(units, u'"') | unitsEqual(units, u'\u00AB') | unitsEqual(units, u'\u00BB')) & lanes(5)) |
           ((unitsEqual(units, u'\u201C') | unitsEqual(units, u'\u201D')) & lanes(static_cast<uint16_t>(kQuoteReferenceExtra)));
}

bool anyUnit(Units units) {
    uint64_t halves[2];
    std::memcpy(halves, &units, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// The index of the first lane of a block whose lanes are each all clear or all set; the block
// has one set.
size_t firstSetLane(Units lanes) {
    static_assert(std::endian::native == std::endian::little, "lane 0 is the low half's low bits");
    uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    constexpr size_t kLaneBits = 16, kLanesPerHalf = 4;
    return halves[0] != 0 ? std::countr_zero(halves[0]) / kLaneBits
                          : kLanesPerHalf + std::countr_zero(halves[1]) / kLaneBits;
}

// The index of the first unit at or after from, before end, that isWanted takes; end when none.
// blockHasWanted sets the lanes of a block's wanted units, so that long runs go by in blocks.
template <typename BlockTest, typename UnitTest>
inline __attribute__((always_inline)) size_t findUnit(std::u16string_view text, size_t from, size_t end,
                                                      BlockTest blockHasWanted, UnitTest isWanted) {
    for (; from + kUnitsPerBlock <= end; from += kUnitsPerBlock) {
        const Units wanted = blockHasWanted(loadUnits(text.data() + from));
        if (anyUnit(wanted)) return from + firstSetLane(wanted);
    }
    while (from < end && !isWanted(text[from])) ++from;
    return from;
}

size_t findCharacter(std::u16string_view text, size_t from, char16_t c) {
    return findUnit(
        text, from, text.size(), [c](Units units) { return unitsEqual(units, c); }, [c](char16_t unit) { return unit == c; });
}

// The first "</" at or after from; the text's length when none. Blocks go by whole: the
// block at i is compared with "<" and the one a unit further with "/".
size_t findEndTagStart(std::u16string_view text, size_t from) {
    const size_t size = text.size();
    for (; from + kUnitsPerBlock < size; from += kUnitsPerBlock) {
        const Units found = unitsEqual(loadUnits(text.data() + from), u'<') &
                            unitsEqual(loadUnits(text.data() + from + 1), u'/');
        if (anyUnit(found)) return from + firstSetLane(found);
    }
    for (; from + 1 < size; ++from)
        if (text[from] == u'<' && text[from + 1] == u'/') return from;
    return size;
}

// The length of text with its entities written.
size_t encodedLength(std::u16string_view text) {
    // Each lane adds at most kQuoteReferenceExtra per block, so a lane holds the sums of this many blocks.
    constexpr size_t kBlocksPerSum = 0xFFFF / kQuoteReferenceExtra;
    size_t length = text.size();
    size_t i = 0;
    while (i + kUnitsPerBlock <= text.size()) {
        Units sums{};
        for (size_t blocks = 0; blocks < kBlocksPerSum && i + kUnitsPerBlock <= text.size(); ++blocks, i += kUnitsPerBlock)
            sums += addedByEntities(loadUnits(text.data() + i));
        for (size_t lane = 0; lane < kUnitsPerBlock; ++lane) length += sums[lane];
    }
    for (; i < text.size(); ++i) length += entityExtra(text[i]);
    return length;
}

// Writes into a buffer sized beforehand: every piece is copied once, plain runs as a whole.
class TextWriter {
public:
    static constexpr size_t kShortText = 8;

    explicit TextWriter(char16_t* to) : to(to) {}

    char16_t* position() const { return to; }

    void put(char16_t c) { *to++ = c; }

    void put(std::u16string_view text) {
        // Names, quotes and entities are a few characters: a call of memcpy would cost more.
        if (text.size() <= kShortText) {
            for (char16_t c : text) *to++ = c;
            return;
        }
        std::char_traits<char16_t>::copy(to, text.data(), text.size());
        to += text.size();
    }

    // Scans and copies in one pass: a block without a character to replace is stored whole. The
    // rest of a text of a block or more is the text's last block when that needs no entity: it
    // overlaps characters already written, which it writes again unchanged.
    void putEncoded(std::u16string_view text) {
        char16_t* out = to;
        const char16_t* in = text.data();
        const size_t length = text.size();
        size_t i = 0;
        for (; i + kUnitsPerBlock <= length; i += kUnitsPerBlock) {
            const Units units = loadUnits(in + i);
            if (!anyUnit(addedByEntities(units))) {
                std::memcpy(out, &units, sizeof units);
                out += kUnitsPerBlock;
                continue;
            }
            for (size_t k = i; k < i + kUnitsPerBlock; ++k) out = putCharacter(out, in[k]);
        }
        if (i < length && length >= kUnitsPerBlock) {
            const Units last = loadUnits(in + length - kUnitsPerBlock);
            if (!anyUnit(addedByEntities(last))) {
                std::memcpy(out - (kUnitsPerBlock - (length - i)), &last, sizeof last);
                out += length - i;
                i = length;
            }
        }
        for (; i < length; ++i) out = putCharacter(out, in[i]);
        to = out;
    }

private:
    static char16_t* putCharacter(char16_t* out, char16_t c) {
        if (!needsEntity(c)) {
            *out++ = c;
            return out;
        }
        const std::u16string_view entity = entityFor(c);
        return std::copy(entity.begin(), entity.end(), out);
    }

    char16_t* to;
};

// A text of the length the writer will fill; fill writes from the start and returns the end.
template <typename Fill>
std::u16string writtenText(size_t length, Fill fill) {
    std::u16string out(length, u'\0');
    const char16_t* end = fill(out.data());
    out.resize(static_cast<size_t>(end - out.data()));
    return out;
}

// Writes elements in one pass over the tree into a buffer that a thread keeps between writes,
// then copies the text out once. Each tag is sized just before it is written, while it is in
// the cache: sizing the whole text first walked the tree twice, and the walk over the tree's
// nodes is what a large record's writing spends its time on.
class TreeWriter {
public:
    TreeWriter() : buffer(std::exchange(spare, {})) {}

    ~TreeWriter() {
        if (buffer.capacity <= kKeptUnits) spare = std::move(buffer);
    }

    TreeWriter(const TreeWriter&) = delete;
    TreeWriter& operator=(const TreeWriter&) = delete;

    void putTag(const dtpXMLElement& element, uint32_t mode) {
        if (mode == dtpXMLElement::kEndTag) {
            TextWriter out(room(element.name.size() + 3));
            out.put(u"</");
            out.put(element.name);
            out.put(u'>');
            advance(out);
            return;
        }
        size_t bound = element.name.size() + 4;
        for (const auto& [attrName, value] : element.attributes) bound += attrName.size() + value.size() * kMaxEntityLength + 4;
        TextWriter out(room(bound, [&] {
            size_t length = element.name.size() + 4;
            for (const auto& [attrName, value] : element.attributes) length += attrName.size() + encodedLength(value) + 4;
            return length;
        }));
        out.put(u'<');
        out.put(element.name);
        out.put(u' ');
        for (const auto& [attrName, value] : element.attributes) {
            out.put(attrName);
            out.put(u'=');
            out.put(u'"');
            out.putEncoded(value);
            out.put(u'"');
            out.put(u' ');
        }
        out.put(mode == dtpXMLElement::kSingleTag ? u"/>" : u">");
        advance(out);
    }

    void putTree(const dtpXMLElement& element) {
        if (element.children.empty()) return putTag(element, dtpXMLElement::kSingleTag);
        putTag(element, dtpXMLElement::kStartTag);
        for (const dtpXMLElement& child : element.children) putTree(child);
        putTag(element, dtpXMLElement::kEndTag);
    }

    void putIndented(const dtpXMLElement& element, uint64_t depth) {
        putTabs(depth);
        if (element.children.empty()) {
            putTag(element, dtpXMLElement::kSingleTag);
        } else {
            putTag(element, dtpXMLElement::kStartTag);
            putUnit(u'\n');
            for (const dtpXMLElement& child : element.children) putIndented(child, depth + 1);
            putTabs(depth);
            putTag(element, dtpXMLElement::kEndTag);
        }
        putUnit(u'\n');
    }

    std::u16string text() const { return std::u16string(buffer.units.get(), used); }

private:
    // The most units one character's entity takes.
    static constexpr size_t kMaxEntityLength = kQuoteReferenceExtra + 1;
    // A thread keeps a buffer of up to this many units (2 bytes each) for its next write.
    static constexpr size_t kKeptUnits = size_t{1} << 21;
    // The size of a thread's first buffer; it doubles as it fills.
    static constexpr size_t kFirstUnits = 256;

    struct Buffer {
        std::unique_ptr<char16_t[]> units;
        size_t capacity = 0;
    };

    // The write position with room for at most bound units; exactLength, asked only when
    // bound does not fit, gives the units the piece really takes.
    template <typename ExactLength>
    char16_t* room(size_t bound, ExactLength exactLength) {
        if (used + bound > buffer.capacity) {
            const size_t needed = used + exactLength();
            if (needed > buffer.capacity) {
                Buffer grown;
                grown.capacity = std::max({needed, 2 * buffer.capacity, kFirstUnits});
                grown.units = std::make_unique_for_overwrite<char16_t[]>(grown.capacity);
                std::char_traits<char16_t>::copy(grown.units.get(), buffer.units.get(), used);
                buffer = std::move(grown);
            }
        }
        return buffer.units.get() + used;
    }

    // The write position with room for exactly length units.
    char16_t* room(size_t length) {
        return room(length, [length] { return length; });
    }

    void advance(const TextWriter& out) { used = static_cast<size_t>(out.position() - buffer.units.get()); }

    void putUnit(char16_t c) {
        TextWriter out(room(1));
        out.put(c);
        advance(out);
    }

    void putTabs(uint64_t depth) {
        char16_t* to = room(depth);
        used = static_cast<size_t>(std::fill_n(to, depth, u'\t') - buffer.units.get());
    }

    static thread_local Buffer spare;

    Buffer buffer;
    size_t used = 0;
};

thread_local TreeWriter::Buffer TreeWriter::spare;

// The entity at the start of text (which starts with "&"), or null when none does. The entities
// are no prefixes of one another, so the character after the "&" narrows the choice.
const Entity* entityAt(std::u16string_view text) {
    if (text.size() < 2) return nullptr;
    size_t first = 0, last = std::size(kEntities);
    switch (text[1]) {
    case u'q': first = 0, last = 1; break;
    case u'l': first = 1, last = 2; break;
    case u'g': first = 2, last = 3; break;
    case u'a': first = 3, last = 5; break;
    case u'#': first = 5; break;
    default: return nullptr;
    }
    for (const Entity* entity = kEntities + first; entity != kEntities + last; ++entity)
        if (text.starts_with(entity->text)) return entity;
    return nullptr;
}

// Writes text with its entities decoded to `to`, which has room for text's length (decoding only
// shortens); firstAmp is the index of text's first "&". Gives the length written.
size_t decodeTo(char16_t* to, std::u16string_view text, size_t firstAmp) {
    char16_t* const start = to;
    const auto copy = [&to](const char16_t* from, size_t count) {
        std::char_traits<char16_t>::copy(to, from, count);
        to += count;
    };
    size_t i = 0;
    for (size_t amp = firstAmp; amp < text.size(); amp = findCharacter(text, i, u'&')) {
        copy(text.data() + i, amp - i);
        const Entity* entity = entityAt(text.substr(amp));
        *to++ = entity ? entity->character : u'&';
        i = amp + (entity ? entity->text.size() : 1);
    }
    copy(text.data() + i, text.size() - i);
    return static_cast<size_t>(to - start);
}

std::u16string decode(std::u16string_view text) {
    const size_t firstAmp = findCharacter(text, 0, u'&');
    if (firstAmp == text.size()) return std::u16string(text);
    std::u16string out(text.size(), u'\0');
    out.resize(decodeTo(out.data(), text, firstAmp));
    return out;
}

// The ASCII name characters: digits and letters.
constexpr auto kAsciiNameCharacters = [] {
    std::array<bool, 0x80> table{};
    for (char16_t c = 0; c < 0x80; ++c) table[c] = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    return table;
}();

// The end of the run of name characters that starts at from.
size_t nameEnd(std::u16string_view text, size_t from) {
    const char16_t* units = text.data();
    const size_t size = text.size();
    while (from < size) {
        const char16_t c = units[from];
        if (c < 0x80 ? !kAsciiNameCharacters[c] : !dtpXMLElement::isNameCharacter(c)) break;
        ++from;
    }
    return from;
}

bool isQuoteOrEnd(char16_t c) {
    return isQuote(c) || c == u'>';
}

Units quotesOrEnds(Units units) {
    return unitsEqual(units, u'"') | unitsEqual(units, u'\u201C') | unitsEqual(units, u'\u201D') |
           unitsEqual(units, u'>');
}

// The first quote or ">" at or after from, within [from, end); end when none.
size_t findQuoteOrEnd(std::u16string_view text, size_t from, size_t end) {
    return findUnit(text, from, end, quotesOrEnds, isQuoteOrEnd);
}

// Where a quoted value that starts at from ends (its closing quote or a ">", end when none),
// and its first "&" (end when none before that): values are scanned once.
struct ValueEnd {
    size_t close;
    size_t firstAmp;
};

ValueEnd findValueEnd(std::u16string_view text, size_t from, size_t end) {
    const size_t stop = findUnit(
        text, from, end, [](Units units) { return quotesOrEnds(units) | unitsEqual(units, u'&'); },
        [](char16_t c) { return isQuoteOrEnd(c) || c == u'&'; });
    if (stop == end || text[stop] != u'&') return {stop, end};
    return {findQuoteOrEnd(text, stop + 1, end), stop};
}

// One reading of a text. Element contents are views into that text; an element's end tag is
// found through an index of every end tag in it, so that an element without an end tag (as
// the writer's single tags are) does not cost a search through the rest of the text. The index
// is one array of the end tags in text order, each linking to the next of its name, which the
// thread keeps for its next reading: reallocating it as it grew was a large part of reading.
class Reader {
public:
    explicit Reader(std::u16string_view text) : text(text), endTags(std::exchange(spareEndTags, {})) {
        endTags.clear();
        // Runs of end tags of one name are common (a list's items): the last name's entry is reused.
        std::u16string_view lastName;
        NameTags* last = nullptr;
        for (size_t lt = findEndTagStart(text, 0); lt < text.size(); lt = findEndTagStart(text, lt + 2)) {
            const size_t end = nameEnd(text, lt + 2);
            if (end == text.size() || text[end] != u'>') continue;
            const std::u16string_view name = text.substr(lt + 2, end - lt - 2);
            const auto index = static_cast<uint32_t>(endTags.size());
            endTags.push_back({lt, kNoEndTag});
            if (!last || name != lastName) {
                lastName = name;
                auto [entry, added] = byName.try_emplace(name, NameTags{index, index});
                last = &entry->second;
                if (added) continue;
            }
            endTags[last->last].next = index;
            last->last = index;
        }
    }

    ~Reader() {
        if (endTags.capacity() <= kKeptEndTags) spareEndTags = std::move(endTags);
    }

    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Reads one element of the view [begin, end) of the text at or after position (relative to
    // begin) into element: name characters are appended, attributes added or replaced.
    void parseElement(dtpXMLElement& element, size_t begin, size_t end, uint64_t& position, unsigned depth) {
        const std::u16string_view view = text.substr(begin, end - begin);
        const size_t length = view.size();
        const size_t lt = position < length ? view.find(u'<', position) : npos;
        if (lt == npos) {
            position = length;
            return;
        }
        size_t i = nameEnd(view, lt + 1);
        element.name.append(view.substr(lt + 1, i - lt - 1));
        i = readAttributes(view, i);
        addRead(element);

        // i is the index of ">" or the view's length; either way the content starts after it.
        const size_t contentStart = i + 1;
        position = contentStart;
        element.contentStart = dtpVORNUtils::asLong(contentStart);
        const size_t endTag = findEndTag(element.name, begin + contentStart, end);
        if (endTag == npos || endTag - begin <= contentStart) {
            element.contentEnd = element.contentStart;
            return;
        }
        const size_t contentEnd = endTag - begin;
        element.contentEnd = dtpVORNUtils::asLong(contentEnd);
        if (depth < dtpXMLElement::kMaxReadDepth) {
            addChildren(element, begin + contentStart, endTag, depth + 1);
        } else if (!reportedTooDeep) {
            reportedTooDeep = true;
            DTP_LOG(dtpLog::kWarning, "XML nested deeper than %u levels; the inner elements were not read\n",
                    dtpXMLElement::kMaxReadDepth);
        }
        position = contentEnd + element.name.size() + 3;
    }

    // Appends each named element of the view [begin, end) to element's children.
    void addChildren(dtpXMLElement& element, size_t begin, size_t end, unsigned depth) {
        const std::u16string_view view = text.substr(begin, end - begin);
        const size_t first = view.find(u'<');
        if (first == npos || view.find(u'>', first) == npos) return;
        uint64_t position = first;
        while (position < view.size()) {
            // Built in place; a nameless one (text after the last element) is dropped again.
            dtpXMLElement& child = element.children.emplace_back();
            parseElement(child, begin, end, position, depth);
            if (child.name.empty()) element.children.pop_back();
        }
    }

private:
    // Reads the attributes of a start tag from i on into read: a name is every name character up
    // to the first other non-blank, its value the text between the next two quotes. Gives the
    // index of the closing ">" or the view's length.
    size_t readAttributes(std::u16string_view view, size_t i) {
        const size_t length = view.size();
        joinedNames.clear();
        // A name is one run of the text, or runs split by white space joined in joinedNames.
        ReadName pending;
        while (i < length && view[i] != u'>') {
            // The writer puts one space after each value.
            if (view[i] == u' ') {
                ++i;
                continue;
            }
            const size_t run = nameEnd(view, i);
            if (run > i) {
                const std::u16string_view part = view.substr(i, run - i);
                if (pending.text.empty()) {
                    pending.text = part;
                } else {
                    if (!pending.joined) {
                        pending.joinedAt = joinedNames.size();
                        pending.joinedLength = pending.text.size();
                        joinedNames.append(pending.text);
                        pending.joined = true;
                    }
                    joinedNames.append(part);
                    pending.joinedLength += part.size();
                }
                i = run;
                // In the writer's form the "=" follows the name at once.
                if (i == length || view[i] != u'=') continue;
            } else if (dtpXMLElement::isWhiteSpace(view[i])) {
                ++i;
                continue;
            }
            // The writer's form name="value" needs no search for the opening quote.
            const size_t open =
                view[i] == u'=' && i + 1 < length && isQuote(view[i + 1]) ? i + 1 : findQuoteOrEnd(view, i + 1, length);
            if (open == length || view[open] == u'>') return open;
            const ValueEnd value = findValueEnd(view, open + 1, length);
            if (value.close == length || view[value.close] == u'>') return value.close;
            const size_t close = value.close;
            read.push_back({pending, view.substr(open + 1, close - open - 1), std::min(value.firstAmp, close) - open - 1});
            pending = {};
            i = close + 1;
        }
        return i;
    }

    // Adds the attributes read to the element's; the store is sized once, and names and values
    // are built in it.
    void addRead(dtpXMLElement& element) {
        dtpXMLElement::AttributeMap& attributes = element.attributes;
        if (attributes.empty()) attributes.reserve(read.size());
        // Written sorted, so read in order: a name after the last one goes to the end; one out
        // of order or repeated (which replaces the value) takes a search.
        for (const ReadAttribute& attribute : read) {
            const std::u16string_view attrName =
                attribute.name.joined ? std::u16string_view(joinedNames).substr(attribute.name.joinedAt, attribute.name.joinedLength)
                                      : attribute.name.text;
            const bool plain = attribute.firstAmp == attribute.value.size();
            const std::u16string_view direct = plain ? attribute.value : std::u16string_view();
            const auto added =
                attributes.empty() || std::u16string_view(attributes.rbegin()->first) < attrName
                    ? attributes.emplace_hint(attributes.end(), attrName, direct)
                    : attributes.insert_or_assign(attrName, direct).first;
            if (plain) continue;
            // Decoded in a buffer kept for the reading, then copied once into a string of its size.
            if (decoded.size() < attribute.value.size()) decoded.resize(attribute.value.size());
            added->second.assign(decoded.data(), decodeTo(decoded.data(), attribute.value, attribute.firstAmp));
        }
        read.clear();
    }

    // The first "</name>" at or after from that ends by end, as an index into the text. Elements
    // are read in text order, so each name's search goes on from where its last one ended.
    size_t findEndTag(std::u16string_view name, size_t from, size_t end) {
        // Siblings mostly share their name: the last name's entry is asked first.
        if (!askedBefore || name != lastAsked) {
            auto found = byName.find(name);
            askedBefore = true;
            lastAsked.assign(name);
            lastAskedTags = found == byName.end() ? nullptr : &found->second;
        }
        if (!lastAskedTags) return npos;
        uint32_t& next = lastAskedTags->next;
        while (next != kNoEndTag && endTags[next].position < from) next = endTags[next].next;
        if (next == kNoEndTag || endTags[next].position + name.size() + 3 > end) return npos;
        return endTags[next].position;
    }

    static constexpr uint32_t kNoEndTag = UINT32_MAX;
    // A thread keeps an index of up to this many end tags (16 bytes each) for its next reading.
    static constexpr size_t kKeptEndTags = size_t{1} << 16;

    struct EndTag {
        size_t position;
        uint32_t next;  // the next end tag of the same name; kNoEndTag after the last
    };
    struct NameTags {
        uint32_t next;  // the first not passed yet by a search
        uint32_t last;
    };

    static thread_local std::vector<EndTag> spareEndTags;

    std::u16string_view text;
    // The attributes of the start tag being read, as views of the text: their strings are built
    // once, where the element keeps them.
    struct ReadName {
        std::u16string_view text;  // the name's first run
        bool joined = false;
        size_t joinedAt = 0, joinedLength = 0;  // where in joinedNames when joined
    };
    struct ReadAttribute {
        ReadName name;
        std::u16string_view value;  // entities not decoded
        size_t firstAmp;            // the index of the value's first "&"; its size when none
    };
    std::vector<ReadAttribute> read;
    std::u16string joinedNames;
    std::u16string decoded;
    std::vector<EndTag> endTags;
    std::unordered_map<std::u16string_view, NameTags> byName;
    bool askedBefore = false;
    std::u16string lastAsked;
    NameTags* lastAskedTags = nullptr;
    bool reportedTooDeep = false;
};

thread_local std::vector<Reader::EndTag> Reader::spareEndTags;

// The number at the start of an attribute value; 0 when there is none.
template <typename T>
T numberIn(const std::u16string& value) {
    T number;
    dtpVORNStringUtils::readNumber(value, number);
    return number;
}

}  // namespace

bool dtpXMLElement::isNameCharacter(char16_t c) {
    if (c < 0x80) return kAsciiNameCharacters[c];
    auto after = std::upper_bound(std::begin(kNameRanges), std::end(kNameRanges), c,
                                  [](char16_t value, const CharRange& range) { return value < range.first; });
    return after != std::begin(kNameRanges) && c <= std::prev(after)->last;
}

bool dtpXMLElement::isWhiteSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u1680' || (c >= u'\u2000' && c <= u'\u2006') ||
           (c >= u'\u2008' && c <= u'\u200A') || c == u'\u2028' || c == u'\u2029' || c == u'\u205F' ||
           c == u'\u3000';
}

void dtpXMLElement::setName(const std::u16string& newName, bool clearAttributes) {
    name = newName;
    if (clearAttributes) attributes.clear();
}

void dtpXMLElement::addChild(const dtpXMLElement& child) {
    // Slicing on purpose: children are plain elements.
    children.push_back(child);
}

void dtpXMLElement::removeAttribute(const std::u16string& attrName) {
    attributes.erase(attrName);
}

bool dtpXMLElement::hasAttribute(const std::u16string& attrName) const {
    return attributes.find(attrName) != attributes.end();
}

const std::u16string& dtpXMLElement::getAttribute(const std::u16string& attrName) const {
    static const std::u16string empty;  // initialised once, also when threads race to be first
    auto found = attributes.find(attrName);
    return found == attributes.end() ? empty : found->second;
}

void dtpXMLElement::setAttribute(const std::u16string& attrName, const std::u16string& value) {
    if (value.empty()) attributes.erase(attrName);
    else attributes.insert_or_assign(attrName, value);
}

std::u16string dtpXMLElement::toString(uint32_t mode) const {
    TreeWriter out;
    switch (mode) {
    case kTree: out.putTree(*this); break;
    case kStartEndTag:
        out.putTag(*this, kStartTag);
        out.putTag(*this, kEndTag);
        break;
    case kSingleTag:
    case kStartTag: out.putTag(*this, mode); break;
    default: out.putTag(*this, kEndTag); break;
    }
    return out.text();
}

std::u16string dtpXMLElement::toIndentedString(uint64_t depth) const {
    TreeWriter out;
    out.putIndented(*this, depth);
    return out.text();
}

std::u16string dtpXMLElement::encodeEntities(const std::u16string& text) {
    return writtenText(encodedLength(text), [&](char16_t* to) {
        TextWriter out(to);
        out.putEncoded(text);
        return out.position();
    });
}

std::u16string dtpXMLElement::decodeEntities(const std::u16string& text, uint64_t start, uint64_t end) {
    end = std::min<uint64_t>(end, text.size());
    if (start >= end) return {};
    return decode(std::u16string_view(text).substr(start, end - start));
}

void dtpXMLElement::fromString(const std::u16string& text) {
    name.clear();
    attributes.clear();
    children.clear();
    contentStart = contentEnd = 0;
    // Past the memory limits nothing is read; readers of outside text say why before this.
    if (std::string refused; !dtpXMLReadLimit::admits(text, refused)) return;
    size_t length = text.size();
    while (length > 0 && isWhiteSpace(text[length - 1])) --length;
    if (length < 3 || text.front() != u'<' || text[length - 1] != u'>') return;
    // Every top-level start tag reads into this element: a leading declaration adds its
    // values as attributes, trailing elements add their names and attributes.
    Reader reader(text);
    uint64_t position = 0;
    while (position < length) reader.parseElement(*this, 0, text.size(), position, 0);
}

void dtpXMLElement::startTagFromString(const std::u16string& text) {
    name.clear();
    attributes.clear();
    contentStart = contentEnd = 0;
    if (text.size() <= 2 || text.front() != u'<' || text.back() != u'>') return;
    size_t i = 1;
    while (isNameCharacter(text[i])) ++i;  // stops at the final ">" at the latest
    name.assign(text, 1, i - 1);

    size_t tokenStart = npos;
    std::u16string pendingName;
    for (; text[i] != u'>'; ++i) {
        const char16_t c = text[i];
        if (pendingName.empty()) {
            if (isNameCharacter(c)) {
                if (tokenStart == npos) tokenStart = i;
            } else if (tokenStart != npos) {
                pendingName.assign(text, tokenStart, i - tokenStart);
                tokenStart = npos;
            }
        } else if (isStartTagQuote(c)) {
            if (tokenStart == npos) {
                tokenStart = i + 1;
            } else {
                attributes.insert_or_assign(std::move(pendingName), decodeEntities(text, tokenStart, i));
                pendingName.clear();
                tokenStart = npos;
            }
        }
    }
    contentStart = dtpVORNUtils::asLong(i + 1);
    // For text in the writer's tree shape the last occurrence of the name is in the end tag.
    const size_t nameAt = name.empty() ? text.size() : text.rfind(name);
    contentEnd = dtpVORNUtils::asLong(nameAt) - 2;
}

void dtpXMLElement::addChildrenFromString(const std::u16string& text) {
    Reader(text).addChildren(*this, 0, text.size(), 1);
}

void dtpXMLElement::parseElement(const std::u16string& text, uint64_t& position) {
    Reader(text).parseElement(*this, 0, text.size(), position, 0);
}

std::u16string dtpXMLElement::getNextElementText(const std::u16string& text, uint64_t& position) {
    const std::u16string_view view(text);
    const size_t lt = position < view.size() ? view.find(u'<', position) : npos;
    if (lt == npos) return {};
    const size_t gt = view.find(u'>', lt);
    if (gt == npos) return {};
    if (view[gt - 1] == u'/' && view.substr(lt + 1, gt - lt - 1).find(u'<') == npos) {
        position = lt;
        return text.substr(lt, gt - lt + 1);
    }
    size_t nameEnd = lt + 1;
    while (isNameCharacter(view[nameEnd])) ++nameEnd;  // stops at gt at the latest
    const std::u16string endTag = u"</" + text.substr(lt + 1, nameEnd - lt - 1) + u">";
    const size_t close = view.find(endTag, gt);
    if (close == npos) return {};
    position = lt;
    return text.substr(lt, close + endTag.size() - lt);
}

void dtpXMLElement::getStringAttribute(const std::u16string& attrName, std::u16string& value) const {
    value = getAttribute(attrName);
}

std::u16string dtpXMLElement::getStringAttribute(const std::u16string& attrName) const {
    return getAttribute(attrName);
}

int32_t dtpXMLElement::getIntAttribute(const std::u16string& attrName) const {
    return numberIn<int32_t>(getAttribute(attrName));
}

int32_t dtpXMLElement::getLongAttribute(const std::u16string& attrName) const {
    return getIntAttribute(attrName);
}

uint32_t dtpXMLElement::getUnsignedLongAttribute(const std::u16string& attrName) const {
    return numberIn<uint32_t>(getAttribute(attrName));
}

uint64_t dtpXMLElement::getUInt64Attribute(const std::u16string& attrName) const {
    return numberIn<uint64_t>(getAttribute(attrName));
}

double dtpXMLElement::getDoubleAttribute(const std::u16string& attrName) const {
    return dtpVORNStringUtils::toDouble(getAttribute(attrName));
}

bool dtpXMLElement::getBoolAttribute(const std::u16string& attrName) const {
    const std::u16string text = getAttribute(attrName);
    if (text.empty()) return false;
    const auto is = [&text](std::u16string_view word) {
        return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char16_t a, char16_t b) {
                   return (a >= u'A' && a <= u'Z' ? a + (u'a' - u'A') : a) == b;
               });
    };
    if (is(u"1") || is(u"true") || is(u"yes")) return true;
    if (is(u"0") || is(u"false") || is(u"no")) return false;
    // Never a silent "no": the caller's answer is wrong, and the log says which attribute made it so.
    DTP_LOG(dtpLog::kError, "The attribute %ls=\"%ls\" of <%ls> is not a boolean (1, true or yes; 0, false or no)\n",
            attrName.c_str(), text.c_str(), name.c_str());
    return false;
}

void dtpXMLElement::setIntAttribute(const std::u16string& attrName, int32_t value, bool keepZero) {
    setAttribute(attrName, dtpVORNStringUtils::toString(value, !keepZero));
}

void dtpXMLElement::setLongAttribute(const std::u16string& attrName, int32_t value) {
    setIntAttribute(attrName, value);
}

void dtpXMLElement::setUnsignedLongAttribute(const std::u16string& attrName, uint32_t value) {
    setAttribute(attrName, value == 0 ? std::u16string() : dtpVORNStringUtils::sizeToString(value));
}

void dtpXMLElement::setDoubleAttribute(const std::u16string& attrName, double value) {
    // -0.0 equals 0.0 and removes too; a NaN equals nothing and is written.
    setAttribute(attrName, value == 0.0 ? std::u16string() : dtpVORNStringUtils::doubleToString(value));
}

void dtpXMLElement::setBoolAttribute(const std::u16string& attrName, bool value, bool keepFalse) {
    setAttribute(attrName, value ? u"1" : keepFalse ? u"0" : u"");
}

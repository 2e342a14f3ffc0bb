// Draws the user-interface plug-in's 44 built-in images (16 x 16, our own artwork: a shape per kind
// of server object with its initials) and writes them as one C++ source of byte arrays. A ".gif"
// name gets a GIF89a file, a ".png" name a PNG file. The same bytes on every run. It also draws the
// test server's user-type icons and the icon decoder's test files (tools/testserver/data/icons).
//
//   vornmake_uiimages OUT.cpp [FOLDER]   (FOLDER: also write each image as a file there)
//   vornmake_uiimages --user-type-icons tools/testserver/data/icons

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 16;
using Bytes = std::vector<uint8_t>;

struct RGB {
    uint8_t r, g, b;
};

// Colour indexes of every picture: the GIF palette, and what the PNG pixels are drawn from.
enum Colour : uint8_t { kWhite, kInk, kLine, kFill, kAccent, kShade, kRed, kLight, kColours };

enum class Shape { kSquare, kPage, kFolder, kCircle, kArrow, kPhoto, kCross, kGrid, kTag, kStack };

struct Picture {
    const char* name;
    Shape shape;
    RGB fill;
    const char* letters;  // at most two
    bool dark = false;    // the "_black" look: light drawing on a dark ground
};

constexpr RGB kBlue{0x3d, 0x7b, 0xc4}, kGreen{0x4c, 0xa0, 0x5a}, kYellow{0xe8, 0xb8, 0x3a}, kPurple{0x8a, 0x5c, 0xb8},
    kOrange{0xe0, 0x7a, 0x2e}, kTeal{0x2e, 0x9c, 0x9c}, kGrey{0x8c, 0x8c, 0x8c}, kRose{0xc8, 0x4a, 0x6e},
    kBrown{0x9a, 0x6a, 0x3a};

// In the order the plug-in registers them.
const Picture kPictures[] = {
    {"Adaptor.gif", Shape::kSquare, kGrey, "AD"},
    {"MissingImage.gif", Shape::kCross, kGrey, ""},
    {"folderc.gif", Shape::kFolder, kYellow, ""},
    {"noimage.gif", Shape::kPhoto, kGrey, ""},
    {"MissingIcon.gif", Shape::kSquare, kRose, "?"},
    {"SysLogo_white.png", Shape::kCircle, kBlue, "V"},
    {"SysLogo_black.png", Shape::kCircle, kBlue, "V", true},
    {"ArrowBack_white.png", Shape::kArrow, kGrey, ""},
    {"ArrowBack_black.png", Shape::kArrow, kGrey, "", true},
    {"Photo_white.png", Shape::kPhoto, kTeal, ""},
    {"Photo_black.png", Shape::kPhoto, kTeal, "", true},
    {"FlatPlannerPage.gif", Shape::kPage, kOrange, "FP"},
    {"Asset.gif", Shape::kPhoto, kBlue, ""},
    {"Attribute.gif", Shape::kTag, kGreen, "A"},
    {"AttributeGroup.gif", Shape::kFolder, kGreen, "A"},
    {"Classification.gif", Shape::kCircle, kPurple, "C"},
    {"Classification.png", Shape::kCircle, kPurple, "C"},
    {"EntityNode.png", Shape::kCircle, kTeal, "E"},
    {"PlannedPage.gif", Shape::kPage, kOrange, "P"},
    {"Product.gif", Shape::kSquare, kBlue, "P"},
    {"Product.png", Shape::kSquare, kBlue, "P"},
    {"ProductFamily.gif", Shape::kStack, kBlue, "PF"},
    {"ProductFamily.png", Shape::kStack, kBlue, "PF"},
    {"ProductOverride.png", Shape::kSquare, kRose, "PO"},
    {"Publication.gif", Shape::kPage, kRose, "PU"},
    {"Publication.png", Shape::kPage, kRose, "PU"},
    {"PublicationDocument.gif", Shape::kPage, kBrown, "D"},
    {"PublicationDocument.png", Shape::kPage, kBrown, "D"},
    {"PublicationGroup.png", Shape::kFolder, kRose, "G"},
    {"PublicationSection.gif", Shape::kFolder, kOrange, "S"},
    {"PublicationSection.png", Shape::kFolder, kOrange, "S"},
    {"ReferenceType.gif", Shape::kTag, kPurple, "R"},
    {"TableTypes.gif", Shape::kGrid, kTeal, ""},
    {"TableTypesGroup.gif", Shape::kFolder, kTeal, "T"},
    {"Version.gif", Shape::kCircle, kGreen, "V"},
    {"TermsList.gif", Shape::kPage, kGreen, "TL"},
    {"PageTemplate.gif", Shape::kPage, kPurple, "PT"},
    {"PageTemplate.png", Shape::kPage, kPurple, "PT"},
    {"ProductTemplate.png", Shape::kSquare, kPurple, "T"},
    {"PublicationTemplate.png", Shape::kPage, kBrown, "T"},
    {"ProductReference.gif", Shape::kTag, kBlue, "P"},
    {"AssetReference.gif", Shape::kTag, kTeal, "A"},
    {"ClassificationReference.gif", Shape::kTag, kPurple, "C"},
    {"EntityReference.gif", Shape::kTag, kOrange, "E"},
};

// A 3 x 5 font: each glyph is five rows of three bits, the leftmost bit first.
uint16_t glyphRow(char c, int row) {
    static const std::array<std::array<uint8_t, 5>, 27> kLetters = {{
        {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
        {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
        {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
        {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
        {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}, {6, 1, 2, 0, 2},  // the last: "?"
    }};
    if (c == '?') return kLetters[26][row];
    if (c < 'A' || c > 'Z') return 0;
    return kLetters[c - 'A'][row];
}

struct Canvas {
    std::array<uint8_t, kSize * kSize> px{};
    void set(int x, int y, uint8_t c) {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) px[y * kSize + x] = c;
    }
    void box(int x0, int y0, int x1, int y1, uint8_t fill, uint8_t edge) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, (x == x0 || x == x1 || y == y0 || y == y1) ? edge : fill);
    }
};

void drawShape(Canvas& c, Shape shape) {
    switch (shape) {
        case Shape::kSquare: c.box(1, 1, 14, 14, kFill, kLine); break;
        case Shape::kPage:
            c.box(2, 0, 13, 15, kLight, kLine);
            for (int y = 0; y <= 3; ++y) {  // the folded corner
                for (int x = 11 + y; x <= 13; ++x) c.set(x, y, kWhite);
                c.set(10 + y, y, kLine);
                c.set(10, y, kLine);
            }
            for (int x = 10; x <= 13; ++x) c.set(x, 3, kLine);
            c.box(3, 11, 12, 14, kFill, kFill);
            break;
        case Shape::kFolder:
            c.box(1, 2, 7, 5, kShade, kLine);
            c.box(1, 4, 14, 14, kFill, kLine);
            break;
        case Shape::kCircle:
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    const int dx = 2 * x - 15, dy = 2 * y - 15, d = dx * dx + dy * dy;
                    if (d <= 15 * 15) c.set(x, y, d > 12 * 12 ? kLine : kFill);
                }
            break;
        case Shape::kArrow:
            for (int i = 0; i < 6; ++i)
                for (int y = 7 - i; y <= 8 + i; ++y) c.set(2 + i, y, kFill);
            c.box(8, 5, 13, 10, kFill, kFill);
            break;
        case Shape::kPhoto:
            c.box(0, 2, 15, 13, kLight, kLine);
            for (int i = 0; i < 6; ++i)
                for (int x = 6 - i; x <= 6 + i; ++x) c.set(x, 6 + i, kFill);  // a mountain
            c.box(10, 4, 12, 6, kAccent, kAccent);                          // the sun
            break;
        case Shape::kCross:
            c.box(1, 1, 14, 14, kLight, kLine);
            for (int i = 3; i <= 12; ++i) {
                c.set(i, i, kRed), c.set(i + 1, i, kRed);
                c.set(15 - i, i, kRed), c.set(14 - i, i, kRed);
            }
            break;
        case Shape::kGrid:
            c.box(0, 1, 15, 14, kLight, kLine);
            c.box(0, 1, 15, 4, kFill, kLine);
            for (int y = 1; y <= 14; ++y) c.set(5, y, kLine), c.set(10, y, kLine);
            for (int x = 0; x <= 15; ++x) c.set(x, 9, kLine);
            break;
        case Shape::kTag:
            c.box(3, 2, 15, 13, kFill, kLine);
            for (int i = 0; i < 4; ++i)
                for (int y = 7 - i; y <= 8 + i; ++y) c.set(i, y, y == 7 - i || y == 8 + i ? kLine : kFill);
            c.set(4, 7, kWhite), c.set(4, 8, kWhite);  // the hole
            break;
        case Shape::kStack:
            c.box(4, 0, 15, 11, kShade, kLine);
            c.box(0, 4, 11, 15, kFill, kLine);
            break;
    }
}

void drawLetters(Canvas& c, const std::string& letters, Shape shape) {
    if (letters.empty()) return;
    const int width = static_cast<int>(letters.size()) * 4 - 1;
    const int x0 = (shape == Shape::kStack ? 12 : kSize) / 2 - width / 2 + (shape == Shape::kTag ? 1 : 0);
    const int y0 = shape == Shape::kPage ? 4 : (shape == Shape::kStack ? 7 : 5);
    for (size_t i = 0; i < letters.size(); ++i)
        for (int row = 0; row < 5; ++row)
            for (int bit = 0; bit < 3; ++bit)
                if (glyphRow(letters[i], row) & (4 >> bit)) {
                    const int x = x0 + static_cast<int>(i) * 4 + bit, y = y0 + row;
                    const uint8_t under = c.px[y * kSize + x];
                    // Dark letters on the light parts, light ones on the coloured parts.
                    c.set(x, y, under == kLight || under == kWhite ? kLine : kInk);
                }
}

std::array<RGB, kColours> palette(const Picture& p) {
    const RGB fill = p.fill;
    const RGB shade{static_cast<uint8_t>(fill.r * 3 / 4), static_cast<uint8_t>(fill.g * 3 / 4),
                    static_cast<uint8_t>(fill.b * 3 / 4)};
    if (p.dark)
        return {{{0x20, 0x20, 0x20}, {0x20, 0x20, 0x20}, {0xf0, 0xf0, 0xf0}, {0xf0, 0xf0, 0xf0}, {0xf0, 0xd0, 0x40},
                 {0xb0, 0xb0, 0xb0}, {0xff, 0x50, 0x50}, {0x50, 0x50, 0x50}}};
    return {{{0xff, 0xff, 0xff}, {0xff, 0xff, 0xff}, {0x30, 0x30, 0x30}, fill, {0xf0, 0xc0, 0x20}, shade,
             {0xd0, 0x20, 0x20}, {0xf4, 0xf4, 0xf0}}};
}

void put16(Bytes& out, uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
}

void put32be(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back((v >> shift) & 0xFF);
}

// How a GIF is laid out: its size, and the features the decoder must read.
struct GifLayout {
    int width = kSize, height = kSize;
    int transparent = -1;     // a graphic control extension naming this index
    bool interlaced = false;  // rows in the four passes
    bool localTable = false;  // the colours in a local table; the global one all grey
    bool secondImage = false; // a second image of index kRed after the first
};

// The picture data of one image: LZW with a clear code after every few literal codes, so that the
// code width stays at four bits: small, and trivially right.
void gifImage(Bytes& out, const std::vector<uint8_t>& px, const GifLayout& layout,
              const std::array<RGB, kColours>* localColours) {
    out.push_back(0x2C);
    put16(out, 0), put16(out, 0), put16(out, static_cast<uint16_t>(layout.width)),
        put16(out, static_cast<uint16_t>(layout.height));
    out.push_back(static_cast<uint8_t>((localColours ? 0x82 : 0) | (layout.interlaced ? 0x40 : 0)));
    if (localColours)
        for (const RGB& rgb : *localColours) out.insert(out.end(), {rgb.r, rgb.g, rgb.b});
    constexpr int kMinCodeSize = 3, kClear = 8, kEnd = 9, kWidth = 4, kLiteralsPerClear = 5;
    out.push_back(kMinCodeSize);
    std::vector<int> rows;  // in the order they are stored
    if (layout.interlaced) {
        for (int start : {0, 4, 2, 1})
            for (int y = start; y < layout.height; y += start == 0 ? 8 : start == 4 ? 8 : start == 2 ? 4 : 2)
                rows.push_back(y);
    } else {
        for (int y = 0; y < layout.height; ++y) rows.push_back(y);
    }
    Bytes data;
    uint32_t bits = 0;
    int count = 0, literals = 0;
    auto code = [&](int value) {
        bits |= static_cast<uint32_t>(value) << count;
        count += kWidth;
        while (count >= 8) {
            data.push_back(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    for (int y : rows)
        for (int x = 0; x < layout.width; ++x) {
            if (literals++ % kLiteralsPerClear == 0) code(kClear);
            code(px[static_cast<size_t>(y * layout.width + x)]);
        }
    code(kEnd);
    if (count > 0) data.push_back(bits & 0xFF);
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
    }
    out.push_back(0);
}

// GIF89a with an eight-colour table.
Bytes gif(const std::vector<uint8_t>& px, const std::array<RGB, kColours>& colours, const GifLayout& layout = {}) {
    Bytes out{'G', 'I', 'F', '8', '9', 'a'};
    put16(out, static_cast<uint16_t>(layout.width)), put16(out, static_cast<uint16_t>(layout.height));
    out.push_back(0xF2), out.push_back(0), out.push_back(0);  // global table of 2^3 entries
    for (const RGB& rgb : colours) {
        const uint8_t grey = static_cast<uint8_t>((rgb.r + rgb.g + rgb.b) / 3);
        if (layout.localTable) out.insert(out.end(), {grey, grey, grey});
        else out.insert(out.end(), {rgb.r, rgb.g, rgb.b});
    }
    if (layout.transparent >= 0)
        out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<uint8_t>(layout.transparent), 0});
    gifImage(out, px, layout, layout.localTable ? &colours : nullptr);
    if (layout.secondImage) gifImage(out, std::vector<uint8_t>(px.size(), kRed), layout, nullptr);
    out.push_back(0x3B);
    return out;
}

Bytes gif(const Canvas& c, const std::array<RGB, kColours>& colours, const GifLayout& layout = {}) {
    return gif(std::vector<uint8_t>(c.px.begin(), c.px.end()), colours, layout);
}

void chunk(Bytes& out, const char* type, const Bytes& body) {
    put32be(out, static_cast<uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32be(out, static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// PNG, 8-bit RGB, no filtering.
Bytes png(const Canvas& c, const std::array<RGB, kColours>& colours) {
    Bytes out{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes header;
    put32be(header, kSize), put32be(header, kSize);
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", header);
    Bytes raw;
    for (int y = 0; y < kSize; ++y) {
        raw.push_back(0);
        for (int x = 0; x < kSize; ++x) {
            const RGB& rgb = colours[c.px[y * kSize + x]];
            raw.insert(raw.end(), {rgb.r, rgb.g, rgb.b});
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return {};
    packed.resize(size);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The test server's user-type icons and the decoder's small cases, one file each (the same bytes
// on every run): a GIF89a with a transparent index, an interlaced GIF, a GIF with a local colour
// table, a PNG, three interlaced rows of three colours, and a file of two images.
bool writeUserTypeIcons(const std::string& folder) {
    struct Icon {
        const char* name;
        Picture picture;
        GifLayout layout;
        bool isPNG;
    };
    const Icon icons[] = {
        {"productgroup-transparent.gif", {"", Shape::kCircle, kGreen, "PG"}, {.transparent = kWhite}, false},
        {"plannedpage-interlaced.gif", {"", Shape::kPage, kOrange, "PP"}, {.interlaced = true}, false},
        {"asset-local-table.gif", {"", Shape::kPhoto, kTeal, ""}, {.localTable = true}, false},
        {"document.png", {"", Shape::kPage, kBrown, "LT"}, {}, true},
    };
    auto write = [&folder](const std::string& name, const Bytes& bytes) {
        std::ofstream out(folder + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return bool(out);
    };
    for (const Icon& icon : icons) {
        Canvas canvas;
        drawShape(canvas, icon.picture.shape);
        drawLetters(canvas, icon.picture.letters, icon.picture.shape);
        const auto colours = palette(icon.picture);
        if (!write(icon.name, icon.isPNG ? png(canvas, colours) : gif(canvas, colours, icon.layout))) return false;
    }
    const auto colours = palette({"", Shape::kSquare, kBlue, ""});
    const std::vector<uint8_t> rows{kFill, kFill, kFill, kFill, kAccent, kAccent, kAccent, kAccent, kRed, kRed, kRed, kRed};
    return write("rows3-interlaced.gif", gif(rows, colours, {.width = 4, .height = 3, .interlaced = true})) &&
           write("two-images.gif", gif(std::vector<uint8_t>(12, kFill), colours,
                                       {.width = 4, .height = 3, .secondImage = true}));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--user-type-icons") return writeUserTypeIcons(argv[2]) ? 0 : 1;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: vornmake_uiimages OUT.cpp [FOLDER]\n"
                             "       vornmake_uiimages --user-type-icons FOLDER\n");
        return 2;
    }
    std::string source =
        "// Written by vornmake_uiimages (tools/uiimages); do not edit.\n#include \"inVORNUIImages.h\"\n\n"
        "const inVORNUIImageBytes kinVORNUIImageBytes[] = {\n";
    for (const Picture& p : kPictures) {
        Canvas canvas;
        drawShape(canvas, p.shape);
        drawLetters(canvas, p.letters, p.shape);
        const std::string name = p.name;
        const Bytes bytes = endsWith(name, ".gif") ? gif(canvas, palette(p)) : png(canvas, palette(p));
        if (bytes.empty()) return 1;
        source += "    {\"" + name + "\", " + std::to_string(bytes.size()) + ", \"";
        for (uint8_t b : bytes) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", b);
            source += hex;
        }
        source += "\"},\n";
        if (argc == 3) std::ofstream(std::string(argv[2]) + "/" + name, std::ios::binary)
                           .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    source += "};\nconst size_t kinVORNUIImageCount = sizeof(kinVORNUIImageBytes) / sizeof(kinVORNUIImageBytes[0]);\n";
    std::ofstream out(argv[1], std::ios::binary);
    out << source;
    return out ? 0 : 1;
}

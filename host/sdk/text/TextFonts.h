#pragma once
// The fonts text is set in: fontconfig finds a face by family, weight and slant, HarfBuzz shapes
// text on it (advances, kerning, ligatures), and the drawing reaches the same face through FreeType,
// so that what is drawn is what was measured. Faces live as long as the process; shaping results
// are cached per face and text.
//
//   const FontFace& face = TextFonts::Find(u"DejaVu Sans", u"Bold");
//   std::shared_ptr<const ShapedText> shaped = TextFonts::Shape(face, u"Wall");
//   double width = shaped->Width() * face.Scale(12);  // in points at 12 pt

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One face of an installed font file.
struct FontFace {
    std::u16string family;  // the family asked for, or the default it fell back to
    bool bold = false;
    bool italic = false;
    std::string file;
    int32_t index = 0;        // of the face in its file
    int32_t unitsPerEm = 1;
    double ascent = 0;        // above the baseline, in ems
    double descent = 0;       // below it, in ems (positive)
    void* freeType = nullptr;  // its FT_Face, for drawing
    void* harfBuzz = nullptr;  // its hb_font_t, for shaping
    int32_t serial = 0;        // tells the process's faces apart
    // Points per font unit at a point size.
    double Scale(double pointSize) const { return pointSize / unitsPerEm; }
};

// A glyph of shaped text, in font units.
struct ShapedGlyph {
    uint32_t id = 0;
    uint32_t cluster = 0;  // the UTF-16 index of the first character it shows
    int32_t advance = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;  // upwards
};

// A glyph placed for drawing: its x from where its text starts and its y from the baseline
// (downwards), in points.
struct PlacedGlyph {
    uint32_t id = 0;
    double x = 0;
    double y = 0;
    bool operator==(const PlacedGlyph&) const = default;
};

struct ShapedText {
    std::vector<ShapedGlyph> glyphs;  // in visual order (left to right)
    // The advance of each UTF-16 unit: its glyphs' advances on the first unit of a cluster, 0 on
    // the others (the rest of a ligature, a low surrogate).
    std::vector<int32_t> advances;
    int64_t Width() const;
    // The glyphs placed from 0 at the face's size.
    std::vector<PlacedGlyph> Placed(double scale) const;
};

namespace TextFonts {
// The family a style that names none is set in, and the one a missing family falls back to.
inline const std::u16string kDefaultFamily = u"DejaVu Sans";
// The face of the family in the style ("Regular", "Bold", "Italic", "Bold Italic", "Oblique"...).
// A family that is not installed is set in kDefaultFamily, warned once per family.
const FontFace& Find(const std::u16string& family, const std::u16string& style);
// The text shaped on the face (left to right, language fixed, so the same on every machine).
std::shared_ptr<const ShapedText> Shape(const FontFace& face, std::u16string_view text);
// How many texts were shaped rather than found in the cache (for tests of the cache).
uint64_t ShapeCount();
}  // namespace TextFonts

// Finding faces with fontconfig, opening them with FreeType and HarfBuzz, and shaping text on them.
#include "TextFonts.h"

#include "HostLog.h"
#include "HostText.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <harfbuzz/hb.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

namespace {

// Shaped texts kept before the cache starts over: enough for the distinct runs of a large
// document, small enough to stay a few megabytes.
constexpr size_t kMaxShapedTexts = 65536;

// Folds ASCII capitals only, so "DejaVu Sans" becomes "dejavu sans", while accented or non-Latin
// letters stay as they are and must match exactly.
std::u16string lowered(std::u16string text) {
    for (char16_t& c : text)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return text;
}

// Whether the style names the word (given in lower case) in any case; asked for every style a
// composition meets, so without making lowered copies.
bool mentions(std::u16string_view style, std::u16string_view word) {
    // Only the style's side is folded, so a word given with a capital would never match.
    auto same = [](char16_t c, char16_t lower) { return (c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c) == lower; };
    return std::search(style.begin(), style.end(), word.begin(), word.end(), same) != style.end();
}

// The style string is reduced to two flags, so "Bold" and "Heavy" of one family share an entry.
// The defaulted comparison gives the order the map of faces needs.
struct FaceKey {
    std::u16string family;  // lowered
    bool bold;
    bool italic;
    auto operator<=>(const FaceKey&) const = default;
};

// Holds the process's faces and shaped texts behind one mutex. The public methods take the lock
// and the private ones run under it; since the mutex is not recursive, a private method must not
// call a public one.
class Catalog {
public:
    const FontFace& Find(const std::u16string& family, const std::u16string& style) {
        // Matching is by substring, so "Semibold" also counts as bold, while a style such as
        // "Light" sets neither flag and asks for the regular weight.
        const bool bold = mentions(style, u"bold") || mentions(style, u"black") || mentions(style, u"heavy");
        const bool italic = mentions(style, u"italic") || mentions(style, u"oblique");
        const std::u16string& asked = family.empty() ? TextFonts::kDefaultFamily : family;
        std::lock_guard<std::mutex> lock(mutex_);
        // Built from the family after the default is filled in, so an empty family and the
        // default's own name find the same entry.
        const FaceKey key{lowered(asked), bold, italic};
        if (auto known = faces_.find(key); known != faces_.end()) return *known->second;
        const FontFace* face = open(asked, bold, italic);
        if (!face) {
            if (warned_.insert(key.family).second)
                HostLog(1, "the font family \"%s\" is not installed; its text is set in %s\n", HostText::ToUTF8(asked).c_str(),
                        HostText::ToUTF8(TextFonts::kDefaultFamily).c_str());
            face = open(TextFonts::kDefaultFamily, bold, italic);
        }
        if (!face) face = anyFace(bold, italic);
        // A fallback is stored under the family that was asked for, so later requests skip
        // fontconfig. A font installed afterwards is therefore not picked up for a key already
        // looked up.
        faces_[key] = face;
        return *face;
    }

    std::shared_ptr<const ShapedText> Shape(const FontFace& face, std::u16string_view text) {
        std::u16string key(text);
        // The last unit of the key is the face and everything before it is the text: "Wall" on
        // face 3 gives five units ending in 3. Only 16 bits of the serial are kept, so the key
        // tells faces apart as long as serials stay below 65536.
        key.push_back(static_cast<char16_t>(face.serial));
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto known = shaped_.find(key); known != shaped_.end()) return known->second;
        // Dropping every entry is harmless to callers, whose shared pointers keep the results they
        // already hold.
        if (shaped_.size() >= kMaxShapedTexts) shaped_.clear();
        ++shapeCount_;
        auto result = std::make_shared<ShapedText>(shape(face, text));
        shaped_.emplace(std::move(key), result);
        return result;
    }

    uint64_t ShapeCount() {
        std::lock_guard<std::mutex> lock(mutex_);
        return shapeCount_;
    }

private:
    // The installed face of the family nearest to the weight and slant; null when fontconfig
    // knows no face of that family.
    const FontFace* open(const std::u16string& family, bool bold, bool italic) {
        if (!FcInit()) return nullptr;
        const std::string name = HostText::ToUTF8(family);
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // Both substitutions must come before the match. The configuration's rules may add other
        // families to the pattern, which is one way the match can belong to a family nobody asked
        // for.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!match) return nullptr;
        // fontconfig always answers with some face; it is the family's only when one of the
        // face's family names is the one asked for.
        bool ofFamily = false;
        FcChar8* found = nullptr;
        // A face can carry several family names, for example one per language, so each is compared
        // until fontconfig has no more.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &found) == FcResultMatch; ++i)
            ofFamily = ofFamily || lowered(HostText::FromUTF8(reinterpret_cast<const char*>(found))) == lowered(family);
        FcChar8* file = nullptr;
        int index = 0;
        const bool located = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The string belongs to the match, so it is copied before the match is destroyed.
        const std::string path = located ? reinterpret_cast<const char*>(file) : "";
        FcPatternDestroy(match);
        if (!ofFamily || !located) return nullptr;
        return load(family, bold, italic, path, index);
    }

    // Any face at all, so that text still composes on a machine without the default family.
    const FontFace* anyFace(bool bold, bool italic) {
        static const std::u16string kGeneric = u"sans-serif";
        // Takes the first face in key order, whatever its weight or slant. The placeholder built
        // below is stored by Find like a real face, so later failed lookups end here and the
        // message is logged at most once.
        for (const auto& [key, face] : faces_)
            if (face) return face;
        HostLog(0, "no font is installed for text (%s)\n", HostText::ToUTF8(TextFonts::kDefaultFamily).c_str());
        // Its FreeType and HarfBuzz handles stay null, so text shaped on it gets zero advances and
        // no glyphs; its unitsPerEm of 1 keeps Scale from dividing by zero.
        FontFace none;
        none.family = kGeneric;
        none.bold = bold;
        none.italic = italic;
        none.serial = static_cast<int32_t>(holder_.size());
        holder_.push_back(std::move(none));
        return &holder_.back();
    }

    // Opens the same file and index in both libraries, so that glyph ids from shaping name the
    // same glyphs when drawn. Any failure returns null with nothing left open, and Find goes on to
    // its next fallback.
    const FontFace* load(const std::u16string& family, bool bold, bool italic, const std::string& path, int index) {
        if (!library_ && FT_Init_FreeType(&library_) != 0) return nullptr;
        FT_Face ft = nullptr;
        if (FT_New_Face(library_, path.c_str(), index, &ft) != 0) {
            HostLog(0, "the font file %s does not open\n", path.c_str());
            return nullptr;
        }
        hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
        if (!blob) {
            FT_Done_Face(ft);
            HostLog(0, "the font file %s does not read\n", path.c_str());
            return nullptr;
        }
        hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
        // HarfBuzz objects are reference counted: the face keeps the blob and the font keeps the
        // face, so only the local references are dropped here.
        hb_blob_destroy(blob);
        hb_font_t* font = hb_font_create(hbFace);
        hb_face_destroy(hbFace);
        FontFace face;
        face.family = family;
        face.bold = bold;
        face.italic = italic;
        face.file = path;
        face.index = index;
        // A face that is not scalable can report 0 units, which would break the divisions below.
        face.unitsPerEm = std::max<int32_t>(1, ft->units_per_EM);
        // Unhinted: advances in font units, the same at every size.
        hb_font_set_scale(font, face.unitsPerEm, face.unitsPerEm);
        face.ascent = static_cast<double>(ft->ascender) / face.unitsPerEm;
        // FreeType gives the descender as negative below the baseline. With 2000 units per em,
        // 1600 and -400 become an ascent of 0.8 and a descent of 0.2.
        face.descent = -static_cast<double>(ft->descender) / face.unitsPerEm;
        face.freeType = ft;
        face.harfBuzz = font;
        // Taken before the push, so the serial equals the face's index in the deque and is unique.
        face.serial = static_cast<int32_t>(holder_.size());
        holder_.push_back(std::move(face));
        return &holder_.back();
    }

    static ShapedText shape(const FontFace& face, std::u16string_view text) {
        ShapedText result;
        // Sized to the text before anything else, so callers can index it by character even when
        // no glyph is produced.
        result.advances.assign(text.size(), 0);
        auto* font = static_cast<hb_font_t*>(face.harfBuzz);
        if (!font || text.empty()) return result;
        hb_buffer_t* buffer = hb_buffer_create();
        // Combining marks keep clusters of their own instead of merging into their base, and
        // cluster values never decrease along the text.
        hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.data()), static_cast<int>(text.size()), 0,
                            static_cast<int>(text.size()));
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        // The language fixed, not the process locale's, so that shaping is the same everywhere.
        static const hb_language_t kLanguage = hb_language_from_string("en", -1);
        hb_buffer_set_language(buffer, kLanguage);
        // Fills in only what is still unset, here the script, so it has to follow the direction
        // and language set above.
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
        result.glyphs.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            // The values follow the declaration order of ShapedGlyph. After shaping, codepoint
            // holds a glyph index, no longer a character.
            result.glyphs.push_back({info[i].codepoint, info[i].cluster, position[i].x_advance, position[i].x_offset,
                                     position[i].y_offset});
            // Added rather than assigned, because several glyphs can share a cluster. A
            // three-letter ligature 1500 units wide at cluster 0 gives 1500, 0, 0.
            if (info[i].cluster < text.size()) result.advances[info[i].cluster] += position[i].x_advance;
        }
        hb_buffer_destroy(buffer);
        return result;
    }

    std::mutex mutex_;
    // Opened by the first load and kept, since every FreeType face belongs to it.
    FT_Library library_ = nullptr;
    std::deque<FontFace> holder_;  // addresses stay
    // Keyed by what was asked for; several keys can point to one face.
    std::map<FaceKey, const FontFace*> faces_;
    std::set<std::u16string> warned_;
    std::unordered_map<std::u16string, std::shared_ptr<const ShapedText>> shaped_;
    uint64_t shapeCount_ = 0;
};

// Faces are handed out by reference for the life of the process: the catalog is never destroyed.
Catalog& catalog() {
    // Initialization of a local static is thread-safe, so simultaneous first calls still make one
    // catalog.
    static Catalog* instance = new Catalog;
    return *instance;
}

}  // namespace

int64_t ShapedText::Width() const {
    int64_t width = 0;
    for (int32_t advance : advances) width += advance;
    return width;
}

// Offsets shift a glyph without moving the pen. At 0.006 points per unit, after an advance of
// 1000, a glyph with xOffset -100 lands at 6 - 0.6 = 5.4. The y sign flips because font units
// count upwards and placed glyphs downwards.
std::vector<PlacedGlyph> ShapedText::Placed(double scale) const {
    std::vector<PlacedGlyph> placed;
    placed.reserve(glyphs.size());
    double pen = 0;
    for (const ShapedGlyph& glyph : glyphs) {
        placed.push_back({glyph.id, pen + glyph.xOffset * scale, -glyph.yOffset * scale});
        pen += glyph.advance * scale;
    }
    return placed;
}

namespace TextFonts {

const FontFace& Find(const std::u16string& family, const std::u16string& style) { return catalog().Find(family, style); }

std::shared_ptr<const ShapedText> Shape(const FontFace& face, std::u16string_view text) {
    return catalog().Shape(face, text);
}

uint64_t ShapeCount() { return catalog().ShapeCount(); }

}  // namespace TextFonts

// Real type: faces found by family, weight and slant, a missing family set in the default, shaping
// with kerning and its cache, and composition on the shaped widths.
#include "TextTestSupport.h"

#include "IFrameListComposer.h"
#include "IMultiColumnTextFrame.h"
#include "TextComposition.h"
#include "TextFonts.h"
#include "TextFrames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

namespace {

double widthOf(const FontFace& face, const std::u16string& text, double size) {
    return static_cast<double>(TextFonts::Shape(face, text)->Width()) * face.Scale(size);
}

TEST(TextFonts, FacesAreFoundByFamilyWeightAndSlant) {
    struct Case {
        const char16_t* family;
        const char16_t* style;
        const char* file;  // the face's file name
        bool bold, italic;
    };
    const Case cases[] = {
        {u"DejaVu Sans", u"Regular", "DejaVuSans.ttf", false, false},
        {u"DejaVu Sans", u"Bold", "DejaVuSans-Bold.ttf", true, false},
        {u"DejaVu Sans", u"Italic", "DejaVuSans-Oblique.ttf", false, true},
        {u"DejaVu Sans", u"Bold Italic", "DejaVuSans-BoldOblique.ttf", true, true},
        {u"dejavu sans", u"bold", "DejaVuSans-Bold.ttf", true, false},  // names compare without case
        {u"DejaVu Sans", u"Extra HEAVY Oblique", "DejaVuSans-BoldOblique.ttf", true, true},  // styles too
        {u"", u"Regular", "DejaVuSans.ttf", false, false},                 // no family: the default
        {u"Liberation Sans", u"Regular", "LiberationSans-Regular.ttf", false, false},
        {u"Liberation Sans", u"Bold Italic", "LiberationSans-BoldItalic.ttf", true, true},
    };
    for (const Case& c : cases) {
        const FontFace& face = TextFonts::Find(c.family, c.style);
        EXPECT_EQ(std::filesystem::path(face.file).filename().string(), c.file) << c.file;
        EXPECT_EQ(face.bold, c.bold) << c.file;
        EXPECT_EQ(face.italic, c.italic) << c.file;
        EXPECT_GT(face.ascent, 0.5) << c.file;
        EXPECT_GT(face.descent, 0.1) << c.file;
        // The same request gives the same face.
        EXPECT_EQ(&TextFonts::Find(c.family, c.style), &face) << c.file;
    }
}

TEST(TextFonts, AMissingFamilyIsSetInTheDefaultAndWarnedOnce) {
    testing::internal::CaptureStderr();
    const FontFace& missing = TextFonts::Find(u"No Such Family Anywhere", u"Bold");
    const FontFace& again = TextFonts::Find(u"No Such Family Anywhere", u"Italic");
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing.file, TextFonts::Find(TextFonts::kDefaultFamily, u"Bold").file);
    EXPECT_EQ(again.file, TextFonts::Find(TextFonts::kDefaultFamily, u"Italic").file);
    EXPECT_EQ(missing.family, TextFonts::kDefaultFamily);
    EXPECT_NE(warnings.find("No Such Family Anywhere"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("No Such Family Anywhere"), warnings.rfind("No Such Family Anywhere")) << warnings;
}

TEST(TextFonts, ShapingKernsPairsAndIsCached) {
    for (const char16_t* family : {u"DejaVu Sans", u"Liberation Sans"}) {
        const FontFace& face = TextFonts::Find(family, u"Regular");
        // "AV" kerns: closer than its letters set alone.
        EXPECT_LT(widthOf(face, u"AV", 10), widthOf(face, u"A", 10) + widthOf(face, u"V", 10));
        // A proportional face: "i" narrower than "m"; widths scale with the size.
        EXPECT_LT(widthOf(face, u"i", 10), widthOf(face, u"m", 10));
        EXPECT_DOUBLE_EQ(widthOf(face, u"Wall", 20), 2 * widthOf(face, u"Wall", 10));
        // One advance per UTF-16 unit; a surrogate pair's width on its first unit.
        std::shared_ptr<const ShapedText> pair = TextFonts::Shape(face, u"a\U0001D400b");
        ASSERT_EQ(pair->advances.size(), 4u);
        EXPECT_EQ(pair->advances[2], 0);
    }
    const FontFace& face = TextFonts::Find(u"DejaVu Sans", u"Regular");
    TextFonts::Shape(face, u"cached once");
    const uint64_t shaped = TextFonts::ShapeCount();
    TextFonts::Shape(face, u"cached once");
    EXPECT_EQ(TextFonts::ShapeCount(), shaped);
    // Bold is wider than regular for the same text.
    EXPECT_GT(widthOf(TextFonts::Find(u"DejaVu Sans", u"Bold"), u"cached once", 10), widthOf(face, u"cached once", 10));
}

class ShapedComposition : public TextDocumentTest {
protected:
    // 10 pt in the default family.
    UID prose = [this] {
        StyleProperties p;
        p.pointSize = 10;
        return TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Prose", kInvalidUID, p);
    }();
    UID item = TextFrames::CreateTextFrame(db, spread, {0, 0, 120, 300}, {});
    InterfacePtr<ITextModel> model{db, TextFrames::GetStory(db, item), IID_ITEXTMODEL};
    const ComposedColumn& column() {
        InterfacePtr<IMultiColumnTextFrame> frame(db, TextFrames::GetTextFrame(db, item), IID_IMULTICOLUMNTEXTFRAME);
        return *frame->GetColumn(0);
    }
    std::u16string lineText(const ComposedLine& line) const {
        return model->GetContent().Range(line.start, line.start + line.length);
    }
};

TEST_F(ShapedComposition, LinesBreakOnTheShapedWidthsAndTheirGlyphsStandWhereTheCharactersDo) {
    model->Insert(0, u"Wide WWW words and narrow iiii ones, kerned AVAV, all set in one column of text.");
    model->ApplyParagraphStyle(0, model->TotalLength() - 1, prose, true);
    const FontFace& face = TextFonts::Find(TextFonts::kDefaultFamily, u"Regular");
    ASSERT_GT(column().lines.size(), 2u);
    for (const ComposedLine& line : column().lines) {
        ASSERT_EQ(line.runs.size(), 1u);
        const GlyphRun& run = line.runs[0];
        EXPECT_EQ(run.face, &face);
        // The line's ink (without the space it ends in) is its shaped text's width and fits.
        std::u16string ink = lineText(line);
        while (!ink.empty() && (ink.back() == u' ' || ink.back() == u'\r')) ink.pop_back();
        const double used = std::accumulate(run.widths.begin(), run.widths.begin() + static_cast<ptrdiff_t>(ink.size()), 0.0);
        EXPECT_NEAR(used, widthOf(face, ink, 10), 1e-9) << std::string(ink.begin(), ink.end());
        EXPECT_LE(used, 120 + TextComposer::kFitTolerance);
        // Glyphs stand at the sums of the widths before their characters.
        ASSERT_FALSE(run.glyphs.empty());
        EXPECT_EQ(run.glyphs.front().x, 0);
        EXPECT_LE(run.glyphs.back().x, used);
        // The baseline is the font's ascent below the line's top; the line 1.2 x its size high.
        EXPECT_NEAR(line.baseline - line.top, face.ascent * 10, 1e-9);
        EXPECT_NEAR(line.height, 12, 1e-9);
    }
    // The first line would not take the first word of the second.
    const ComposedLine& first = column().lines[0];
    std::u16string next = lineText(column().lines[1]);
    next = next.substr(0, next.find(u' '));
    EXPECT_GT(widthOf(face, lineText(first) + next, 10), 120);
}

TEST_F(ShapedComposition, BoldItalicAndFamilyRunsUseTheirFaces) {
    model->Insert(0, u"plain bold italic serif");
    model->ApplyParagraphStyle(0, model->TotalLength() - 1, prose, true);
    model->SetCharOverrides(6, 10, {{TextOverride::kFontStyle, u"Bold"}});
    model->SetCharOverrides(11, 17, {{TextOverride::kFontStyle, u"Italic"}});
    model->SetCharOverrides(18, 23, {{TextOverride::kFontFamily, u"Liberation Serif"}});
    const ComposedLine& line = column().lines.front();
    std::vector<std::string> files;
    for (const GlyphRun& run : line.runs) files.push_back(std::filesystem::path(run.face->file).filename().string());
    EXPECT_EQ(files, (std::vector<std::string>{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans.ttf",
                                               "DejaVuSans-Oblique.ttf", "DejaVuSans.ttf", "LiberationSerif-Regular.ttf",
                                               "DejaVuSans.ttf"}));
    // The bold word is as wide as bold shapes it.
    const GlyphRun& bold = line.runs[1];
    EXPECT_NEAR(std::accumulate(bold.widths.begin(), bold.widths.end(), 0.0),
                widthOf(TextFonts::Find(u"DejaVu Sans", u"Bold"), u"bold", 10), 1e-9);
}

}  // namespace

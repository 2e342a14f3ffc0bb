// The text measures of the host's text helpers on stand-in frames: column widths, the last shown
// index, runs between special characters, the area text covers and the width it uses, and the
// text item's place information built from them.
#include "LogicTestSupport.h"
#include "ScopedInstall.h"

#include "IGeometry.h"
#include "IStyleInfo.h"
#include "ITextModel.h"
#include "TextFrames.h"
#include "TextFonts.h"
#include "TextStyles.h"
#include "TransformUtils.h"
#include "dtpPageFactory.h"
#include "dtpPageItemText.h"
#include "dtpXMLElement.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageFactory.h"
#include "inVORNPageItemTextHelper.h"

namespace {

class TextMeasures : public LogicHost {
protected:
    IDataBase* db = DocumentModel::NewDocument();
    UID spread = firstSpread(db);
    UID body = style(u"Body", 10);  // lines of 12 points, glyphs of glyph() points

    // Styles set in a monospaced face, so that layouts can be computed by hand.
    static constexpr const char16_t* kFamily = u"DejaVu Sans Mono";
    static const FontFace& face() { return TextFonts::Find(kFamily, u"Regular"); }
    static double glyph(double size = 10) {
        return static_cast<double>(TextFonts::Shape(face(), u"a")->Width()) * face().Scale(size);
    }
    static double ascent(double size = 10) { return face().ascent * size; }
    UID style(const std::u16string& name, double size, IStyleInfo::Kind kind = IStyleInfo::kParagraph) {
        StyleProperties p;
        p.pointSize = size;
        p.fontFamily = kFamily;
        return TextStyles::CreateStyle(db, kind, name, kInvalidUID, p);
    }
    UID frame(const PMRect& bounds, const TextFrameSetup& setup = {}) {
        return TextFrames::CreateTextFrame(db, spread, bounds, setup);
    }
    InterfacePtr<ITextModel> fill(UID item, const std::u16string& content) {
        InterfacePtr<ITextModel> m(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL);
        m->Insert(0, content);
        m->ApplyParagraphStyle(0, m->TotalLength() - 1, body, true);
        return m;
    }
    inVORNPageItemTextHelper helper(UID item) { return inVORNPageItemTextHelper(UIDRef(db, item)); }
};

TEST_F(TextMeasures, FrameWidthIsOneColumns) {
    struct Case {
        const char* what;
        TextFrameSetup setup;
        double width;
    };
    for (const Case& c : {Case{"one column", {1, 12, 0, {}}, 300}, Case{"three columns", {3, 12, 0, {}}, 92},
                          Case{"fixed width", {2, 12, 50, {}}, 50}})
        EXPECT_EQ(helper(frame({0, 0, 300, 100}, c.setup)).getFrameWidth(), c.width) << c.what;
    EXPECT_EQ(inVORNPageItemTextHelper(UIDRef()).getFrameWidth(), 0.0);
}

TEST_F(TextMeasures, LastShownIndexOfEachFrameOfAThread) {
    UID first = frame({0, 0, 20 * glyph(), 30}), second = frame({0, 100, 20 * glyph(), 130});
    ASSERT_TRUE(TextFrames::Link(db, first, second));
    fill(first, std::u16string(100, u'a'));
    EXPECT_EQ(helper(first).getLastShownTextIndex(), 40);
    EXPECT_EQ(helper(second).getLastShownTextIndex(), 80);
}

TEST_F(TextMeasures, RunsOfOrdinaryCharactersBetweenSpecialOnes) {
    using Runs = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        std::u16string text;
        int32_t start, end;
        Runs runs;
    };
    const std::vector<Case> cases = {
        {u"ab\tcd", 0, 5, {{0, 5}}},
        {u"ab\uFFFCcd", 0, 5, {{0, 2}, {3, 5}}},
        {u"ab\rcd\n", 0, 6, {{0, 6}}},
        {u"\uFEFFab\uFEFF", 0, 4, {{1, 3}}},
        {u"ab\u001Dcd", 1, 4, {{1, 2}, {3, 4}}},
    };
    for (const Case& c : cases) {
        UID item = frame({0, 0, 300, 100});
        fill(item, c.text);
        EXPECT_EQ(helper(item).getSpecialCharacters(c.start, c.end), c.runs) << c.runs.size();
    }
}

TEST_F(TextMeasures, SpaceUsageJoinsTouchingRunsOfALine) {
    UID item = frame({0, 0, 300, 100});
    InterfacePtr<ITextModel> m = fill(item, u"abcdef ghij");
    m->ApplyCharStyle(2, 4, style(u"Big", 20, IStyleInfo::kCharacter), true);
    const PMRect b = PasteboardBounds(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY).get());
    // "b" at 10 pt, "cd" at 20 pt, "e" at 10 pt: one rectangle as high as the line (24 points).
    std::vector<dtpRect> rects = helper(item).getSpaceUsage(1, 4);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_DOUBLE_EQ(rects[0].left, b.left + glyph());
    EXPECT_DOUBLE_EQ(rects[0].right, b.left + 3 * glyph() + 2 * glyph(20));
    EXPECT_DOUBLE_EQ(rects[0].bottom - rects[0].top, 24);
    EXPECT_DOUBLE_EQ(rects[0].bottom, b.top + ascent(20));  // the baseline: ascent of 20-point text
}

TEST_F(TextMeasures, UsedWidthIsTheWidestParagraphOnOneLine) {
    UID item = frame({0, 0, 20 * glyph(), 200});  // 20 characters a line
    fill(item, u"abcd efgh ijkl mnop qrst uvwx\rshort\rab");
    // The first paragraph, over two lines, would need 29 glyphs.
    EXPECT_DOUBLE_EQ(helper(item).getUsedWidth(), 29 * glyph());
}

TEST_F(TextMeasures, PlaceInformationOfAFrameWithAReferenceAndAnOversetRest) {
    UID item = frame({0, 0, 20 * glyph(), 30});  // two lines of 20 characters
    fill(item, u"Plain Hex bolt and a rest that goes beyond the frame");
    dtpXMLElement name;
    name.name = u"VORNREF";
    name.setAttribute(u"A", u"name");
    name.setAttribute(u"O", u"P-100");
    name.setAttribute(u"OT", u"Product");
    ASSERT_TRUE(helper(item).markRange(name, 6, 14));
    dtpPageInfo::FrameInfo info;
    {
        inVORNPageFactory factory;
        const ScopedInstance<dtpPageFactory> installed(&factory);
        std::unique_ptr<dtpPageItem> text = inVORNLogicUtils::createPageItem(UIDRef(db, item));
        ASSERT_NE(dynamic_cast<dtpPageItemText*>(text.get()), nullptr);
        text->getPlaceInfo(info);
    }

    // Glyphs on lines of 12 with the baseline an ascent below the frame's top; the line break's
    // space hangs past the frame's edge. Left and right in glyphs.
    const PMRect b = PasteboardBounds(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY).get());
    const auto line = [&b](int32_t index, double left, double right) {
        const double baseline = b.top + ascent() + 12 * index;
        return dtpRect{b.left + left * glyph(), baseline - 12, b.left + right * glyph(), baseline};
    };
    ASSERT_EQ(info.usages.size(), 3u);
    EXPECT_EQ(info.usages[0].kind, dtpPageInfo::kPlainText);
    EXPECT_EQ(info.usages[0].text, u"Plain ");
    EXPECT_EQ(info.usages[0].areas, (std::vector<dtpRect>{line(0, 0, 6)}));
    EXPECT_EQ(info.usages[1].kind, dtpPageInfo::kRefText);
    EXPECT_EQ(info.usages[1].text, u"Hex bolt");
    EXPECT_EQ(info.usages[1].object, dtpVORNObjectRef(u"P-100", u"Product"));
    EXPECT_EQ(info.usages[1].attribute.id, u"name");
    EXPECT_EQ(info.usages[1].areas, (std::vector<dtpRect>{line(0, 6, 14)}));
    EXPECT_EQ(info.usages[2].text, u" and a rest that goes ");
    EXPECT_EQ(info.usages[2].areas, (std::vector<dtpRect>{line(0, 14, 21), line(1, 0, 15)}));
    ASSERT_EQ(info.oversets.size(), 1u);
    EXPECT_EQ(info.oversets[0].kind, dtpPageInfo::kPlainText);
    EXPECT_EQ(info.oversets[0].text, u"beyond the frame");
    EXPECT_EQ(info.bounds, (dtpRect{b.left, b.top, b.right, b.bottom}));
}

}  // namespace

// A static text's colour (as shown and on a highlighted row) and interface font, as the painter
// draws them and the snapshot writes them; an edit box the user cannot type into; the host clock's
// date, the system's and a test's.
#include "UITestSupport.h"

#include "EventLoop.h"
#include "GraphicsPort.h"
#include "IDialog.h"
#include "IEditBoxAttributes.h"
#include "IInterfaceFonts.h"
#include "ITextControlData.h"
#include "IUIColorSpec.h"
#include "IUIFontSpec.h"
#include "ManualClock.h"
#include "UIPainter.h"
#include "UISnapshot.h"

#include <ctime>
#include <optional>

namespace {

constexpr WidgetID kAttributeRow{0x100}, kAttributeText{0x101}, kAttributeEdit{0x102};
// 0.9 of 255 is 229.5, which the snapshot writes as 230.
constexpr RealAGMColor kAttributeRed{0.9, 0, 0};

class TextAttributes : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        WidgetSpec root{.kind = WidgetKind::kPanel, .id = kAttributeRow, .frame = {0, 0, 200, 40}};
        // Both children lie inside the row, one above the other. The label "Review" is also the
        // key by which shown() finds the text among the drawn items, so the two must change
        // together.
        root.children = {{.kind = WidgetKind::kStaticText, .id = kAttributeText, .frame = {0, 0, 200, 18}, .label = "Review"},
                         {.kind = WidgetKind::kTextEdit, .id = kAttributeEdit, .frame = {0, 20, 200, 38}}};
        panel = app.UI().MakeWidgets(root, nullptr);
        text = Find(panel, kAttributeText);
    }
    // The colour and the font (size, bold) the text was shown in; none when it was not shown.
    struct Shown {
        std::vector<double> colour, font;
        std::u16string family;
    };
    // Replays the panel's display list the way a painter would: colour and font stay in force
    // until the next item changes them, so the last ones seen before "Review" are those it is
    // drawn in. A gray value is spread over three components, which lets black compare as {0, 0,
    // 0} however it was set.
    std::optional<Shown> shown() {
        Shown last;
        for (const DisplayItem& item : UIPainter::DisplayList(panel)) {
            if (item.op == DisplayItem::kSetRGB) last.colour = item.values;
            if (item.op == DisplayItem::kSetGray) last.colour = {item.values[0], item.values[0], item.values[0]};
            if (item.op == DisplayItem::kSelectFont) {
                last.font = item.values;
                last.family = item.text;
            }
            if (item.op == DisplayItem::kShowText && item.text == u"Review") return last;
        }
        return std::nullopt;
    }
    // Both pointers are filled by SetUp for each test.
    IControlView* panel = nullptr;
    IControlView* text = nullptr;
};

TEST_F(TextAttributes, AStaticTextIsDrawnInTheColourForItsRowsState) {
    using Color = IUIColorSpec::Color;
    struct Case {
        const char* what;
        std::optional<Color> colour, hilite;
        bool highlighted;
        std::vector<double> expected;
    };
    const Color red = Color::RGB(kAttributeRed), standard = Color::Standard(IUIColorSpec::kStandardTextColor),
        standardHilite = Color::Standard(IUIColorSpec::kStandardHiliteTextColor);
    // All cases run on the same widget, and a colour once set stays set. The two cases with
    // nothing set therefore have to come first; after them GetColor would no longer be empty.
    const Case cases[] = {
        {"nothing set: the painter's text colour", std::nullopt, std::nullopt, false, {0, 0, 0}},
        {"nothing set on a highlighted row: the highlight's text colour", std::nullopt, std::nullopt, true, {1, 1, 1}},
        {"an explicit colour", red, red, false, {0.9, 0, 0}},
        {"the same on a highlighted row", red, red, true, {0.9, 0, 0}},
        {"the highlight colour only on a highlighted row", standard, red, false, {0, 0, 0}},
        {"the highlight colour on a highlighted row", standard, red, true, {0.9, 0, 0}},
        {"the standard pair: black as shown", standard, standardHilite, false, {0, 0, 0}},
        {"the standard pair: white on the highlight", standard, standardHilite, true, {1, 1, 1}},
        {"an unknown standard number is black", Color::Standard(4711), std::nullopt, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InterfacePtr<IUIColorSpec> spec(text, IID_IUICOLORSPEC);
        ASSERT_TRUE(spec);
        // An empty optional means that the setter is not called, not that the colour is cleared.
        // In the last case the highlight colour of the case before is still there, but the row is
        // not highlighted, so it plays no part.
        if (c.colour) spec->SetColor(*c.colour);
        if (c.hilite) spec->SetHiliteColor(*c.hilite);
        // The highlight goes on the row, not on the text, which has to take its state from the
        // panel around it.
        panel->SetHighlight(c.highlighted);
        const std::optional<Shown> drawn = shown();
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->colour, c.expected);
        if (c.colour) { EXPECT_EQ(spec->GetColor(), c.colour); }
    }
}

TEST_F(TextAttributes, TheInterfaceFontsGiveTheFaceAndItsBoldness) {
    // Taken before any font is set, as the measure for the fallback at the end.
    const std::optional<Shown> plain = shown();
    ASSERT_TRUE(plain);
    InterfacePtr<IUIFontSpec> spec(text, IID_IUIFONTSPEC);
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->GetFontID(), std::nullopt);
    InterfacePtr<IInterfaceFonts> fonts(GetExecutionContextSession(), IID_IINTERFACEFONTS);
    // The two numbers differ in boldness: 264 must be drawn with 1.0 in the second font value and
    // 263 with 0.0. Family and size are compared with what the session's font list gives for the
    // same number.
    for (int32_t id : {263, 264}) {
        SCOPED_TRACE(id);
        spec->SetFontID(id);
        const std::optional<Shown> drawn = shown();
        ASSERT_TRUE(drawn);
        const InterfaceFont* font = fonts->GetInterfaceFont(id);
        ASSERT_TRUE(font);
        EXPECT_EQ(drawn->family, font->family);
        // Size and boldness are read by index, so a shorter list has to stop the test here.
        ASSERT_GE(drawn->font.size(), 2u);
        EXPECT_EQ(drawn->font[0], font->size);
        EXPECT_EQ(drawn->font[1], id == 264 ? 1.0 : 0.0);
    }
    // A number the host has no font for draws as before.
    spec->SetFontID(4711);
    // The font set just before was the bold 264, so this also shows that an unknown number falls
    // back to the default and does not keep the previous font.
    EXPECT_EQ(shown()->font, plain->font);
}

TEST_F(TextAttributes, TheSnapshotShowsTheTextsColourAndBoldnessAndAReadOnlyBox) {
    InterfacePtr<IUIColorSpec>(text, IID_IUICOLORSPEC)->SetColor(IUIColorSpec::Color::RGB(kAttributeRed));
    InterfacePtr<IUIFontSpec>(text, IID_IUIFONTSPEC)->SetFontID(IInterfaceFonts::kPaletteBoldFont);
    InterfacePtr<IEditBoxAttributes>(Find(panel, kAttributeEdit), IID_IEDITBOXATTRIBUTES)->SetReadOnly(true);
    const std::string html = UISnapshot::HTML(panel);
    // The closing quote and bracket right before "Review" tie the colour and weight to this very
    // text, not to some other element of the panel.
    EXPECT_NE(html.find("color:rgb(230,0,0);font-weight:bold\">Review"), std::string::npos) << html;
    EXPECT_NE(html.find("w edit readonly"), std::string::npos) << html;
}

TEST_F(TextAttributes, TheUserCannotTypeIntoAReadOnlyBoxButCodeSetsItsText) {
    IDialog* dialog = NewDemoDialog();
    dialog->Open();
    IControlView* name = Find(dialog->GetDialogPanel(), UIFixture::kName);
    InterfacePtr<IEditBoxAttributes> attributes(name, IID_IEDITBOXATTRIBUTES);
    InterfacePtr<ITextControlData> data(name, IID_ITEXTCONTROLDATA);
    ASSERT_TRUE(attributes && data);
    EXPECT_FALSE(attributes->GetReadOnly());
    attributes->SetReadOnly(true);
    // A refused action returns false and leaves its reason as the newest entry in Failures.
    EXPECT_FALSE(app.UI().User().Act({UserAction::kType, UIFixture::kName, u"Ada"}));
    // Calling back() on an empty list is undefined, hence the ASSERT.
    ASSERT_FALSE(app.UI().User().Failures().empty());
    EXPECT_NE(app.UI().User().Failures().back().find("read-only"), std::string::npos);
    // Read-only binds the simulated user alone; setting the string through the control's data
    // still works.
    data->SetString(PMString(u"Bea", false), true, true);
    EXPECT_EQ(data->GetString().GetText(), u"Bea");
    attributes->SetReadOnly(false);
    EXPECT_TRUE(app.UI().User().Act({UserAction::kType, UIFixture::kName, u"Ada"}));
    // Typing replaces what the box held: the result is "Ada", not "BeaAda".
    EXPECT_EQ(data->GetString().GetText(), u"Ada");
    dialog->Close(false);
}

TEST_F(TextAttributes, TheHostClockTellsTheSystemsDateUnlessATestSetsOne) {
    // The system time is read before and after the clock, so the check holds even if a second
    // passes in between.
    const int64_t before = int64_t(std::time(nullptr));
    const int64_t system = app.Events().Clock().EpochSeconds();
    EXPECT_GE(system, before);
    EXPECT_LE(system, int64_t(std::time(nullptr)));
    ManualClock clock;
    app.Events().SetClock(&clock);
    constexpr int64_t k2100 = 4102444800;  // 2100-01-01 00:00 UTC
    clock.SetEpochSeconds(k2100);
    EXPECT_EQ(app.Events().Clock().EpochSeconds(), k2100);
    // Its date moves on as it sleeps, by whole seconds.
    clock.SleepUntil(2500);
    EXPECT_EQ(app.Events().Clock().EpochSeconds(), k2100 + 2);
    // The manual clock is a local of this test while app lives on in the fixture, so it has to be
    // detached before it goes out of scope.
    app.Events().SetClock(nullptr);
}

}  // namespace

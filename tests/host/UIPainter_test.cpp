// Drawing of dialogs and panels: a custom view's primitives through its drawing context, checked
// image records, the painter's picture probed at fills (never at text, which depends on the
// installed font), and the host program's snapshot with its PNG.
#include "UITestSupport.h"
#include "UITreeFixture.h"

#include "HostText.h"
#include "IGraphicsPort.h"
#include "ImageFixtures.h"
#include "PNGArt.h"
#include "IInterfaceColors.h"
#include "ITextControlData.h"
#include "ITriStateControlData.h"
#include "ITreeViewController.h"
#include "ITreeViewMgr.h"
#include "ProgramRun.h"
#include "UIPainter.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Equal within one step of rounding.
struct Pixel {
    int red, green, blue;
    // The tolerance is per channel: 254 matches 255, but 253 does not. It absorbs the difference
    // between a painter that rounds a colour component and one that cuts it off.
    bool operator==(const Pixel& o) const {
        return std::abs(red - o.red) <= 1 && std::abs(green - o.green) <= 1 && std::abs(blue - o.blue) <= 1;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Pixel.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Pixel& p, std::ostream* out) { *out << "(" << p.red << ", " << p.green << ", " << p.blue << ")"; }

// Decodes PNG bytes with cairo and reads pixels of it.
class Picture {
public:
    // The surface is made in the body, after png_ and at_ are initialised, because cairo calls
    // read back during this call and read uses both. Cairo returns an error surface rather than
    // null when decoding fails, so Ok must be asked before At.
    explicit Picture(const std::string& png) : png_(png) {
        surface_ = cairo_image_surface_create_from_png_stream(read, this);
    }
    ~Picture() { cairo_surface_destroy(surface_); }
    bool Ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(surface_); }
    int Height() const { return cairo_image_surface_get_height(surface_); }
    // Cairo keeps each pixel as one 32-bit word in the machine's byte order, so the word is copied
    // whole and shifted: 0xFF3366CC gives 51, 102, 204. The alpha byte is dropped. x and y are not
    // checked and must lie inside the picture.
    Pixel At(int x, int y) const {
        cairo_surface_flush(surface_);
        // Rows are stepped by the stride, which may be larger than four times the width.
        const unsigned char* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        uint32_t argb;
        std::memcpy(&argb, row + 4 * x, 4);
        return {int(argb >> 16 & 255), int(argb >> 8 & 255), int(argb & 255)};
    }

private:
    // Cairo asks for the bytes in pieces, and at_ remembers how far the earlier pieces went. A
    // request that runs past the end of the string is refused whole, so a truncated PNG ends as a
    // surface with an error status.
    static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
        auto* self = static_cast<Picture*>(closure);
        if (self->at_ + length > self->png_.size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, self->png_.data() + self->at_, length);
        self->at_ += length;
        return CAIRO_STATUS_SUCCESS;
    }
    std::string png_;
    size_t at_ = 0;
    cairo_surface_t* surface_;
};

Pixel toPixel(const RealAGMColor& c) {
    // A component of 0.5 becomes 127.5 and is rounded away from zero to 128.
    return {int(std::lround(c.red * 255)), int(std::lround(c.green * 255)), int(std::lround(c.blue * 255))};
}

// The record only points into the caller's vector, so the vector must outlive it and must not be
// reallocated while the record is in use.
AGMImageRecord rgbRecord(std::vector<uint8_t>& pixels, int16_t width, int16_t height, int32_t rowBytes) {
    AGMImageRecord record;
    record.bounds = {0, 0, width, height};
    record.baseAddr = pixels.data();
    record.byteWidth = rowBytes;
    record.colorSpace = AGMImageRecord::kRGBColorSpace;
    record.bitsPerPixel = 24;
    return record;
}

TEST(ImageRecords, AreCheckedBeforeTheirPixelsAreReadAndThenCopied) {
    // Exactly enough for the accepted case, 2 rows of 12 bytes. Some refused cases describe more
    // than these 24 bytes, so a port that read pixels before checking would run past the end.
    std::vector<uint8_t> pixels(4 * 3 * 2, 7);
    struct Case {
        const char* what;
        int16_t width, height;
        int32_t rowBytes;
        int16_t colorSpace, bits;
        bool accepted;
    };
    // Each refused case departs from the accepted one in the property it names. Where the width or
    // depth grows, rowBytes grows with it (16 is 4 pixels of 4 bytes), so that a short row cannot
    // be the reason for the refusal.
    const Case cases[] = {
        {"24-bit RGB", 4, 2, 12, 1, 24, true},
        {"rows shorter than the width", 4, 2, 11, 1, 24, false},
        {"no rows", 4, 0, 12, 1, 24, false},
        {"negative width", -4, 2, 12, 1, 24, false},
        {"32 bits per pixel", 4, 2, 16, 1, 32, false},
        {"another colour space", 4, 2, 12, 2, 24, false},
        {"wider than the limit", GraphicsPort::kMaxImageSide + 1, 1, (GraphicsPort::kMaxImageSide + 1) * 3, 1, 24, false},
    };
    for (const Case& c : cases) {
        // A fresh port for each case, so that the item count speaks of this record alone.
        GraphicsPort port;
        AGMImageRecord record = rgbRecord(pixels, c.width, c.height, c.rowBytes);
        record.colorSpace = c.colorSpace;
        record.bitsPerPixel = c.bits;
        EXPECT_EQ(port.image(&record), c.accepted) << c.what;
        EXPECT_EQ(port.Items().size(), c.accepted ? 1u : 0u) << c.what;
    }
    GraphicsPort port;
    AGMImageRecord record = rgbRecord(pixels, 4, 2, 12);
    ASSERT_TRUE(port.image(&record));
    // Assigning the same size overwrites the storage the record points at, so an item that merely
    // kept the pointer would now show 9 instead of 7.
    pixels.assign(pixels.size(), 9);  // the port keeps its own copy
    EXPECT_EQ(port.Items()[0].pixels, std::vector<uint8_t>(24, 7));
    AGMImageRecord none = rgbRecord(pixels, 4, 2, 12);
    none.baseAddr = nullptr;
    EXPECT_FALSE(port.image(&none));
}

TEST(ImageRecords, ADisplayItemWhosePixelsFallShortIsNotReplayed) {
    // The values are width, height and bytes per row. Two rows of 12 need 24 bytes and the item
    // carries 23, one too few.
    DisplayItem bad{DisplayItem::kPixels, {4, 2, 12}, {}, std::vector<uint8_t>(23, 0)};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 2);
    cairo_t* cairo = cairo_create(surface);
    // White is painted first because the item's pixels are all zero: had they been drawn, the
    // first pixel would be black.
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    GraphicsPort::Replay({bad}, cairo);
    cairo_destroy(cairo);
    cairo_surface_flush(surface);
    uint32_t first;
    std::memcpy(&first, cairo_image_surface_get_data(surface), 4);
    // The top byte of an RGB24 word is unused and its content undefined, so it is masked off.
    EXPECT_EQ(first & 0xffffff, 0xffffffu);  // still white
    cairo_surface_destroy(surface);
}

// Fixture for the tests that need the plug-in loaded and its tree panel open. Expected colours are
// looked up by index through the session's interface colours, so the tests hold for whatever RGB
// values those indexes have.
class Painting : public UITest {
protected:
    // The base class loads the plug-in first, since the panel comes from it. If ShowPanel fails,
    // the fatal assertion keeps GoogleTest from running the test body with a null panel.
    void SetUp() override {
        UITest::SetUp();
        ASSERT_TRUE(app.UI().ShowPanel(UITreeFixture::kTreePanel, true));
        panel = app.UI().Panel(UITreeFixture::kTreePanel);
    }
    RealAGMColor colour(int32_t index) {
        InterfacePtr<IInterfaceColors> colours(GetExecutionContextSession(), IID_IINTERFACECOLORS);
        RealAGMColor c;
        colours->GetRealRGBForColor(index, c);
        return c;
    }
    IControlView* panel = nullptr;
};

TEST_F(Painting, ACustomViewDrawsThroughItsContextInItsOwnCoordinates) {
    IControlView* swatch = Find(panel, UITreeFixture::kSwatch);
    std::vector<DisplayItem> items = UIPainter::DisplayList(swatch);
    const PMRect f = UITreeFixture::kSwatchFrame;
    const double w = f.Width(), h = f.Height();
    const RealAGMColor fill = colour(UITreeFixture::kSwatchColour);
    using D = DisplayItem;
    std::vector<uint8_t> pixels(8 * 6 * 3, 0);
    // i / 3 is the pixel's number: even pixels get 255 in the red byte, odd ones in the blue byte.
    // As a row has 8 pixels, an even count, every row starts red and the colours form columns.
    for (size_t i = 0; i < pixels.size(); i += 3) pixels[i + (i / 3 % 2 ? 2 : 0)] = 255;
    // The frame is 5, 130, 69, 194, so w and h are 64 and the picture's translation is 28, 29. The
    // first two translations cancel out, which puts the view at the picture's origin. Each of the
    // three saves has its restore, so the clip and the view's own translation are gone before the
    // painter moves on to the children.
    const std::vector<DisplayItem> expected{
        {D::kSave, {}, {}},  // the painter, the root at 0, 0
        {D::kTranslate, {-f.left, -f.top}, {}},
        {D::kSave, {}, {}},  // the drawing context: the view's own coordinates, clipped to it
        {D::kTranslate, {f.left, f.top}, {}},
        {D::kRectangle, {0, 0, w, h}, {}},
        {D::kClip, {}, {}},
        {D::kSave, {}, {}},  // the view's Draw
        {D::kSetRGB, {fill.red, fill.green, fill.blue}, {}},
        {D::kRectangle, {0, 0, w, h}, {}},
        {D::kFill, {}, {}},
        {D::kTranslate, {w / 2 - 4, h / 2 - 3}, {}},
        {D::kPixels, {8, 6, 24}, {}, pixels},
        {D::kRestore, {}, {}},
        {D::kRestore, {}, {}},
        {D::kTranslate, {f.left, f.top}, {}},  // the painter into the view, for its children
        {D::kRestore, {}, {}},
    };
    // The whole list is compared, so an additional, missing or reordered operation fails the test
    // as well as a wrong value.
    EXPECT_EQ(items, expected);
}

TEST_F(Painting, ThePanelsPictureShowsTheFillsAtTheirPlaces) {
    Picture picture(UIPainter::PNG(panel));
    ASSERT_TRUE(picture.Ok());
    EXPECT_EQ(picture.Width(), 240);
    EXPECT_EQ(picture.Height(), 200);
    const PMRect s = UITreeFixture::kSwatchFrame, t = UITreeFixture::kColouredTextFrame;
    const Pixel swatch = toPixel(colour(UITreeFixture::kSwatchColour));
    // The probes sit two pixels inside opposite corners, at 7, 132 and 66, 191, so a fill that is
    // shifted or too small misses one of them.
    EXPECT_EQ(picture.At(int(s.left) + 2, int(s.top) + 2), swatch);
    EXPECT_EQ(picture.At(int(s.right) - 3, int(s.bottom) - 3), swatch);
    // The picture's pixels, red then blue, at the centre.
    const int cx = int(s.left + s.Width() / 2) - 4, cy = int(s.top + s.Height() / 2) - 3;
    // With the swatch's frame cx is 33 and cy is 159, the picture's top left pixel. The next
    // probe, 34, 164, is the second column of the last of the 6 rows, so it also shows that rows
    // are read with the right length.
    EXPECT_EQ(picture.At(cx, cy), (Pixel{255, 0, 0}));
    EXPECT_EQ(picture.At(cx + 1, cy + 5), (Pixel{0, 0, 255}));
    // Near the right end of the frame, away from where the text starts.
    EXPECT_EQ(picture.At(int(t.right) - 2, int(t.top) + 2), toPixel(colour(UITreeFixture::kColouredTextColour)));
    // At 2, 196: left of the swatch, which begins at 5, and below it, as it ends at 194.
    EXPECT_EQ(picture.At(2, int(s.bottom) + 2), toPixel(colour(3)));  // the panel's background
}

// The colour set last before the text was shown; none when it was not shown.
std::optional<std::vector<double>> textColour(const std::vector<DisplayItem>& items, const std::u16string& text) {
    std::vector<double> last;
    for (const DisplayItem& item : items) {
        if (item.op == DisplayItem::kSetRGB) last = item.values;
        // A grey is widened to three equal components so that callers can compare it with an RGB
        // colour.
        if (item.op == DisplayItem::kSetGray) last = {item.values[0], item.values[0], item.values[0]};
        // Matches by prefix and stops at the first hit, so "Node 1" would also accept "Node 1.1"
        // if that were shown earlier. Saves and restores are not followed: the result is the last
        // colour set in list order, even if a restore has since undone it.
        if (item.op == DisplayItem::kShowText && item.text.starts_with(text)) return last;
    }
    return std::nullopt;
}

TEST_F(Painting, ASelectedTreeRowIsFilledAcrossTheTreeInTheHighlightAndItsTextContrasts) {
    InterfacePtr<ITreeViewController> controller(Find(panel, UITreeFixture::kTree), IID_ITREEVIEWCONTROLLER);
    // The path holds child indexes counted from zero, so this is the root's second child, whose
    // label is "Node 2". The selection has to come before both the picture and the display list
    // are made.
    controller->Select(UITreeFixture::Node({1}));
    Picture picture(UIPainter::PNG(panel));
    const Pixel highlight = toPixel(colour(16)), white{255, 255, 255};
    // Rows are 20 high, so row 1 covers 20 to 40 and is probed at its middle, y 30. The probe at y
    // 50 lies in the next row and shows that the highlight stops at the row's edge.
    EXPECT_EQ(picture.At(235, 20 + 10), highlight);  // row 1, right of its widgets
    EXPECT_EQ(picture.At(235, 40 + 10), white);
    const std::vector<DisplayItem> items = UIPainter::DisplayList(panel);
    const RealAGMColor onHighlight = colour(17), plain = colour(9);
    EXPECT_EQ(textColour(items, u"Node 2"), (std::vector<double>{onHighlight.red, onHighlight.green, onHighlight.blue}));
    EXPECT_EQ(textColour(items, u"Node 1"), (std::vector<double>{plain.red, plain.green, plain.blue}));
}

// Each text colour the plug-ins draw with, on each background it is drawn on, has at least the
// contrast ratio of readable body text (4.5 to 1, from the colours' relative luminance).
TEST_F(Painting, EveryInterfaceTextColourIsReadableOnItsBackgrounds) {
    // Components are first turned from their gamma-encoded form into linear light, then weighted
    // by how bright the eye finds each. White comes out at 1 and black at 0.
    const auto luminance = [](const RealAGMColor& c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    };
    struct Pair {
        const char* what;
        int32_t text, background;
    };
    const Pair pairs[] = {
        {"a field's value", 9, 0},
        {"a label on the panel", 9, 3},
        {"a coloured static text", 9, 14},
        {"a task's standard text in its tree", 55, 0},
        {"a task's standard text on its background, a thumbnail's name on the grid", 55, 3},
        {"a selected row's or thumbnail's name on the highlight", 17, 16},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.what);
        const double a = luminance(colour(pair.text)), b = luminance(colour(pair.background));
        // Larger over smaller, so it does not matter which of the two is the lighter. Black on
        // white gives 1.05 / 0.05, which is 21.
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.5);
    }
}

// A row's label longer than its frame would run over the check box beside it: it is clipped to its
// own frame before its text is shown.
TEST_F(Painting, AStaticTextLongerThanItsFrameIsClippedToIt) {
    IControlView* tree = Find(panel, UITreeFixture::kTree);
    // The label looked up next belongs to a row's widget, so the rows are brought up to date
    // first.
    InterfacePtr<ITreeViewMgr>(tree, IID_ITREEVIEWMGR)->UpdateRows();
    IControlView* label = Find(tree, UITreeFixture::kNodeLabel);
    ASSERT_NE(label, nullptr);
    InterfacePtr<ITextControlData>(label, IID_ITEXTCONTROLDATA)
        ->SetString(PMString(std::u16string(80, u'W'), false), true, false);
    const PMRect f = label->GetFrame();
    const std::vector<DisplayItem> items = UIPainter::DisplayList(label);
    using D = DisplayItem;
    const auto show = std::find_if(items.begin(), items.end(), [](const D& i) { return i.op == D::kShowText; });
    ASSERT_NE(show, items.end());
    // The search ends at the text, so a clip that comes only after it does not count, and "not
    // found" is show rather than items.end().
    const auto clip = std::find_if(items.begin(), show, [](const D& i) { return i.op == D::kClip; });
    ASSERT_NE(clip, show) << "the text is clipped before it is shown";
    ASSERT_NE(clip, items.begin());
    // A clip takes the current path, so the item just before it must be the rectangle. It starts
    // at 0, 0 because it is in the label's own coordinates.
    EXPECT_EQ(*std::prev(clip), (D{D::kRectangle, {0, 0, f.Width(), f.Height()}, {}}));
}

// A field's or a drop-down's value longer than the widget is clipped to it as well, rather than
// drawn over the column beside it.
TEST_F(Painting, AFieldsOrDropDownsValueLongerThanItIsClippedToIt) {
    // Declared ahead of the specs, which are built from its c_str pointer, so it outlives them.
    const std::string longText(80, 'W');
    WidgetSpec field{.kind = WidgetKind::kTextEdit, .id = WidgetID(0x100), .frame = {0, 0, 60, 20}, .text = longText.c_str()};
    WidgetSpec dropDown{.kind = WidgetKind::kDropDown, .id = WidgetID(0x101), .frame = {0, 0, 60, 20}, .entries = {longText.c_str()}};
    for (const WidgetSpec& spec : {field, dropDown}) {
        const int c = int(spec.kind);
        IControlView* widget = app.UI().MakeWidgets(spec, nullptr);
        ASSERT_NE(widget, nullptr);
        const std::vector<DisplayItem> items = UIPainter::DisplayList(widget);
        using D = DisplayItem;
        const auto show = std::find_if(items.begin(), items.end(), [](const D& i) { return i.op == D::kShowText; });
        ASSERT_NE(show, items.end()) << c;
        const auto clip = std::find_if(items.begin(), show, [](const D& i) { return i.op == D::kClip; });
        ASSERT_NE(clip, show) << c;
        // The widget's own frame, 60 by 20, is expected as the clip for both kinds.
        EXPECT_EQ(*std::prev(clip), (D{D::kRectangle, {0, 0, 60, 20}, {}})) << c;
    }
}

// A disabled check box is greyed as its label is: its box filled like the panel behind it and its
// mark grey rather than black.
TEST_F(Painting, ADisabledCheckBoxIsDrawnGreyedWithItsLabel) {
    // The box is 12 high and centred: (20 - 12) / 2 is 4, so it runs from 4 to 16.
    const PMRect box{0, 4, 12, 16};  // in a frame 20 high
    for (bool enabled : {true, false}) {
        WidgetSpec spec{.kind = WidgetKind::kCheckBox, .id = WidgetID(0x100), .frame = {0, 0, 80, 20}, .label = "Apply",
                        .value = ITriStateControlData::kSelected, .enabled = enabled};
        IControlView* widget = app.UI().MakeWidgets(spec, nullptr);
        ASSERT_NE(widget, nullptr);
        Picture picture(UIPainter::PNG(widget));
        ASSERT_TRUE(picture.Ok());
        // At 2, 6, inside the outline and clear of the mark. Interface colour 3 is the panel's
        // background, 0 that of a field.
        EXPECT_EQ(picture.At(int(box.left) + 2, int(box.top) + 2), toPixel(colour(enabled ? 0 : 3))) << enabled;
        int darkest = 255;
        // Leaves out one pixel on each side, the box's outline, which could otherwise be the
        // darkest. That leaves x 1 to 10 and y 5 to 14. Green alone serves as the brightness,
        // since the mark is black or grey.
        for (int y = int(box.top) + 1; y < int(box.bottom) - 1; ++y)
            for (int x = int(box.left) + 1; x < int(box.right) - 1; ++x) darkest = std::min(darkest, picture.At(x, y).green);
        if (enabled) { EXPECT_LT(darkest, 80) << "a black mark"; }
        if (!enabled) { EXPECT_GE(darkest, 150) << "a grey mark"; }
        // The label is shown in the colour last set before it.
        const std::vector<DisplayItem> items = UIPainter::DisplayList(widget);
        using D = DisplayItem;
        const auto show = std::find_if(items.begin(), items.end(), [](const D& i) { return i.op == D::kShowText; });
        ASSERT_NE(show, items.end());
        // A reverse iterator made from show refers to the item before it, so this walks back to
        // the nearest colour operation ahead of the text.
        const auto ink = std::find_if(std::make_reverse_iterator(show), items.rend(),
                                      [](const D& i) { return i.op == D::kSetGray || i.op == D::kSetRGB; });
        ASSERT_NE(ink, items.rend());
        // The kind of operation tells the two states apart: a disabled label is set with a grey
        // level, an enabled one with an RGB colour.
        EXPECT_EQ(ink->op == D::kSetGray, !enabled) << enabled;
    }
}

// A drop-down shows the arrow at its right end, in the text's colour or grey when disabled; an edit
// box of the same frame has none.
TEST_F(Painting, ADropDownShowsItsArrowAndAnEditBoxNone) {
    struct Case {
        WidgetKind kind;
        bool enabled;
        Pixel atArrow;
    };
    // The disabled arrow is a fixed grey, 0.6 of 255, while the other two expectations come from
    // the interface colours. The edit box expects its plain background where the drop-down has its
    // arrow.
    const Case cases[] = {
        {WidgetKind::kDropDown, true, toPixel(colour(9))},
        {WidgetKind::kDropDown, false, {153, 153, 153}},
        {WidgetKind::kTextEdit, true, toPixel(colour(0))},
    };
    for (const Case& c : cases) {
        WidgetSpec spec{.kind = c.kind, .id = WidgetID(0x100), .frame = {0, 0, 120, 22}, .enabled = c.enabled};
        IControlView* widget = app.UI().MakeWidgets(spec, nullptr);
        ASSERT_NE(widget, nullptr);
        Picture picture(UIPainter::PNG(widget));
        ASSERT_TRUE(picture.Ok());
        // Inside the arrow, a button's width from the right edge, below the middle's top.
        EXPECT_EQ(picture.At(112, 11), c.atArrow) << int(c.kind) << " " << c.enabled;
        // Still within the button but below the arrow, so a drop-down shows the panel's colour
        // here and an edit box its own background. This tells a drawn arrow from a button filled
        // with one colour.
        EXPECT_EQ(picture.At(112, 17), c.kind == WidgetKind::kDropDown ? toPixel(colour(3)) : toPixel(colour(0)))
            << "under the arrow";
    }
}

TEST(PNGArts, DrawAPNGFileAtItsPixelSizeThroughTheMatrix) {
    std::filesystem::path folder = TestFolder();
    std::string png = (folder / "art.png").string(), jpeg = (folder / "art.jpg").string();
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before SetFile reads it.
    std::ofstream(png, std::ios::binary) << ImageFixtures::Png(10, 6);
    std::ofstream(jpeg, std::ios::binary) << ImageFixtures::Jpeg(10, 6);
    PNGArt art;
    ASSERT_TRUE(art.SetFile(png));
    EXPECT_EQ(art.GetWidth(), 10);
    EXPECT_EQ(art.GetHeight(), 6);
    GraphicsPort port;
    art.Draw(&port, PMMatrix{1, 1, 5, 7});
    // Scale 1 and offset 5, 7 put the 10 by 6 image at 5, 7 to 15, 13. The item names the file by
    // its path, in UTF-16, and carries no pixels.
    EXPECT_EQ(port.Items(), (std::vector<DisplayItem>{{DisplayItem::kImage, {5, 7, 15, 13, 5, 7, 15, 13}, HostText::FromUTF8(png)}}));
    // A refused file also clears the art set before: the Draw that follows adds nothing, and the
    // port still holds the one item from the PNG.
    EXPECT_FALSE(art.SetFile(jpeg));  // not a PNG: nothing to draw
    art.Draw(&port, PMMatrix{});
    EXPECT_EQ(port.Items().size(), 1u);
}

TEST(SnapshotProgram, WritesThePanelAsHTMLAndAsAPicture) {
    std::filesystem::path folder = TestFolder();
    std::string flow = (folder / "open.flow").string();
    // Rows are counted from zero in the tree as shown at that moment. Opening row 1, "Node 2",
    // makes "Node 2.1" row 2, and opening that makes "Node 2.1.1" row 3, so the order of the lines
    // matters.
    std::ofstream(flow) << "show panel 0x98300\nexpand 0x98301 1\nexpand 0x98301 2\nselect 0x98301 3\n";
    std::string html = (folder / "panel.html").string(), png = (folder / "panel.png").string();
    ProgramOutcome outcome = RunProgram(std::string(VORNHOST_PROGRAM) + " --plugins " + FIXTURE_PLUGIN_DIR +
                                        " --ui-flow " + flow + " snapshot panel 0x98300 " + html + " --png " + png);
    // Fatal, because what follows reads the files the program should have written.
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    Picture picture(ReadFile(png));
    ASSERT_TRUE(picture.Ok());
    EXPECT_EQ(picture.Width(), 240);
    std::string page = ReadFile(html);
    EXPECT_NE(page.find("Node 2.1.1"), std::string::npos);  // the rows of the open levels
    // The custom view as its picture.
    size_t swatch = page.find("data-id=\"0x98303\"");
    ASSERT_NE(swatch, std::string::npos);
    // Both searches start at the swatch's ID, so equal positions mean that the first image after
    // it is the embedded PNG.
    EXPECT_EQ(page.find("<img alt=\"\" src=\"data:image/png;base64,", swatch), page.find("<img", swatch));

    // The HTML can be written but the picture's folder does not exist, so the picture alone makes
    // the program end with status 1.
    ProgramOutcome unwritable = RunProgram(std::string(VORNHOST_PROGRAM) + " --plugins " + FIXTURE_PLUGIN_DIR +
                                           " snapshot panel 0x98300 " + html + " --png " + (folder / "no/such/x.png").string());
    EXPECT_EQ(unwritable.status, 1) << unwritable.output;
}

}  // namespace

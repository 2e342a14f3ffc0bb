// Drawing of the stand-in: page items, their text and their adornments into a display list, and
// snapshots of pages and spread areas exported as JPEG images that a JPEG reader opens.
#include "JpegReader.h"
#include "TestFolder.h"
#include "TextTestSupport.h"

#include "CPMUnknown.h"
#include "DocumentStructure.h"
#include "IAdornmentShape.h"
#include "IGeometry.h"
#include "PageDrawing.h"
#include "PlugInRegistration.h"
#include "SnapshotUtilsEx.h"
#include "StoryText.h"
#include "Tables.h"
#include "TextFrames.h"
#include "TransformUtils.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <cmath>
#include <functional>
#include <thread>

namespace {

constexpr PluginID kDrawingTestPlugin{0x99100};
constexpr ClassID kTestAdornmentBoss{0x99101};
constexpr ImplementationID kTestAdornmentImpl{0x99101};

// Fills the item's bounds in red: where the host drew it is visible in the display list.
class TestAdornment : public CPMUnknown<IAdornmentShape> {
public:
    explicit TestAdornment(Boss* boss) : CPMUnknown<IAdornmentShape>(boss) {}
    int32_t GetDrawOrder() const override { return 1; }
    void DrawAdornment(const UIDRef& item, GraphicsData* graphics, int32_t) override {
        graphics->GetGraphicsPort()->setrgbcolor(1, 0, 0);
        graphics->GetGraphicsPort()->rectangle(PasteboardBounds(InterfacePtr<IGeometry>(item, IID_IGEOMETRY).get()));
        graphics->GetGraphicsPort()->fill();
    }
    PMRect GetPaintedAdornmentBounds(const UIDRef&, const PMRect& bounds, const PMMatrix&) override { return bounds; }
};
CREATE_PMINTERFACE(TestAdornment, kTestAdornmentImpl);

// The ascent of the document's default 12 pt text.
double ascent12() { return TextFonts::Find(TextFonts::kDefaultFamily, u"Regular").ascent * 12; }

class VectorSink : public IXferBytes {
public:
    uint32_t Write(const void* buffer, uint32_t count) override {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        data.insert(data.end(), bytes, bytes + count);
        return count;
    }
    std::vector<uint8_t> data;
};

class Drawing : public ::testing::Test {
protected:
    Drawing() {
        static const PlugInResources resources{{{kTestAdornmentBoss, {{IID_IADORNMENTSHAPE, kTestAdornmentImpl}}}}, {}, {}, {}};
        app.AddLibrary(kDrawingTestPlugin, PlugInRegistrationList(), resources);
    }
    UID spread() const { return DocumentModel::GetSpread(db, page()); }
    UID page() const { return DocumentModel::GetPageUID(db, 0, 0); }
    PMRect pageBounds() const { return PasteboardBounds(InterfacePtr<IGeometry>(db, page(), IID_IGEOMETRY).get()); }
    // A text frame on the page (page coordinates) showing the text.
    UID textFrame(const PMRect& bounds, const std::u16string& text) {
        const PMRect onSpread = SpreadBounds(db, page());
        const UID frame = TextFrames::CreateTextFrame(db, spread(), bounds.Moved(onSpread.left, onSpread.top));
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)->Insert(0, text);
        return frame;
    }
    // A table of fixed 30 pt rows and two columns of the width in the frame's story, its cells'
    // texts set after the edit.
    struct DrawTestCellText {
        int32_t row, column;
        std::u16string text;
    };
    UID drawTestTable(UID frame, int32_t rows, double width, int32_t headerRows, const std::function<bool(TableData&)>& edit,
                      const std::vector<DrawTestCellText>& texts) {
        TableData data(rows, 2, 30, width);
        for (int32_t r = 0; r < rows; ++r) {
            TableRow row = data.Rows()[static_cast<size_t>(r)];
            row.autoGrow = false;
            data.SetRow(r, row);
        }
        if (!data.SetHeaderRows(headerRows) || !edit(data)) return kInvalidUID;
        const UID table = Tables::InsertTable(db, TextFrames::GetStory(db, frame), 0, data);
        for (const DrawTestCellText& cell : texts)
            if (!Tables::SetCellText(db, table, cell.row, cell.column, cell.text)) return kInvalidUID;
        return table;
    }
    // Relative to the page's top left, to a thousandth of a point.
    double drawTestX(double x) const { return std::round((x - pageBounds().left) * 1000) / 1000; }
    double drawTestY(double y) const { return std::round((y - pageBounds().top) * 1000) / 1000; }
    std::vector<std::vector<double>> drawTestEdges(const GraphicsPort& port) const {
        std::vector<std::vector<double>> edges;
        for (const DisplayItem& item : withOp(port.Items(), DisplayItem::kRectangle))
            edges.push_back({drawTestX(item.values[0]), drawTestY(item.values[1]), drawTestX(item.values[2]), drawTestY(item.values[3])});
        return edges;
    }
    std::vector<std::pair<std::u16string, std::vector<double>>> drawTestTexts(const GraphicsPort& port) const {
        std::vector<std::pair<std::u16string, std::vector<double>>> texts;
        for (const DisplayItem& item : withOp(port.Items(), DisplayItem::kShowText))
            texts.push_back({item.text, {drawTestX(item.values[0]), drawTestY(item.values[1])}});
        return texts;
    }
    static std::vector<DisplayItem> withOp(const std::vector<DisplayItem>& items, DisplayItem::Op op) {
        std::vector<DisplayItem> result;
        for (const DisplayItem& item : items)
            if (item.op == op) result.push_back(item);
        return result;
    }

    HostApp app;
    IDataBase* db = DocumentModel::NewDocument([] {
        DocumentSetup setup;
        setup.pageWidth = 200;
        setup.pageHeight = 100;
        return setup;
    }());
};

TEST_F(Drawing, ItemsTextAndAdornmentsGoIntoTheDisplayList) {
    textFrame(PMRect(10, 10, 190, 50), u"Hello world");
    const PMRect onSpread = SpreadBounds(db, page());
    const UID box = DocumentModel::CreatePageItem(db, spread(), PMRect(10, 60, 50, 90).Moved(onSpread.left, onSpread.top));
    InterfacePtr<IPageItemAdornmentList>(db, box, IID_IPAGEITEMADORNMENTLIST)->AddAdornment(kTestAdornmentBoss);

    GraphicsPort port;
    PageDrawing::DrawArea(db, spread(), pageBounds(), port, 0);
    const std::vector<DisplayItem> shown = withOp(port.Items(), DisplayItem::kShowText);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"Hello world");
    EXPECT_EQ(shown[0].values[1], pageBounds().top + 10 + ascent12());  // the first baseline: ascent below the top
    EXPECT_EQ(withOp(port.Items(), DisplayItem::kSetRGB).size(), 1u);  // the adornment, drawn after its item
    EXPECT_EQ(port.Items().back().op, DisplayItem::kFill);

    GraphicsPort snapshotPort;
    PageDrawing::DrawArea(db, spread(), pageBounds(), snapshotPort, IAdornmentShape::kSnapshotDrawFlag);
    EXPECT_TRUE(withOp(snapshotPort.Items(), DisplayItem::kSetRGB).empty());
}

// The automatic page number shows the number of the page its frame stands on, section prefix
// and all, a glyph per character beside the run's own; a frame off the pages shows nothing in its
// place.
TEST_F(Drawing, AnAutomaticPageNumberShowsTheNumberOfItsPage) {
    DocumentStructure::InsertSpread(db, -1, 1, DocumentStructure::FormatOf(db, kInvalidUID), kInvalidUID, 0);
    const UID second = DocumentModel::GetPageUID(db, 1, 0);
    DocumentStructure::AddSection(db, second, PMString(u"Main"), 7, PMString(u"B-"), ISection::kArabic);
    const std::u16string folio = u"Page " + std::u16string(1, TextChars::kPageNumber);
    const struct {
        const char* name;
        UID page;      // the frame stands on it; none: on the pasteboard
        std::u16string shown;
    } cases[] = {{"pasteboard", kInvalidUID, u"Page "}, {"first page", page(), u"Page 1"}, {"second section", second, u"Page B-7"}};
    size_t withoutNumber = 0;  // glyphs shown for the pasteboard's frame
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UID on = c.page == kInvalidUID ? page() : c.page;
        const PMRect onSpread = SpreadBounds(db, on);
        const PMRect box = c.page == kInvalidUID ? PMRect(-300, 10, -120, 30) : PMRect(10, 10, 190, 30);
        const UID frame = TextFrames::CreateTextFrame(db, DocumentModel::GetSpread(db, on),
                                                      box.Moved(onSpread.left, onSpread.top));
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)->Insert(0, folio);
        GraphicsPort port;
        PageDrawing::DrawArea(db, DocumentModel::GetSpread(db, on),
                              PasteboardBounds(InterfacePtr<IGeometry>(db, frame, IID_IGEOMETRY).get()), port, 0);
        const std::vector<DisplayItem> shown = withOp(port.Items(), DisplayItem::kShowText);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.shown);
        const size_t glyphs = (shown[0].values.size() - 2) / 3;
        if (c.page == kInvalidUID) withoutNumber = glyphs;
        EXPECT_EQ(glyphs, withoutNumber + c.shown.size() - folio.size() + 1);
        DocumentModel::DeletePageItem(db, frame);
    }
}

TEST_F(Drawing, AdornmentsStayAttachedInTheFile) {
    const UID box = DocumentModel::CreatePageItem(db, spread(), PMRect(0, 0, 10, 10));
    InterfacePtr<IPageItemAdornmentList>(db, box, IID_IPAGEITEMADORNMENTLIST)->AddAdornment(kTestAdornmentBoss);
    const std::string path = TestFile("adorned.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    IDataBase* reopened = DocumentModel::Open(path);
    ASSERT_NE(reopened, nullptr);
    InterfacePtr<IPageItemAdornmentList> adornments(reopened, box, IID_IPAGEITEMADORNMENTLIST);
    EXPECT_EQ(adornments->GetAdornments(), std::vector<ClassID>{kTestAdornmentBoss});
    adornments->RemoveAdornment(kTestAdornmentBoss);
    EXPECT_TRUE(adornments->GetAdornments().empty());
}

TEST_F(Drawing, SnapshotsExportJpegImagesOfTheScaledArea) {
    textFrame(PMRect(10, 10, 190, 90), u"Preview text on the page");
    struct Case {
        double scale, resolution;
        int width, height;
    } cases[] = {{1, 72, 200, 100}, {0.5, 144, 200, 100}, {1, 150, 417, 209}};
    for (const Case& c : cases) {
        SnapshotUtilsEx snapshot(UIDRef(db, page()), c.scale, c.scale, c.resolution, 72, true);
        ASSERT_EQ(snapshot.Draw(0x1200), kSuccess);
        VectorSink sink;
        ASSERT_EQ(snapshot.ExportImageToJPEG(sink, 0, SnapshotUtilsEx::kHigh), kSuccess);
        const JpegImage image = ReadJpeg(sink.data);
        EXPECT_EQ(image.width, c.width) << c.resolution;
        EXPECT_EQ(image.height, c.height) << c.resolution;
        EXPECT_EQ(image.dpiX, static_cast<int>(c.resolution));
        EXPECT_GT(image.Inked(), 0);  // the text
    }
    // An area of the spread in its inner coordinates: only what lies there.
    const PMRect inner = SpreadBounds(db, page());
    SnapshotUtilsEx area(UIDRef(db, spread()), PMRect(inner.left, inner.top, inner.left + 50, inner.top + 20), 1, 1, 72,
                         72, false);
    EXPECT_EQ(area.GetArea(), PMRect(pageBounds().left, pageBounds().top, pageBounds().left + 50, pageBounds().top + 20));
    EXPECT_FALSE(area.GetFullResolutionImages());

    SnapshotUtilsEx empty(UIDRef(db, page()), 0, 0, 72, 72, true);
    ASSERT_EQ(empty.Draw(0x1200), kSuccess);
    VectorSink nothing;
    EXPECT_EQ(empty.ExportImageToJPEG(nothing, 0, SnapshotUtilsEx::kHigh), kFailure);
    EXPECT_TRUE(nothing.data.empty());
}

TEST_F(Drawing, ASnapshotShowsNothingOfTheOneExportedBeforeIt) {
    textFrame(PMRect(10, 10, 190, 90), u"Preview text on the page");
    // Not drawn: all it shows is what its pixels started as.
    const auto exportUndrawn = [this] {
        SnapshotUtilsEx blank(UIDRef(db, page()), 1, 1, 72, 72, true);
        VectorSink sink;
        EXPECT_EQ(blank.ExportImageToJPEG(sink, 0, SnapshotUtilsEx::kHigh), kSuccess);
        return sink.data;
    };
    std::vector<uint8_t> first;
    std::thread([&] { first = exportUndrawn(); }).join();  // a thread of its own starts with no pixels kept
    SnapshotUtilsEx drawn(UIDRef(db, page()), 1, 1, 72, 72, true);
    ASSERT_EQ(drawn.Draw(0x1200), kSuccess);
    VectorSink inked;
    ASSERT_EQ(drawn.ExportImageToJPEG(inked, 0, SnapshotUtilsEx::kHigh), kSuccess);
    EXPECT_NE(inked.data, first);
    EXPECT_EQ(exportUndrawn(), first);
}

// Previews reuse the last one's pixels: a snapshot exported over an inked one of the same size is
// the one a fresh buffer gives, also in the last column and row, which the ground covers only in
// part at 150 dpi (416.7 by 208.3 pixels).
TEST_F(Drawing, ASnapshotOverTheLastOnesPixelsIsTheOneANewBufferGives) {
    const UID frame = textFrame(PMRect(10, 10, 190, 90), u"Ink that the next snapshot does not have");
    const auto exportPage = [this] {
        SnapshotUtilsEx snapshot(UIDRef(db, page()), 1, 1, 150, 72, true);
        EXPECT_EQ(snapshot.Draw(0x1200), kSuccess);
        VectorSink sink;
        EXPECT_EQ(snapshot.ExportImageToJPEG(sink, 0, SnapshotUtilsEx::kHigh), kSuccess);
        return sink.data;
    };
    const std::vector<uint8_t> inked = exportPage();
    InterfacePtr<ITextModel> model(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL);
    model->Delete(0, model->TotalLength() - 1);
    const std::vector<uint8_t> overInk = exportPage();
    std::vector<uint8_t> fresh;
    std::thread([&] { fresh = exportPage(); }).join();  // a thread of its own starts with no pixels kept
    EXPECT_NE(fresh, inked);
    EXPECT_EQ(overInk, fresh);
}

// The image keeps each colour where it was drawn: red stays red (not blue) on the left, the rest
// stays white, also at a size that leaves partial blocks at the right and bottom edges.
TEST_F(Drawing, ASnapshotKeepsTheColoursOfWhatItShows) {
    const PMRect onSpread = SpreadBounds(db, page());
    const UID box = DocumentModel::CreatePageItem(db, spread(), PMRect(0, 0, 100, 100).Moved(onSpread.left, onSpread.top));
    InterfacePtr<IPageItemAdornmentList>(db, box, IID_IPAGEITEMADORNMENTLIST)->AddAdornment(kTestAdornmentBoss);
    for (const double resolution : {72.0, 37.0}) {
        SCOPED_TRACE(resolution);
        SnapshotUtilsEx snapshot(UIDRef(db, page()), 1, 1, resolution, 72, true);
        ASSERT_EQ(snapshot.Draw(0), kSuccess);
        VectorSink sink;
        ASSERT_EQ(snapshot.ExportImageToJPEG(sink, 0, SnapshotUtilsEx::kHigh), kSuccess);
        const JpegImage image = ReadJpeg(sink.data);
        ASSERT_EQ(image.width, snapshot.GetPixelWidth());
        const auto pixel = [&](int x, int y) {
            const size_t at = (static_cast<size_t>(y) * image.width + x) * 3;
            return std::vector<int>{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
        };
        for (const std::vector<int>& red : {pixel(image.width / 4, image.height / 2), pixel(2, 2)}) {
            EXPECT_GT(red[0], 230);
            EXPECT_LT(red[1], 25);
            EXPECT_LT(red[2], 25);
        }
        for (const int channel : pixel(image.width * 3 / 4, image.height / 2)) EXPECT_GT(channel, 230);
    }
}

// A table shows its cells' edges where its layout puts them (a merged cell as one rectangle) and
// each cell's text inside its insets; a line that does not fit a fixed row stays unseen.
TEST_F(Drawing, ATableShowsItsCellEdgesAndCellText) {
    const UID frame = textFrame(PMRect(10, 5, 190, 98), u"");
    ASSERT_NE(drawTestTable(frame, 3, 50, 0, [](TableData& data) { return data.Merge(0, 0, 1, 2); },
                            {{0, 0, u"Title"}, {1, 1, u"aaaa bbbb"}, {2, 0, u"M8"}}),  // 42 pt inside the insets hold one word
              kInvalidUID);
    GraphicsPort port;
    PageDrawing::DrawArea(db, spread(), pageBounds(), port, 0);
    // The grid starts half the 1 pt outer stroke inside the column.
    const std::vector<std::vector<double>> edges{
        {10.5, 5, 110.5, 35}, {10.5, 35, 60.5, 65}, {60.5, 35, 110.5, 65}, {10.5, 65, 60.5, 95}, {60.5, 65, 110.5, 95}};
    EXPECT_EQ(drawTestEdges(port), edges);
    // Text starts inside the 4 pt insets, its first baseline an ascent of 12 pt text (11.139 pt)
    // below them.
    const std::vector<std::pair<std::u16string, std::vector<double>>> texts{
        {u"Title", {14.5, 20.139}}, {u"aaaa ", {64.5, 50.139}}, {u"M8", {14.5, 80.139}}};
    EXPECT_EQ(drawTestTexts(port), texts);
}

// Split across two threaded frames, each part repeats the header row; a merged cell shows in both
// parts over the rows each holds, its text in the first only.
TEST_F(Drawing, ATableSplitAcrossFramesShowsEachPartInItsFrame) {
    const UID first = textFrame(PMRect(5, 5, 95, 70), u"");
    const UID second = textFrame(PMRect(100, 5, 190, 98), u"");
    ASSERT_TRUE(TextFrames::Link(db, first, second));
    ASSERT_NE(drawTestTable(first, 4, 40, 1, [](TableData& data) { return data.Merge(1, 0, 3, 1); },
                            {{0, 0, u"Size"}, {1, 0, u"M8"}, {3, 0, u"M10"}}),
              kInvalidUID);
    GraphicsPort port;
    PageDrawing::DrawArea(db, spread(), pageBounds(), port, 0);
    const std::vector<std::vector<double>> edges{
        {5.5, 5, 45.5, 35},      {45.5, 5, 85.5, 35},     {5.5, 35, 45.5, 65},     {45.5, 35, 85.5, 65},  // header, row 1
        {100.5, 5, 140.5, 35},   {140.5, 5, 180.5, 35},   {100.5, 35, 140.5, 65},  // header, the merged cell's row 2
        {140.5, 35, 180.5, 65},  {100.5, 65, 140.5, 95},  {140.5, 65, 180.5, 95}};
    EXPECT_EQ(drawTestEdges(port), edges);
    const std::vector<std::pair<std::u16string, std::vector<double>>> texts{
        {u"Size", {9.5, 20.139}}, {u"M8", {9.5, 50.139}}, {u"Size", {104.5, 20.139}}, {u"M10", {104.5, 80.139}}};
    EXPECT_EQ(drawTestTexts(port), texts);
}
}  // namespace

namespace {

// Replays the items onto a white 100 by 100 surface; the colours as 0xRRGGBB, row by row.
std::vector<uint32_t> replayedPixels(const GraphicsPort& port) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    GraphicsPort::Replay(port.Items(), cairo);
    cairo_destroy(cairo);
    cairo_surface_flush(surface);
    std::vector<uint32_t> drawn;
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) drawn.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xffffff);
    cairo_surface_destroy(surface);
    return drawn;
}

// A linked image that cannot be read shows as the missing-link frame, a grey cross over the frame,
// and is warned about once however often it is drawn.
TEST(MissingImage, ShowsAGreyCrossAndIsWarnedOnce) {
    GraphicsPort port;
    const PMRect frame{10, 10, 90, 90};
    port.image(frame, frame, u"/nonexistent/vorn-missing-image.png");
    testing::internal::CaptureStderr();
    std::vector<uint32_t> pixels[2];
    for (std::vector<uint32_t>& drawn : pixels) drawn = replayedPixels(port);
    const std::string warnings = testing::internal::GetCapturedStderr();
    auto at = [&](int x, int y) { return pixels[0][static_cast<size_t>(y * 100 + x)]; };
    auto grey = [](uint32_t rgb) { return rgb != 0xffffff && (rgb & 0xff) == ((rgb >> 8) & 0xff) && (rgb & 0xff) == (rgb >> 16); };
    EXPECT_TRUE(grey(at(50, 50))) << std::hex << at(50, 50);  // where the diagonals cross
    EXPECT_TRUE(grey(at(30, 30))) << std::hex << at(30, 30);  // on a diagonal
    EXPECT_TRUE(grey(at(30, 70))) << std::hex << at(30, 70);  // on the other
    EXPECT_EQ(at(50, 30), 0xffffffu);                          // between them: nothing
    EXPECT_EQ(at(5, 50), 0xffffffu);                           // outside the frame: nothing
    EXPECT_EQ(pixels[0], pixels[1]);
    EXPECT_NE(warnings.find("vorn-missing-image.png"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("vorn-missing-image.png"), warnings.rfind("vorn-missing-image.png")) << warnings;
}

}  // namespace

namespace {

// The port records a scale, and the replay draws a record's pixels scaled into the rectangle; a
// degenerate scale is recorded but left out of the replay, so that what follows still draws.
TEST(PortScale, ARecordIsDrawnScaledIntoItsRectangleAndRestoredAfter) {
    uint8_t rgb[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0};  // red green / blue black
    AGMImageRecord record;
    record.bounds = {0, 0, 2, 2};
    record.baseAddr = rgb;
    record.byteWidth = 6;
    record.colorSpace = AGMImageRecord::kRGBColorSpace;
    record.bitsPerPixel = 24;
    GraphicsPort port;
    port.gsave();
    port.translate(20, 30);
    port.scale(20, 20);
    ASSERT_TRUE(port.image(&record));
    port.grestore();
    port.gsave();
    port.scale(0, 1);
    port.setrgbcolor(0, 0, 0);
    port.rectangle({80, 80, 90, 90});
    port.fill();
    port.grestore();
    EXPECT_EQ(port.Items()[2], (DisplayItem{DisplayItem::kScale, {20, 20}}));

    const std::vector<uint32_t> pixels = replayedPixels(port);
    // Each channel within a few levels: the replay filters what it scales.
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 12) return false;
        return true;
    };
    const struct {
        int x, y;
        uint32_t rgb;
    } cases[] = {
        {30, 40, 0xff0000}, {50, 40, 0x00ff00}, {30, 60, 0x0000ff}, {50, 60, 0x000000},  // each pixel 20 by 20
        {15, 35, 0xffffff}, {30, 75, 0xffffff}, {65, 40, 0xffffff},                      // outside the rectangle
        {85, 85, 0x000000},                                                               // after the bad scale
    };
    for (const auto& c : cases) {
        const uint32_t drawn = pixels[size_t(c.y * 100 + c.x)];
        EXPECT_TRUE(near(drawn, c.rgb)) << c.x << "," << c.y << ": " << std::hex << drawn;
    }
}

}  // namespace

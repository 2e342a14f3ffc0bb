// The adornment of placed items as the stand-in draws it, and page previews: JPEG images of a page
// or of its spread's items at the zoom and resolution the server's configuration gives.
#include "LogicTestSupport.h"
#include "ScopedInstall.h"

#include "JpegReader.h"
#include "CmdUtils.h"
#include "GraphicIDs.h"
#include "Graphics.h"
#include "IAdornmentShape.h"
#include "IGraphicCmdData.h"
#include "IDocumentUtils.h"
#include "IGeometry.h"
#include "IinVORNLogicDocPersistData.h"
#include "IPageList.h"
#include "ITextModel.h"
#include "IinVORNPageItemData.h"
#include "PageDrawing.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicAdornment.h"
#include "inVORNUserMessageHandler.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// Checks what is drawn for placed items and what page previews look like. The adornment tests
// attach the adornment to a frame, draw the spread into a recording port and compare the recorded
// drawing steps one by one; settings, document kind and window decide whether anything appears.
// The preview tests put items on a three-page document, render it through the document helper and
// decode the JPEG bytes to check size and pixels. The application settings are shared by all
// tests, so this fixture saves them and puts them back.
class Adornment : public LogicHost {
protected:
    // The settings are copied before a test can change them. The window is opened here because the
    // adornment draws nothing in a document without one.
    Adornment() : previous(dtpVORNUtils::getVORNAppDataHolder()) {
        setDocumentKind(dtpVORNDocDataHolder::kPageTemplate);
        utils->OpenLayoutWindow(UIDRef(db, db->GetRootUID()));
    }
    ~Adornment() override { dtpVORNUtils::setVORNAppDataHolder(previous); }
    // Starts from the saved settings and not from the current ones, so repeated calls do not pile
    // up changes and only SAD differs.
    void setAdornmentSetting(bool on) {
        dtpVORNAppDataHolder settings = previous;
        settings.SAD = on;
        dtpVORNUtils::setVORNAppDataHolder(settings);
    }
    // Hands over a fresh record in which only the kind is chosen; the other fields keep their
    // defaults.
    void setDocumentKind(int32_t kind) {
        dtpVORNDocDataHolder record;
        record.documentKind = kind;
        InterfacePtr<IinVORNLogicDocPersistData>(db, db->GetRootUID(), IID_IINVORNLOGICDOCPERSISTDATA)->set(record);
    }
    // A frame (a text frame when asked) whose page-item record is the text.
    UID frame(const std::u16string& record, bool text = false) {
        const PMRect bounds(100, 100, 200, 150);
        const UID item = text ? TextFrames::CreateTextFrame(db, spread(), bounds)
                              : DocumentModel::CreatePageItem(db, spread(), bounds);
        InterfacePtr<IinVORNPageItemData>(db, item, IID_IINVORNPAGEITEMDATA)->set(dtpVORNPageItemDataHolder(record));
        // The adornment is attached by hand, since the tests want it on the list whatever the
        // record says; whether it draws is then up to its own rules.
        InterfacePtr<IPageItemAdornmentList>(db, item, IID_IPAGEITEMADORNMENTLIST)->AddAdornment(kinVORNLogicAdornmentBoss);
        return item;
    }
    // What the adornments of the spread draw (the items' own drawing left out).
    std::vector<DisplayItem> adornmentOf(int32_t drawFlags = 0) {
        GraphicsPort port;
        // The area is far larger than any item placed here, so nothing is left out for lying
        // outside it.
        PageDrawing::DrawArea(db, spread(), PMRect(-1e6, -1e6, 1e6, 1e6), port, drawFlags);
        const std::vector<DisplayItem>& items = port.Items();
        // Every item's own edge is drawn in black (save, gray 0, width, rectangle, stroke, restore): skipped.
        constexpr size_t kEdgeLength = 6;
        const DisplayItem black{DisplayItem::kSetGray, {0}, u""};
        std::vector<DisplayItem> result;
        for (size_t i = 0; i < items.size(); ++i) {
            // An edge is known by its second step, the black gray value, so the test looks one
            // ahead while i is still on the save. With an edge at 0 to 5, i goes to 5 and the
            // loop's own step takes it to 6. The locked outline is kept because its save is
            // followed by a rectangle. An adornment that set gray 0 right after its save would be
            // dropped too.
            if (i + 1 < items.size() && items[i + 1] == black) {
                i += kEdgeLength - 1;
                continue;
            }
            result.push_back(items[i]);
        }
        return result;
    }
    UID spread() const { return DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 0, 0)); }
    // The expected coordinates are read back from the item, so the tests do not depend on where
    // the spread lies on the pasteboard.
    PMRect bounds(UID item) const { return PasteboardBounds(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY).get()); }

    const dtpVORNAppDataHolder previous;
    // Declared before the setting that installs it, so it exists when its address is registered
    // and is destroyed only after the previous handler is back.
    inVORNUserMessageHandler handler;
    ScopedSetting<dtpUserMessageHandler*> installedHandler{dtpUserMessageHandler::install, &handler};
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<IDocumentUtils> utils{GetUtilsBoss(), IID_IDOCUMENTUTILS};
};

// The three records share the attribute PRICE. IL turns the label into a plain outline, and the
// object in O and OT stops the drawing altogether.
const std::u16string kLocked = uR"(<VORNPAGEDATA IL="1" A="PRICE"/>)";
const std::u16string kTemplate = uR"(<VORNPAGEDATA A="PRICE"/>)";
const std::u16string kPlaced = uR"(<VORNPAGEDATA A="PRICE" O="42" OT="Product"/>)";

TEST_F(Adornment, LockedItemsGetAGreyOutlineOnly) {
    setAdornmentSetting(true);
    const UID item = frame(kLocked);
    const PMRect r = bounds(item);
    // The comparison is exact in order as well as content: the path comes before its gray and line
    // width, and the stroke uses both. PRICE is in this record too, but no text step may appear.
    const std::vector<DisplayItem> expected{
        {DisplayItem::kSave, {}, u""},
        {DisplayItem::kRectangle, {r.left, r.top, r.right, r.bottom}, u""},
        {DisplayItem::kSetGray, {0.7}, u""},
        {DisplayItem::kSetLineWidth, {0.7}, u""},
        {DisplayItem::kStroke, {}, u""},
        {DisplayItem::kRestore, {}, u""},
    };
    EXPECT_EQ(adornmentOf(), expected);
}

TEST_F(Adornment, TemplateFramesShowTheirAttributeInMagenta) {
    setAdornmentSetting(true);
    const UID item = frame(kTemplate);
    const PMRect r = bounds(item);
    const double unit = DefaultTextAscent(12);  // the stand-in font's ascent at 12 points
    // The colour parts are 203, 43 and 138 divided by 256, which a double holds exactly, so
    // comparing with equality works. The text starts half an ascent in from the left edge and its
    // baseline lies one and a half ascents below the top.
    const std::vector<DisplayItem> expected{
        {DisplayItem::kSave, {}, u""},
        {DisplayItem::kSetRGB, {0.79296875, 0.16796875, 0.5390625}, u""},
        {DisplayItem::kSelectFont, {12}, u"DejaVu Sans"},
        {DisplayItem::kShowText, {r.left + 0.5 * unit, r.top + 1.5 * unit}, u"PRICE"},
        {DisplayItem::kRestore, {}, u""},
    };
    EXPECT_EQ(adornmentOf(), expected);
}

TEST_F(Adornment, NothingIsDrawnWhereTheRulesSaySo) {
    // Each row departs in one condition from a setup that the two tests above show to draw
    // something, so an empty result can be put down to that condition.
    struct Case {
        const char* what;
        std::u16string record;
        bool setting;
        int32_t documentKind;
        int32_t drawFlags;
        bool window;
    } cases[] = {
        {"a placed object", kPlaced, true, dtpVORNDocDataHolder::kPageTemplate, 0, true},
        {"the setting off", kTemplate, false, dtpVORNDocDataHolder::kPageTemplate, 0, true},
        {"page data (DL 2)", kTemplate, true, dtpVORNDocDataHolder::kPageData, 0, true},
        {"document and page data (DL 3)", kTemplate, true, dtpVORNDocDataHolder::kDocumentAndPageData, 0, true},
        {"a snapshot", kLocked, true, dtpVORNDocDataHolder::kPageTemplate, 0x200, true},
        {"no window", kLocked, true, dtpVORNDocDataHolder::kPageTemplate, 0, false},
    };
    for (const Case& c : cases) {
        // A new document for each row keeps earlier frames off the spread, and the fixture's own
        // document already has a window, which the last row must not have. The helpers read the
        // member db, so replacing it redirects them all.
        db = DocumentModel::NewDocument();
        if (c.window) utils->OpenLayoutWindow(UIDRef(db, db->GetRootUID()));
        setAdornmentSetting(c.setting);
        setDocumentKind(c.documentKind);
        frame(c.record);
        EXPECT_TRUE(adornmentOf(c.drawFlags).empty()) << c.what;
    }
}

TEST_F(Adornment, PaintedBoundsAndFrameTypes) {
    InterfacePtr<IAdornmentShape> shape(static_cast<IAdornmentShape*>(CreateObject(kinVORNLogicAdornmentBoss, IID_IADORNMENTSHAPE)));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->GetDrawOrder(), 0x100);
    const UID plain = DocumentModel::CreatePageItem(db, spread(), PMRect(0, 0, 10, 10));
    const UID page = DocumentModel::GetPageUID(db, 0, 0);
    // A scale of 2 with the origin at (100, 50). The label is measured in unscaled points and then
    // transformed, so its bottom is 50 + 2 * 14.4 = 78.8; the right and bottom edges passed in do
    // not enter the result.
    const PMMatrix matrix{2, 2, 100, 50};
    EXPECT_EQ(shape->GetPaintedAdornmentBounds(UIDRef(db, page), PMRect(100, 50, 120, 70), matrix),
              PMRect(100, 50, 120, 70));  // no page-item data
    // An empty label has no width or height, so the bounds shrink to the top left corner instead
    // of keeping the item's size.
    EXPECT_EQ(shape->GetPaintedAdornmentBounds(UIDRef(db, plain), PMRect(100, 50, 120, 70), matrix),
              PMRect(100, 50, 100, 50));  // no label: nothing painted
    const UID item = frame(kTemplate);
    // "PRICE" at 12 points: as wide as it is set, 14.4 high; right = left + width + height.
    EXPECT_EQ(shape->GetPaintedAdornmentBounds(UIDRef(db, item), PMRect(100, 50, 120, 70), matrix),
              PMRect(100, 50, 100 + 2 * (DefaultTextWidth(u"PRICE") + 14.4), 50 + 2 * 14.4));

    const UID group = DocumentModel::CreatePageItem(db, spread(), PMRect(0, 0, 10, 10), kInvalidUID, kGroupItemBoss);
    // A group is refused even with the second argument true, while a plain item and a text frame
    // are accepted with it false.
    EXPECT_FALSE(inVORNLogicAdornment::adornmentApplies(UIDRef(db, group), true));
    EXPECT_TRUE(inVORNLogicAdornment::adornmentApplies(UIDRef(db, plain), false));
    EXPECT_TRUE(inVORNLogicAdornment::adornmentApplies(UIDRef(db, frame(kTemplate, true)), false));
}

// ---- page previews ----------------------------------------------------------------------------

struct FileCloser {
    // A unique_ptr does not call its deleter for a null pointer, so a failed fopen never reaches
    // fclose.
    void operator()(FILE* file) const { std::fclose(file); }
};

// A JPEG file of one colour.
void WriteJpeg(const std::string& path, int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    // A failed assertion returns from this helper only; the calling test runs on and would fail
    // later at the import.
    ASSERT_TRUE(file);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before the compressor is created, because creating it
    // can already report errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are chosen from the input colour space, so that must be set before this call.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row;
    for (int x = 0; x < width; ++x) row.insert(row.end(), {r, g, b});
    // The library advances next_scanline as it takes each line, so the same row buffer is written
    // until the height is reached.
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

class PagePreview : public LogicHost {
protected:
    ScopedSetting<dtpUserMessageHandler*> installedHandler{dtpUserMessageHandler::install, &handler};
    UID onPage(int32_t pageIndex, const PMRect& bounds, bool text) {
        // Callers give bounds relative to the page, but items live in the spread; adding the
        // page's top left corner makes the same numbers work for a left and a right page.
        const UID page = InterfacePtr<IPageList>(db, db->GetRootUID(), IID_IPAGELIST)->GetNthPageUID(pageIndex);
        const PMRect origin = SpreadBounds(db, page);
        const UID spread = DocumentModel::GetSpread(db, page);
        const PMRect placed = bounds.Moved(origin.left, origin.top);
        if (!text) return DocumentModel::CreatePageItem(db, spread, placed);
        const UID frame = TextFrames::CreateTextFrame(db, spread, placed);
        // The text gives the frame something to draw as ink.
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)->Insert(0, u"Spring catalogue");
        return frame;
    }
    inVORNUserMessageHandler handler;
    // The setup is built in a lambda so that the document can be a member initializer, ready for
    // the helper below, which is made from it.
    IDataBase* db = DocumentModel::NewDocument([] {
        DocumentSetup setup;
        setup.pages = 3;
        setup.facingPages = true;  // page 1 alone, pages 2 and 3 one spread
        setup.pageWidth = 300;
        setup.pageHeight = 400;
        return setup;
    }());
    inVORNDocumentHelper helper{UIDRef(db, db->GetRootUID())};
};

TEST_F(PagePreview, TheConfigurationDecidesModeAndResolution) {
    using Settings = inVORNDocumentHelper::PreviewSettings;
    // Only "disabled" among these modes turns previews off, and an empty mode counts as enabled at
    // full image resolution. A resolution that is empty, zero, negative or not a number falls back
    // to 72.
    struct Case {
        std::u16string mode, dpi;
        bool enabled, fullResolution;
        double resolution;
    } cases[] = {
        {u"disabled", u"150", false, true, 150}, {u"Low-resolution", u"", true, false, 72},
        {u"", u"0", true, true, 72},            {u"enabled", u"150", true, true, 150},
        {u"enabled", u"abc", true, true, 72},   {u"enabled", u"-5", true, true, 72},
    };
    for (const Case& c : cases) {
        const Settings s = Settings::fromConfiguration(c.mode, c.dpi);
        EXPECT_EQ(s.enabled, c.enabled) << dtpVORNStringUtils::toUTF8(c.mode);
        EXPECT_EQ(s.fullResolutionImages, c.fullResolution) << dtpVORNStringUtils::toUTF8(c.mode);
        EXPECT_EQ(s.resolution, c.resolution) << dtpVORNStringUtils::toUTF8(c.dpi);
    }
    // With previews disabled the result is empty even for an existing page at a valid zoom.
    EXPECT_TRUE(helper.renderPagePreview(0, false, 100, Settings::fromConfiguration(u"disabled", u"")).empty());
}

TEST_F(PagePreview, APageWithTextAndAFrameOpensInAJpegReaderAtTheResolutionsSize) {
    onPage(0, PMRect(20, 20, 280, 60), true);
    onPage(0, PMRect(20, 100, 280, 300), false);
    const std::vector<uint8_t> jpeg =
        helper.renderPagePreview(0, false, 50, inVORNDocumentHelper::PreviewSettings::fromConfiguration(u"", u"144"));
    // Pixels are points times zoom / 100 times dpi / 72. Here 0.5 * 2 cancels out, so losing
    // either factor would show as a doubled or halved image.
    const JpegImage image = ReadJpeg(jpeg);
    EXPECT_EQ(image.width, 300);  // 300 points at half size and 144 dpi
    EXPECT_EQ(image.height, 400);
    EXPECT_GT(image.Inked(), 0);
}

TEST_F(PagePreview, ALinkedImageShowsInsideItsFrameAndAMissingOneAsAGreyCross) {
    const std::string path = (home / "red.jpg").string();
    WriteJpeg(path, 40, 20, 255, 0, 0);
    const UID page = InterfacePtr<IPageList>(db, db->GetRootUID(), IID_IPAGELIST)->GetNthPageUID(0);
    const PMRect onPage = PMRect(100, 100, 200, 150).Moved(SpreadBounds(db, page).left, SpreadBounds(db, page).top);
    const UID frame = Graphics::CreateGraphicFrame(db, DocumentModel::GetSpread(db, page), onPage);
    std::string why;
    const UID image = Graphics::ImportImage(db, path, &why);
    ASSERT_NE(image, kInvalidUID) << why;
    const PMRect target = Graphics::GetBounds(UIDRef(db, frame), Graphics::kVisibleBounds);
    InterfacePtr<ICommand> place(CmdUtils::CreateCommand(kPlaceItemInGraphicFrameCmdBoss));
    // The image is given 50 points more width than the frame, which puts its right edge at about
    // 250 on the page while the frame ends at 200.
    InterfacePtr<IPlacePIData>(place, IID_IPLACEPIDATA)
        ->Set(UIDRef(db, frame), {target.left, target.top}, {target.right + 50, target.bottom});  // wider: clipped
    place->SetItemList(UIDList(UIDRef(db, image)));
    ASSERT_EQ(CmdUtils::ProcessCommand(place.get()), kSuccess);

    // Renders the page anew on every call, so a later call sees that the linked file is gone. Zoom
    // 100 at the default 72 dpi makes one pixel per point, so x and y are page coordinates; the
    // pixel (150, 125) starts at byte (125 * 300 + 150) * 3 = 112950.
    const auto pixel = [&](int x, int y) {
        const JpegImage shown = ReadJpeg(
            helper.renderPagePreview(0, false, 100, inVORNDocumentHelper::PreviewSettings::fromConfiguration(u"", u"")));
        EXPECT_EQ(shown.width, 300);
        const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(shown.width) + static_cast<size_t>(x)) * 3;
        return std::array<int, 3>{shown.rgb[at], shown.rgb[at + 1], shown.rgb[at + 2]};
    };
    // This is the centre of the frame. The limits are loose because JPEG does not keep exact
    // colours.
    const std::array<int, 3> inside = pixel(150, 125);
    EXPECT_GT(inside[0], 200);
    EXPECT_LT(inside[1], 60);
    EXPECT_LT(inside[2], 60);
    // At x = 230 the image would still reach but the frame does not, so a high green value means
    // the page's white shows there and not red.
    EXPECT_GT(pixel(230, 125)[1], 200) << "the image is clipped to its frame";

    // Missing, it shows as the missing-link frame: grey diagonals crossing at the frame's centre,
    // nothing between them.
    std::filesystem::remove(path);
    const std::array<int, 3> cross = pixel(150, 125);
    EXPECT_LT(cross[0], 235);
    EXPECT_NEAR(cross[0], cross[1], 12);
    EXPECT_NEAR(cross[0], cross[2], 12);
    // At 8 points below the top edge the diagonals of the 100 by 50 frame are at x = 116 and 184,
    // so x = 150 lies well clear of both.
    EXPECT_GT(pixel(150, 108)[0], 240);
    EXPECT_GT(pixel(150, 108)[1], 240);
}

TEST_F(PagePreview, ItemsOnlyCoversTheItemsOfTheWholeSpreadElseThePage) {
    const auto preview = [&](int32_t pageIndex, int32_t zoom) {
        return ReadJpeg(helper.renderPagePreview(pageIndex, true, zoom,
                                                 inVORNDocumentHelper::PreviewSettings::fromConfiguration(u"", u"")));
    };
    onPage(1, PMRect(10, 20, 110, 70), false);  // the left page of the second spread
    // Page index 2 has no item of its own; the 100 by 50 size comes from the item on the other
    // page of its spread.
    const JpegImage right = preview(2, 100);
    EXPECT_EQ(right.width, 100);
    EXPECT_EQ(right.height, 50);
    const JpegImage alone = preview(0, 100);  // no items: the whole page
    EXPECT_EQ(alone.width, 300);
    EXPECT_EQ(alone.height, 400);

    // Earlier alerts are cleared so that the last record can only come from the call with zoom 0.
    app.Alerts().Clear();
    EXPECT_TRUE(helper.renderPagePreview(0, false, 0, {}).empty());  // zoom 0: nothing to export
    // Asserted, not just expected, because back() on an empty list is undefined.
    ASSERT_FALSE(app.Alerts().Records().empty());
    EXPECT_NE(app.Alerts().Records().back().message.find(u"Error exporting to JPEG"), std::u16string::npos);
}

}  // namespace

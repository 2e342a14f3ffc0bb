// The icon and preview views, the coloured static texts and the tree node tip on the stand-in's
// widgets, read from the display lists they draw: fallbacks, rendering once, highlighting, PNG
// icons written only inside "tmp", the text backgrounds and the tip's text.
#include "../../../uimodels/uiModelFakes.h"
#include "AbstractTip.h"
#include "HostApp.h"
#include "HostUI.h"
#include "ISysFileData.h"
#include "IStringData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "UIPainter.h"
#include "VecCharXfer.h"
#include "dtpLogTestSupport.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNIconUtils.h"
#include "dtpVORNStringUtils.h"
#include "inVORNAssetPreviewCustomView.h"
#include "inVORNUIID.h"
#include "inVORNUIImages.h"
#include "inVORNUIObjTypeIconCustomView.h"
#include "inVORNUIPanelTreeViewNodeTip.h"
#include "inVORNUIResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Each id names one direct child of the panel that SetUp builds, and widget() finds the child by
// it. The two node widgets differ only in their class: kNodeWidget has string data for its tip,
// kBareNodeWidget has none.
constexpr WidgetID kIconViewWidget{0x98c01}, kPreviewWidget{0x98c02}, kTextWidget{0x98c03}, kTaskTextWidget{0x98c04}, kNodeWidget{0x98c05},
    kBareNodeWidget{0x98c06};
// A class that exists only in this test. SetUp registers it with the tip implementation on top of
// kTreeNodeWidgetBoss, so that the tip meets a node without string data.
constexpr ClassID kTipOnlyNodeBoss{0x98c00};

// A file that cannot be opened gives an empty vector and no error of its own.
std::vector<uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// The relative path starts four directories above VORN_TEST_DIR, so callers write it as
// "tools/...".
fs::path sourceFile(const std::string& relative) { return fs::path(VORN_TEST_DIR) / ".." / ".." / ".." / ".." / relative; }
std::vector<uint8_t> serverIcon(const std::string& name) {
    return fileBytes(sourceFile("tools/testserver/data/icons/" + name));
}

// The built-in images with some left out, and the server's user types.
class IconHost : public dtpUIDBFacade::Host {
public:
    // A copy of its own, so that removing an image in one test leaves the images of the next one
    // whole.
    std::vector<dtpUIDBFacade::NamedImage> images = inVORNUIImages::all();
    void remove(const std::u16string& name) {
        std::erase_if(images, [&](const dtpUIDBFacade::NamedImage& image) { return image.name == name; });
        // The facade keeps images it has already looked up. Without emptying its cache, a removed
        // image could still be drawn.
        getUIDBFacade().clearCache();
    }
    // Returns the member itself, so a later remove() shows in the next lookup.
    const std::vector<dtpUIDBFacade::NamedImage>& builtInImages() override { return images; }
    dtpVORNAppDataHolder appData() override { return {}; }
    bool frontDocData(dtpVORNDocDataHolder&) override { return false; }
    void chooseContextAndVersion() override {}
};

// The bytes are taken as they are and need not be a valid image; the "Broken" type relies on that.
dtpObjectTypeDetail ownIcon(const std::u16string& id, std::vector<uint8_t> bytes) {
    dtpObjectTypeDetail type;
    type.userTypeID = id;
    type.icon = std::move(bytes);
    return type;
}

// Keeps the drawing order, which lets callers use front(), back() and an index to mean first, last
// and nth drawn. Empty when nothing of the kind was drawn.
std::vector<DisplayItem> itemsOf(const std::vector<DisplayItem>& items, DisplayItem::Op op) {
    std::vector<DisplayItem> found;
    for (const DisplayItem& item : items)
        if (item.op == op) found.push_back(item);
    return found;
}
// The colours set, in order, as 0 to 255 values.
std::vector<std::vector<int>> coloursOf(const std::vector<DisplayItem>& items) {
    // Repeated colours are kept, so a colour set twice in a row appears twice.
    std::vector<std::vector<int>> colours;
    for (const DisplayItem& item : itemsOf(items, DisplayItem::kSetRGB)) {
        std::vector<int> c;
        // Rounds to the nearest value instead of truncating: a channel of 0.45 is 114.75 and
        // becomes 115. The icon pixels are made with truncated colours, which is why kHighlight
        // has 115 and 217 where those pixels have 114 and 216.
        for (double v : item.values) c.push_back(int(v * 255 + 0.5));
        colours.push_back(c);
    }
    return colours;
}
// Where the first item of the kind was drawn: the last translation before it.
std::vector<double> translationBefore(const std::vector<DisplayItem>& items, DisplayItem::Op op) {
    // Holds just the latest translation; earlier ones are not added up. The result is empty if the
    // kind was never drawn or was drawn before any translation, so a comparison with expected
    // coordinates then fails.
    std::vector<double> last;
    for (const DisplayItem& item : items) {
        if (item.op == op) return last;
        if (item.op == DisplayItem::kTranslate) last = item.values;
    }
    return {};
}
std::vector<int> pixelAt(const DisplayItem& pixels, int x, int y) {
    // values[2] is the length of a row in bytes and a pixel takes three bytes. With rows of 48
    // bytes, pixel (5, 11) starts at 11 * 48 + 5 * 3 = 543. The coordinates must lie inside the
    // image.
    const size_t at = (size_t(y) * size_t(pixels.values[2]) + size_t(x) * 3);
    return {pixels.pixels[at], pixels.pixels[at + 1], pixels.pixels[at + 2]};
}

// The interface colours of the stand-in, as 0 to 255 values.
const std::vector<int> kWhite{255, 255, 255}, kPanel{237, 237, 237}, kHighlight{51, 115, 217}, kRed{255, 0, 0},
    kColouredText{255, 237, 179};

// Starts a host whose panel carries one widget for each view under test. The facade host and the
// logic session are in place before the application starts, and TearDown takes things apart in an
// order that keeps them there until the application is gone.
class IconViews : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        // The facade is given a pointer to a member of this fixture, so TearDown has to take it
        // back before the fixture is destroyed.
        dtpUIDBFacade::installHost(&host);
        // The server's types cover a GIF, a PNG, two identifiers with path separators in them, and
        // a GIF that has its signature and then a single byte, too short for an image.
        logic.objectTypes = {ownIcon(u"Family", serverIcon("productgroup-transparent.gif")),
                             ownIcon(u"Document", serverIcon("document.png")),
                             ownIcon(u"../../x", serverIcon("document.png")), ownIcon(u"a/b", serverIcon("document.png")),
                             ownIcon(u"Broken", {'G', 'I', 'F', '8', '9', 'a', 0})};
        // The facade is shared between tests; images cached under an earlier host or object type
        // list must not answer for this one.
        getUIDBFacade().clearCache();
        app = std::make_unique<HostApp>();
        PlugInResources resources = inVORNUIResources();
        // The extra class has to be in the resources before AddLibrary receives them and the
        // application starts.
        resources.classes.push_back({kTipOnlyNodeBoss, {{IID_ITIP, kinVORNUIPanelTreeViewNodeTipImpl}}, kTreeNodeWidgetBoss});
        app->AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), resources);
        app->Startup();
        // Frames are left, top, right, bottom. The icon view is therefore 40 by 30 and the preview
        // 60 by 40. A 16 by 16 image centred in them sits at ((40 - 16) / 2, (30 - 16) / 2) = (12,
        // 7) and at (22, 12), the translations the tests expect.
        rootSpec.kind = WidgetKind::kPanel;
        rootSpec.frame = {0, 0, 300, 200};
        rootSpec.children = {
            {.kind = WidgetKind::kStringData, .id = kIconViewWidget, .frame = {0, 0, 40, 30}, .cls = kinVORNUIObjTypeIconWidgetBoss},
            {.kind = WidgetKind::kImage, .id = kPreviewWidget, .frame = {0, 40, 60, 80}, .cls = kinVORNAssetPreviewWidgetBoss},
            {.kind = WidgetKind::kStaticText, .id = kTextWidget, .frame = {0, 90, 100, 110}, .label = "Hello",
             .cls = kinVORNColouredStaticTextWidgetBoss},
            {.kind = WidgetKind::kStaticText, .id = kTaskTextWidget, .frame = {0, 120, 100, 140}, .label = "Task",
             .cls = kinVORNTaskColouredStaticTextWidgetBoss},
            {.kind = WidgetKind::kPanel, .id = kNodeWidget, .frame = {0, 150, 100, 170}, .cls = kinVORNUITipTreeNodeWidgetBoss},
            {.kind = WidgetKind::kPanel, .id = kBareNodeWidget, .frame = {0, 170, 100, 190}, .cls = kTipOnlyNodeBoss},
        };
        panel = app->UI().MakeWidgets(rootSpec, nullptr);
        // A fatal failure here keeps the test body from running with a null panel.
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The application goes first, while the facade and its host can still answer the views.
        // The cache is emptied next, and then the host is withdrawn before the member behind it is
        // destroyed.
        app.reset();
        getUIDBFacade().clearCache();
        dtpUIDBFacade::installHost(nullptr);
        dtpLogTest::TearDown();
    }
    IControlView* widget(WidgetID id) const {
        // Looks at direct children only, which is enough for this flat panel; an unknown id gives
        // null.
        for (IControlView* child : HostUI::Current().Children(panel))
            if (child->GetWidgetID() == id) return child;
        return nullptr;
    }
    inVORNUIObjTypeIconCustomView* iconView() const { return dynamic_cast<inVORNUIObjTypeIconCustomView*>(widget(kIconViewWidget)); }
    inVORNAssetPreviewCustomView* previewView() const {
        return dynamic_cast<inVORNAssetPreviewCustomView*>(widget(kPreviewWidget));
    }
    std::vector<DisplayItem> drawIcon(const std::u16string& name) {
        // The view learns its icon solely through the widget's string data. The name may be that
        // of a built-in image or the identifier of one of the server's types.
        InterfacePtr<IStringData>(widget(kIconViewWidget), IID_ISTRINGDATA)->Set(PMString(name, false));
        return UIPainter::DisplayList(widget(kIconViewWidget));
    }
    std::vector<DisplayItem> drawPreview(const std::string& file) {
        // An empty path stands for a preview without a file.
        InterfacePtr<ISysFileData>(widget(kPreviewWidget), IID_ISYSFILEDATA)->Set(PMString(file.c_str()));
        return UIPainter::DisplayList(widget(kPreviewWidget));
    }
    // The pixels the built-in image shows on the background.
    std::vector<int> builtInPixel(const std::u16string& name, int x, int y) {
        dtpVORNIconUtils::dtpVORNUIData* icon = nullptr;
        // The two colours are the panel background and the highlight in truncated form, the same
        // ones the drawn pixels are compared with. A missing image gives an empty vector, which no
        // pixel read from a display list equals.
        if (!dtpVORNIconUtils::getImage(name, {237, 237, 237}, {51, 114, 216}, icon)) return {};
        // Rows lie here without padding, width * 3 bytes each, whereas pixelAt takes the row
        // length from the display item.
        const uint8_t* p = icon->getNormalPixels() + (size_t(y) * icon->getWidth() + size_t(x)) * 3;
        return {p[0], p[1], p[2]};
    }
    std::string tmpFolder() const { return dataFolder() + "tmp/"; }

    IconHost host;
    FakeLogicSession logic;
    // Declared after the session it installs, so it is destroyed first and never refers to a
    // session that is gone.
    FakeLogicSession::Installation installed{logic};
    std::unique_ptr<HostApp> app;
    WidgetSpec rootSpec;
    IControlView* panel = nullptr;
};

// Follows the fallbacks in order: the "noimage.gif" picture, and once that is missing too, a red
// cross.
TEST_F(IconViews, APreviewWithoutAFileShowsNoImageOnThePanelColourElseTheCross) {
    std::vector<DisplayItem> items = drawPreview("");
    ASSERT_FALSE(coloursOf(items).empty());
    EXPECT_EQ(coloursOf(items).front(), kPanel);
    std::vector<DisplayItem> pixels = itemsOf(items, DisplayItem::kPixels);
    ASSERT_EQ(pixels.size(), 1u);
    // The width of the fallback picture. A rendered file would have the view's width of 60
    // instead.
    EXPECT_EQ(pixels[0].values[0], 16);
    EXPECT_EQ(pixelAt(pixels[0], 0, 0), builtInPixel(u"noimage.gif", 0, 0));
    EXPECT_EQ(translationBefore(items, DisplayItem::kPixels), (std::vector<double>{22, 12}));  // centred

    host.remove(u"noimage.gif");
    // The view holds an image of its own besides the facade's cache, so both are dropped before it
    // is drawn again.
    previewView()->releasePreview();
    items = drawPreview("");
    EXPECT_TRUE(itemsOf(items, DisplayItem::kPixels).empty());
    EXPECT_EQ(coloursOf(items), (std::vector<std::vector<int>>{kPanel, kRed}));
    // The first diagonal keeps 2 units from the edges of the 60 by 40 view: from (2, 40 - 2) to
    // (60 - 2, 2). The whole cross is drawn with one stroke.
    EXPECT_EQ(itemsOf(items, DisplayItem::kMoveTo)[0].values, (std::vector<double>{2, 38}));
    EXPECT_EQ(itemsOf(items, DisplayItem::kLineTo)[0].values, (std::vector<double>{58, 2}));
    EXPECT_EQ(itemsOf(items, DisplayItem::kStroke).size(), 1u);
}

// The render count shows whether a draw made a new picture or showed the one already there.
TEST_F(IconViews, AFileIsRenderedOnceAndAnotherIntoTheSameBuffer) {
    const std::string first = sourceFile("tools/testserver/data/icons/document.png").string();
    const std::string second = sourceFile("tools/testserver/data/assets/hexbolt-m8.png").string();
    std::vector<DisplayItem> items = drawPreview(first);
    // White lies behind a rendered file, the panel colour behind a fallback; the first colour
    // tells the two cases apart.
    EXPECT_EQ(coloursOf(items).front(), kWhite);
    std::vector<DisplayItem> pixels = itemsOf(items, DisplayItem::kPixels);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0].values[0], 60);  // rendered at the view's size
    EXPECT_EQ(pixels[0].values[1], 40);
    drawPreview(first);
    EXPECT_EQ(previewView()->renderCount(), 1);
    // Taken before the second file is drawn. An equal address afterwards could also mean that
    // nothing was rendered, hence the checks of the count and of the changed pixels.
    const uint8_t* buffer = previewView()->previewPixels();
    items = drawPreview(second);
    EXPECT_EQ(previewView()->renderCount(), 2);
    EXPECT_EQ(previewView()->previewPixels(), buffer);
    EXPECT_NE(itemsOf(items, DisplayItem::kPixels)[0].pixels, pixels[0].pixels);

    // A file no preview takes: the fallback icon.
    const std::string text = dataFolder() + "notes.txt";
    // The file exists and can be read, so it is its content that leads to the fallback.
    writeFile(text, "not a picture");
    items = drawPreview(text);
    EXPECT_EQ(coloursOf(items).front(), kPanel);
    ASSERT_EQ(itemsOf(items, DisplayItem::kPixels).size(), 1u);
    EXPECT_EQ(itemsOf(items, DisplayItem::kPixels)[0].values[0], 16);
}

// An unknown name leads to "MissingIcon.gif", and without that image to the cross. Broken image
// data takes the same way as an unknown name.
TEST_F(IconViews, AnIconWithoutImageShowsMissingIconElseTheCross) {
    std::vector<DisplayItem> items = drawIcon(u"NoSuchIcon.gif");
    std::vector<DisplayItem> pixels = itemsOf(items, DisplayItem::kPixels);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixelAt(pixels[0], 8, 8), builtInPixel(u"MissingIcon.gif", 8, 8));
    EXPECT_EQ(coloursOf(items).front(), kPanel);
    EXPECT_EQ(translationBefore(items, DisplayItem::kPixels), (std::vector<double>{12, 7}));
    // A GIF that breaks before its image, then the same without "MissingIcon.gif": the cross.
    EXPECT_EQ(itemsOf(drawIcon(u"Broken"), DisplayItem::kPixels).size(), 1u);
    // This also empties the facade's cache, so "NoSuchIcon.gif" is looked up afresh below.
    host.remove(u"MissingIcon.gif");
    items = drawIcon(u"NoSuchIcon.gif");
    EXPECT_TRUE(itemsOf(items, DisplayItem::kPixels).empty());
    // The list is compared whole: the icon view sets the panel colour twice before the red, the
    // preview only once.
    EXPECT_EQ(coloursOf(items), (std::vector<std::vector<int>>{kPanel, kPanel, kRed}));
    EXPECT_EQ(itemsOf(items, DisplayItem::kStroke).size(), 1u);
    // Each name the server lacks is asked for once per cache: "NoSuchIcon.gif" before and after the
    // cache was emptied, "Broken", and "MissingIcon.gif" once it is no built-in image.
    EXPECT_EQ(logic.objectTypeCalls, 4);
}

TEST_F(IconViews, AHighlightedIconFillsWithColour16AndShowsTheHighlightedPixels) {
    std::vector<DisplayItem> normal = drawIcon(u"Family");
    ASSERT_EQ(itemsOf(normal, DisplayItem::kPixels).size(), 1u);
    EXPECT_EQ(pixelAt(itemsOf(normal, DisplayItem::kPixels)[0], 0, 0), kPanel);  // transparent
    EXPECT_TRUE(iconView()->Hilite(1));
    // Read directly instead of through drawIcon, which would set the string data again; the
    // highlight alone must change the picture.
    std::vector<DisplayItem> highlighted = UIPainter::DisplayList(widget(kIconViewWidget));
    // The fill uses the rounded colour and the pixels below the truncated one, so the two differ
    // by one in green and blue.
    EXPECT_EQ(coloursOf(highlighted).front(), kHighlight);
    std::vector<DisplayItem> pixels = itemsOf(highlighted, DisplayItem::kPixels);
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixelAt(pixels[0], 0, 0), (std::vector<int>{51, 114, 216}));  // colour 16, truncated
    // An opaque pixel of the picture keeps its colour. Highlighting replaces only what shows
    // through the transparent parts.
    EXPECT_EQ(pixelAt(pixels[0], 5, 11), pixelAt(itemsOf(normal, DisplayItem::kPixels)[0], 5, 11));
    EXPECT_FALSE(iconView()->Hilite(0));
}

// A PNG takes another path than a GIF: its bytes go into a file, and the display list names that
// file as an image instead of carrying pixels.
TEST_F(IconViews, APNGIconIsWrittenIntoTmpAndDrawnCentred) {
    std::vector<DisplayItem> items = drawIcon(u"Document");
    std::vector<DisplayItem> images = itemsOf(items, DisplayItem::kImage);
    ASSERT_EQ(images.size(), 1u);
    const fs::path file = dtpVORNStringUtils::toUTF8(images[0].text);
    // The path is compared in normalised form, since the data folder may be spelled with links or
    // dots. This identifier is a plain file name and is used unchanged.
    EXPECT_EQ(file, fs::weakly_canonical(tmpFolder() + "Document.png"));
    EXPECT_EQ(fileBytes(file), serverIcon("document.png"));
    EXPECT_EQ(images[0].values, (std::vector<double>{0, 0, 16, 16, 0, 0, 16, 16}));
    EXPECT_EQ(translationBefore(items, DisplayItem::kImage), (std::vector<double>{12, 7}));
    EXPECT_TRUE(itemsOf(items, DisplayItem::kPixels).empty());
}

// Identifiers come from the server and become file names, so separators and dots in them must not
// lead to another folder.
TEST_F(IconViews, UserTypeIdentifiersWriteNothingOutsideTmp) {
    for (const char16_t* name : {u"../../x", u"a/b"}) {
        std::vector<DisplayItem> images = itemsOf(drawIcon(name), DisplayItem::kImage);
        ASSERT_EQ(images.size(), 1u);
        const fs::path file = dtpVORNStringUtils::toUTF8(images[0].text);
        // The parent must be "tmp" itself; a subfolder such as "tmp/a" would fail as well.
        EXPECT_EQ(file.parent_path(), fs::weakly_canonical(tmpFolder()));
    }
    std::vector<std::string> written;
    // Searches the whole test root. Used unchanged, "../../x" would end up two folders above "tmp"
    // and "a/b" in a subfolder, both of which this walk would find.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().extension() == ".png") written.push_back(entry.path().lexically_relative(root).string());
    // Directory order is unspecified. After sorting, the underscore comes before "a", which fixes
    // which entry is which.
    std::sort(written.begin(), written.end());
    ASSERT_EQ(written.size(), 2u);
    // Each of the six characters in "../../" becomes an underscore. A hyphen and a further part
    // follow, which the prefix check leaves open; rfind with position 0 matches only at the start.
    EXPECT_EQ(written[0].rfind("home/vorn-dtp/indesign/tmp/______x-", 0), 0u) << written[0];
    EXPECT_EQ(written[1].rfind("home/vorn-dtp/indesign/tmp/a_b-", 0), 0u) << written[1];
    // Asks for the path without drawing, so no file is needed for an identifier made of dots
    // alone.
    EXPECT_EQ(fs::path(dtpVORNStringUtils::toUTF8(inVORNUIObjTypeIconCustomView::pngFileFor(u".."))).parent_path(),
              fs::weakly_canonical(tmpFolder()));
}

TEST_F(IconViews, TheColouredTextsFillTheirBackgroundBeforeTheText) {
    const struct {
        WidgetID id;
        std::vector<int> colour;
    } cases[] = {{kTextWidget, kColouredText}, {kTaskTextWidget, kPanel}};
    for (const auto& c : cases) {
        std::vector<DisplayItem> items = UIPainter::DisplayList(widget(c.id));
        ASSERT_FALSE(coloursOf(items).empty());
        EXPECT_EQ(coloursOf(items).front(), c.colour);
        size_t fill = 0, text = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            // The first fill is compared with the last text. If no text was drawn, its index stays
            // 0 and the comparison fails.
            if (items[i].op == DisplayItem::kFill && !fill) fill = i;
            if (items[i].op == DisplayItem::kShowText) text = i;
        }
        EXPECT_LT(fill, text);
        // In the view's own coordinates: a frame from 90 to 110 gives a rectangle from 0 to 20,
        // the full size of the widget.
        EXPECT_EQ(itemsOf(items, DisplayItem::kRectangle).back().values, (std::vector<double>{0, 0, 100, 20}));
    }
}

TEST_F(IconViews, TheNodeTipIsTheNodesStringData) {
    InterfacePtr<IStringData>(widget(kNodeWidget), IID_ISTRINGDATA)->Set(PMString(u"Product P-100, placed twice", false));
    InterfacePtr<ITip> tip(widget(kNodeWidget), IID_ITIP);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->GetTipText({5, 5}).GetText(), u"Product P-100, placed twice");
    // This node has the tip but no string data. The tip must then be empty, and the log must name
    // the missing "tipData".
    InterfacePtr<ITip> bare(widget(kBareNodeWidget), IID_ITIP);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->GetTipText({5, 5}).GetText(), u"");
    EXPECT_NE(ReadFile(mainLog()).find("tipData"), std::string::npos);
}

TEST(VecCharXfer, ReadsAndSeeksWithinItsBytes) {
    const std::vector<uint8_t> bytes{1, 2, 3, 4, 5};
    VecCharXfer xfer(bytes);
    uint8_t buffer[8] = {};
    EXPECT_EQ(xfer.Read(buffer, 2), 2u);
    EXPECT_EQ(buffer[1], 2);
    // The stream is read-only: a write takes no bytes and leaves the position at 2.
    EXPECT_EQ(xfer.Write(buffer, 2), 0u);
    // The rows run in order and each starts where the one before ended: 2 from position 1 gives 3,
    // and 100 from 4 stops at the end, 5. The extreme offsets must be held to the range 0 to 5
    // without overflowing.
    const struct {
        int64_t offset;
        IXferBytes::SeekFrom from;
        uint64_t at;
    } seeks[] = {{1, IXferBytes::kSeekFromStart, 1},   {2, IXferBytes::kSeekFromCurrent, 3},
                 {-1, IXferBytes::kSeekFromEnd, 4},    {100, IXferBytes::kSeekFromCurrent, 5},
                 {-100, IXferBytes::kSeekFromEnd, 0},  {INT64_MAX, IXferBytes::kSeekFromEnd, 5},
                 {INT64_MIN, IXferBytes::kSeekFromStart, 0}};
    for (const auto& s : seeks) EXPECT_EQ(xfer.Seek(s.offset, s.from), s.at) << s.offset;
    // Seeking to the end does not count as reaching it; only the read below that comes up short
    // sets the end state.
    EXPECT_EQ(xfer.GetStreamState(), IXferBytes::kStreamStateGood);
    // The last seek left the position at 0, so all five bytes are read although eight were asked
    // for.
    EXPECT_EQ(xfer.Read(buffer, 8), 5u);
    EXPECT_EQ(xfer.GetStreamState(), IXferBytes::kStreamStateEOF);
    xfer.Seek(0, IXferBytes::kSeekFromStart);
    // Ends the stream at the current position, here 0, which leaves nothing to read.
    xfer.SetEndOfStream();
    EXPECT_EQ(xfer.Read(buffer, 1), 0u);
}

}  // namespace

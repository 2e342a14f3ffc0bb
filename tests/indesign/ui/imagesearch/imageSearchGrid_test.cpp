// The thumbnail grid in process over a fake server: what the data shows and in which order, its
// notifications, searches, the local files of assets (and a name that would leave the data folder),
// what the grid draws (geometry, colours, the placeholder, names, scrolling), thumbnails decoded
// once and failures not retried, a picture's pixels on cairo, and the mouse.
#include "EventDispatch.h"
#include "FileContent.h"
#include "GraphicsPort.h"
#include "HostSession.h"
#include "IInterfaceColors.h"
#include "ICounterControlData.h"
#include "ITextValue.h"
#include "ImageGridFixture.h"
#include "dtpVORNStringUtils.h"
#include "inVORNImageSearchWidgetControlView.h"
#include "inVORNUIImageSearchID.h"

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using View = inVORNImageSearchWidgetControlView;

// A 100 by 100 PNG in four quadrants: red, green, blue and grey.
std::vector<uint8_t> quadrantsPNG() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
    cairo_t* cairo = cairo_create(surface);
    const double colours[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0.5}};
    for (int q = 0; q < 4; ++q) {
        cairo_set_source_rgb(cairo, colours[q][0], colours[q][1], colours[q][2]);
        cairo_rectangle(cairo, (q % 2) * 50, (q / 2) * 50, 50, 50);
        cairo_fill(cairo);
    }
    cairo_destroy(cairo);
    std::vector<uint8_t> bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<uint8_t>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

std::vector<DisplayItem> itemsOf(const std::vector<DisplayItem>& items, DisplayItem::Op op) {
    return PubViewWidgetTest::itemsOf(items, op);
}

// The rectangles stroked right after a colour: the frames, each with its colour.
std::vector<std::pair<std::vector<double>, std::vector<double>>> strokedRectangles(const std::vector<DisplayItem>& items) {
    std::vector<std::pair<std::vector<double>, std::vector<double>>> frames;
    std::vector<double> colour;
    for (size_t i = 0; i + 1 < items.size(); ++i) {
        if (items[i].op == DisplayItem::kSetRGB) colour = items[i].values;
        if (items[i].op == DisplayItem::kRectangle && items[i + 1].op == DisplayItem::kStroke)
            frames.push_back({items[i].values, colour});
    }
    return frames;
}

// The colour each text was shown in, in order.
std::vector<std::vector<double>> textColours(const std::vector<DisplayItem>& items) {
    std::vector<std::vector<double>> colours;
    std::vector<double> colour;
    for (const DisplayItem& item : items) {
        if (item.op == DisplayItem::kSetRGB) colour = item.values;
        if (item.op == DisplayItem::kShowText) colours.push_back(colour);
    }
    return colours;
}

std::vector<double> colourOf(int32_t index) {
    RealAGMColor colour;
    InterfacePtr<IInterfaceColors> colors(GetExecutionContextSession(), IID_IINTERFACECOLORS);
    colors->GetRealRGBForColor(index, colour);
    return {colour.red, colour.green, colour.blue};
}

class ImageGrid : public ImageGridTest {
protected:
    // Under the root: a product, assets "b" and "A" (with the picture), a classification "z" with a
    // child asset.
    void makeCatalogue() {
        logic.add(u"", u"p", u"Product", u"a product");
        logic.addAsset(u"", u"b", u"b", {});
        logic.addAsset(u"", u"A", u"A", quadrantsPNG());
        logic.add(u"", u"z", u"Classification", u"z").userTypeID = u"Classification.gif";
        logic.addAsset(u"z", u"c", u"c.png", quadrantsPNG());
    }
    void setScale(double value) {
        InterfacePtr<ITextValue>(panelWidget(kinVORNImageSearchSizeWidgetID), IID_ITEXTVALUE)->SetTextFromValue(value, true, true);
    }
    InterfacePtr<ICounterControlData> scrollBar() const {
        return InterfacePtr<ICounterControlData>(panelWidget(kinVORNImageSearchScrollBarWidgetID), IID_ICOUNTERCONTROLDATA);
    }
    // n assets without data (icons), named by number with leading zeros so that they stay in order.
    void showAssets(int n) {
        std::vector<dtpObjectDetail> details;
        for (int i = 0; i < n; ++i) {
            dtpObjectDetail& detail = logic.add(u"", u"M" + dtpVORNStringUtils::toString(100 + i, false), u"Asset",
                                                u"item " + dtpVORNStringUtils::toString(100 + i, false));
            detail.userTypeID = u"Asset.gif";
            details.push_back(detail);
        }
        impl->showObjects(details);
    }
};

TEST_F(ImageGrid, AClassificationsChildrenShowInOrderAndBothChangesAreTold) {
    makeCatalogue();
    data->showClassification(dtpObjectDetail());
    EXPECT_EQ(shownNames(), (std::vector<std::u16string>{u"z", u"A", u"b"}));
    EXPECT_EQ(changes.changes, (std::vector<uint32_t>{0xa7bb8, 0xa7bb9}));
    EXPECT_EQ(data->getSelectedIndex(), -1);
    EXPECT_TRUE(data->getCurrentClassification().objectRef.objectID.empty());

    const dtpObjectDetail z = data->getItemDetail(0);
    data->showClassification(z);
    EXPECT_EQ(shownNames(), std::vector<std::u16string>{u"c.png"});
    EXPECT_EQ(data->getCurrentClassification().objectRef, z.objectRef);

    // A server that does not answer leaves the items and the classification as they were.
    changes.changes.clear();
    logic.down = true;
    data->showClassification(dtpObjectDetail());
    EXPECT_EQ(shownNames(), std::vector<std::u16string>{u"c.png"});
    EXPECT_EQ(data->getCurrentClassification().objectRef, z.objectRef);
    EXPECT_TRUE(changes.changes.empty());
    EXPECT_TRUE(app.Alerts().Records().empty());
}

TEST_F(ImageGrid, ASearchAsksForClassificationsAndAssetsBelowTheCurrentClassification) {
    makeCatalogue();
    data->showClassification(dtpObjectDetail());
    logic.hits.value = {logic.catalogue[u"b"].detail, logic.catalogue[u"p"].detail, logic.catalogue[u"z"].detail};
    data->search(u"", true, false);
    EXPECT_EQ(logic.lastSearch.searchString, u"");
    EXPECT_EQ(logic.lastSearch.searchTypes, (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(logic.lastSearch.searchUnder, dtpVORNObjectRef());
    EXPECT_EQ(std::make_tuple(logic.lastSearch.caseSensitive, logic.lastSearch.searchFreeText,
                              logic.lastSearch.firstResult, logic.lastSearch.resultCount),
              std::make_tuple(true, false, 0, 150));
    EXPECT_EQ(shownNames(), (std::vector<std::u16string>{u"z", u"b"}));  // the product left out

    data->showClassification(data->getItemDetail(0));
    logic.hits = {};
    logic.hits.failed = true;
    data->search(u"c", false, true);
    EXPECT_EQ(logic.lastSearch.searchUnder, dtpVORNObjectRef(u"z", u"Classification"));
    EXPECT_EQ(data->getItemCount(), 0);  // a failed search shows an empty grid
    EXPECT_EQ(data->getCurrentClassification().objectRef.objectID, u"z");
    EXPECT_TRUE(app.Alerts().Records().empty());
}

TEST_F(ImageGrid, AssetsWithDataGetTheirLowResolutionFileTheOthersTheirIcon) {
    makeCatalogue();
    logic.catalogue[u"A"].detail.attributes.push_back({});
    logic.catalogue[u"A"].detail.attributes.back().attribID = dtpAttribID(u"w");
    logic.addAsset(u"", u"X", u"../x.png", quadrantsPNG());
    data->showClassification(dtpObjectDetail());
    ASSERT_EQ(shownNames(), (std::vector<std::u16string>{u"z", u"../x.png", u"A", u"b"}));
    // A: a file of its own below the data folder's "tmp/LowRes", its attributes copied.
    ASSERT_TRUE(data->hasImage(2));
    EXPECT_EQ(data->getItemDetail(2).attributes.size(), 1u);
    // b without data, "../x.png" refused: their icons; z a classification: its icon.
    for (int32_t i : {0, 1, 3}) EXPECT_FALSE(data->hasImage(i)) << i;
    for (int32_t i : {0, 1, 3}) EXPECT_NE(data->getPreview(i), nullptr) << i;
    // Nothing was written outside the data folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().filename().string().find("x") == 0) {
            EXPECT_EQ(entry.path().string().rfind(dataFolder(), 0), 0u) << entry.path();
        }
    EXPECT_FALSE(std::filesystem::exists(dataFolder() + "tmp/x.png"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() + "tmp/LowRes/x.png"));

    // No answer to the asset requests: logged, no alert, the assets without files.
    logic.down = true;
    impl->showObjects({logic.catalogue[u"A"].detail});
    EXPECT_FALSE(data->hasImage(0));
    EXPECT_EQ(data->getItemCount(), 1);
    EXPECT_TRUE(app.Alerts().Records().empty());
    EXPECT_NE(ReadFile(mainLog()).find("0 answers to 1 asset requests"), std::string::npos) << ReadFile(mainLog());
}

TEST_F(ImageGrid, SelectionHitsAndIndexesOutsideTheItems) {
    showAssets(3);
    changes.changes.clear();
    data->selectItem(5);
    EXPECT_EQ(data->getSelectedIndex(), -1);
    data->selectItem(2);
    EXPECT_EQ(data->getSelectedIndex(), 2);
    EXPECT_EQ(changes.changes, (std::vector<uint32_t>{0xa7bb8, 0xa7bb8}));

    data->addItemRect({0, 0, 50, 50}, 1);
    data->addItemRect({25, 25, 75, 75}, 2);
    EXPECT_EQ(data->getItemAt({30, 30}), 1);  // the one registered first
    EXPECT_EQ(data->getItemAt({60, 60}), 2);
    EXPECT_EQ(data->getItemAt({90, 90}), -1);
    for (int32_t outside : {-1, 3, INT32_MAX}) {
        EXPECT_FALSE(data->hasImage(outside));
        EXPECT_EQ(data->getPreview(outside), nullptr);
        EXPECT_TRUE(data->getItemDetail(outside).objectRef.objectID.empty());
    }
}

TEST_F(ImageGrid, ThreeColumnsOfNinetyWithFramesNamesAndTheScrollRange) {
    showAssets(7);
    logic.catalogue[u"M100"].detail.userTypeID = u"no such icon";
    impl->showObjects({logic.catalogue[u"M100"].detail, logic.catalogue[u"M101"].detail, logic.catalogue[u"M102"].detail,
                       logic.catalogue[u"M103"].detail, logic.catalogue[u"M104"].detail, logic.catalogue[u"M105"].detail,
                       logic.catalogue[u"M106"].detail});
    data->selectItem(1);
    const std::vector<DisplayItem> items = draw();
    // Two rows of 112 fit the height of 224, with a scroll range 0 to 1; the third row starts at
    // the bottom edge, not below it, and is drawn (out of sight).
    const auto frames = strokedRectangles(items);
    ASSERT_EQ(frames.size(), 7u);
    const double lefts[] = {5, 105, 205};
    for (size_t k = 0; k < 7; ++k) {
        const double top = 5 + 112 * double(k / 3);
        EXPECT_EQ(frames[k].first, (std::vector<double>{lefts[k % 3], top, lefts[k % 3] + 90, top + 90})) << k;
        EXPECT_EQ(frames[k].second, colourOf(k == 1 ? View::kSelectedColour : View::kFrameColour)) << k;
    }
    EXPECT_EQ(scrollBar()->GetMinimum(), 0);
    EXPECT_EQ(scrollBar()->GetMaximum(), 1);
    // The first item has no icon: the red diagonal inside its frame, from its bottom left.
    const std::vector<DisplayItem> lines = itemsOf(items, DisplayItem::kLineTo);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(itemsOf(items, DisplayItem::kMoveTo)[0].values, (std::vector<double>{7, 93}));
    EXPECT_EQ(lines[0].values, (std::vector<double>{93, 7}));
    // Names in the name lines, the selected one on the highlight; "item 100" fits 90 units.
    const std::vector<DisplayItem> texts = itemsOf(items, DisplayItem::kShowText);
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0].text, u"item 100");
    EXPECT_EQ(texts[0].values[0], 5);
    EXPECT_GT(texts[0].values[1], 95);
    EXPECT_LT(texts[0].values[1], 107);
    // Names in the host's standard text colour, the selected one in its highlighted text colour.
    const std::vector<std::vector<double>> colours = textColours(items);
    ASSERT_EQ(colours.size(), texts.size());
    for (size_t k = 0; k < colours.size(); ++k) EXPECT_EQ(colours[k], colourOf(k == 1 ? 17 : 55)) << k;
    // Hit rectangles: the thumbnail and its name line.
    EXPECT_EQ(data->getItemAt({150, 100}), 1);
    EXPECT_EQ(data->getItemAt({100, 50}), -1);  // between two thumbnails

    // At scroll value 1 the grid starts with item 3.
    scrollBar()->SetValue(1);
    draw();
    EXPECT_EQ(data->getItemAt({10, 10}), 3);
    EXPECT_EQ(data->getItemAt({10, 120}), 6);
    // Fewer items: the value outside the new range goes back to 0.
    impl->showObjects({logic.catalogue[u"M100"].detail});
    draw();
    EXPECT_EQ(scrollBar()->GetValue(), 0);
    EXPECT_EQ(scrollBar()->GetMaximum(), 0);
}

TEST_F(ImageGrid, LongNamesAreEllipsisedAndNarrowGridsDrawOnlyTheBackground) {
    dtpObjectDetail& detail = logic.add(u"", u"L", u"Asset", u"a name far too long for its thumbnail of ninety");
    detail.userTypeID = u"Asset.gif";
    impl->showObjects({detail});
    const std::vector<DisplayItem> texts = itemsOf(draw(), DisplayItem::kShowText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text.back(), u'\u2026');
    EXPECT_LT(texts[0].text.size(), detail.name.size());

    scrollBar()->SetMaximum(4);
    setScale(400);  // wider than the grid
    const std::vector<DisplayItem> items = draw();
    EXPECT_TRUE(itemsOf(items, DisplayItem::kShowText).empty());
    EXPECT_TRUE(itemsOf(items, DisplayItem::kStroke).empty());
    EXPECT_EQ(itemsOf(items, DisplayItem::kFill).size(), 1u);  // the background
    EXPECT_EQ(scrollBar()->GetMaximum(), 4);                   // left as it was
}

TEST_F(ImageGrid, APictureIsDecodedOnceOverTenDrawsABrokenFileOnceAndNeverAgain) {
    makeCatalogue();
    logic.addAsset(u"", u"broken", u"broken.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    data->showClassification(dtpObjectDetail());
    ASSERT_EQ(shownNames(), (std::vector<std::u16string>{u"z", u"A", u"b", u"broken.png"}));
    ASSERT_TRUE(data->hasImage(3));
    for (int i = 0; i < 10; ++i) draw();
    EXPECT_EQ(impl->decodeCount(), 2);  // A and the broken file, once each
    // Logged once.
    std::istringstream log(ReadFile(mainLog()));
    int logged = 0;
    for (std::string line; std::getline(log, line);)
        logged += line.find("Image search") != std::string::npos && line.find("broken[broken].png") != std::string::npos;
    EXPECT_EQ(logged, 1) << ReadFile(mainLog());
    EXPECT_TRUE(app.Alerts().Records().empty());
    // New items try again.
    data->showClassification(dtpObjectDetail());
    draw();
    EXPECT_EQ(impl->decodeCount(), 4);
}

TEST_F(ImageGrid, APicturesPixelsOnCairoAreItsPNGs) {
    logic.addAsset(u"", u"A", u"A.png", quadrantsPNG());
    data->showClassification(dtpObjectDetail());
    setScale(100);  // two columns of 150: the thumbnail at 25, 5 at its own size
    const std::vector<DisplayItem> items = draw();
    ASSERT_EQ(itemsOf(items, DisplayItem::kPixels).size(), 1u);
    ASSERT_EQ(itemsOf(items, DisplayItem::kScale).size(), 1u);
    EXPECT_EQ(itemsOf(items, DisplayItem::kScale)[0].values, (std::vector<double>{1, 1}));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(kGridWidth), int(kGridHeight));
    cairo_t* cairo = cairo_create(surface);
    GraphicsPort::Replay(items, cairo);
    cairo_destroy(cairo);
    cairo_surface_flush(surface);
    const std::vector<uint8_t> png = quadrantsPNG();
    std::pair<const uint8_t*, const uint8_t*> unread(png.data(), png.data() + png.size());
    cairo_surface_t* expected = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* from = static_cast<std::pair<const uint8_t*, const uint8_t*>*>(closure);
            if (size_t(from->second - from->first) < length) return CAIRO_STATUS_READ_ERROR;
            std::copy(from->first, from->first + length, data);
            from->first += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &unread);
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS);
    const auto pixel = [](cairo_surface_t* s, int x, int y) {
        const uint8_t* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return *reinterpret_cast<const uint32_t*>(row + 4 * x) & 0xffffff;
    };
    int differing = 0;
    for (int y = 1; y < 99; ++y)
        for (int x = 1; x < 99; ++x) {
            const uint32_t drawn = pixel(surface, 25 + x, 5 + y), wanted = pixel(expected, x, y);
            for (int shift : {0, 8, 16})
                if (std::abs(int((drawn >> shift) & 0xff) - int((wanted >> shift) & 0xff)) > 1) {
                    ++differing;
                    break;
                }
        }
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(expected);
    cairo_surface_destroy(surface);
}

TEST_F(ImageGrid, AClickSelectsADoubleClickOpensOnlyAClassification) {
    makeCatalogue();
    data->showClassification(dtpObjectDetail());  // z, A, b
    draw();
    EventDispatch::Send(grid, EventDispatch::kLeft, {150, 50});
    EXPECT_EQ(data->getSelectedIndex(), 1);
    EventDispatch::Send(grid, EventDispatch::kLeft, {100, 50});  // between thumbnails
    EXPECT_EQ(data->getSelectedIndex(), -1);
    EventDispatch::Send(grid, EventDispatch::kDouble, {150, 50});  // the asset A: selected, not opened
    EXPECT_EQ(data->getSelectedIndex(), 1);
    EXPECT_EQ(data->getItemCount(), 3);
    EventDispatch::Send(grid, EventDispatch::kDouble, {50, 50});  // the classification z
    EXPECT_EQ(shownNames(), std::vector<std::u16string>{u"c.png"});
    EXPECT_EQ(data->getCurrentClassification().objectRef.objectID, u"z");
}

}  // namespace

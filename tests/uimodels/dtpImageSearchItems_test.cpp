// The image search grid's models: which objects it shows in which order, the panel's texts about
// them, the thumbnail states, and the grid's geometry.
#include "dtpImageGridGeometry.h"
#include "dtpImageSearchItems.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace searchItems = dtpImageSearchItems;
namespace gridGeo = dtpImageGridGeometry;

dtpObjectDetail searchObject(const std::u16string& id, const std::u16string& type, const std::u16string& name) {
    dtpObjectDetail detail;
    detail.objectRef = {id, type};
    detail.name = name;
    return detail;
}

// The lookup from type name to kind that shownInOrder is given. Asset and Picture share one kind,
// so a sort by kind alone cannot separate them; Product has a kind that is not shown.
int32_t kindOfType(const std::u16string& type) {
    if (type == u"Product") return 1;
    if (type == u"Asset" || type == u"Picture") return searchItems::kAssetKind;
    if (type == u"Classification") return searchItems::kClassificationKind;
    return -1;
}

std::vector<std::u16string> shownIDs(const std::vector<dtpObjectDetail>& details) {
    std::vector<std::u16string> ids;
    for (const dtpObjectDetail& detail : details) ids.push_back(detail.objectRef.objectID);
    return ids;
}

TEST(ImageSearchItems, ClassificationsComeFirstThenNamesThenTypesOthersLeftOut) {
    struct Case {
        const char* what;
        std::vector<dtpObjectDetail> in;
        std::vector<std::u16string> shown;
    };
    // In the second case the name decides first, so w (p1) leads and y (a1) ends; the two objects
    // named x tie and their types decide, Asset before Picture: a2, p2. In the third, C (U+0043)
    // sorts before b (U+0062), where an order ignoring case would put b first.
    const Case cases[] = {
        {"a product, assets b and A, a classification z",
         {searchObject(u"p", u"Product", u"a"), searchObject(u"b", u"Asset", u"b"), searchObject(u"A", u"Asset", u"A"),
          searchObject(u"z", u"Classification", u"z")},
         {u"z", u"A", u"b"}},
        // Two asset types with the same names: ordered by type, never "equal" across types.
        {"two asset types",
         {searchObject(u"p2", u"Picture", u"x"), searchObject(u"a2", u"Asset", u"x"), searchObject(u"p1", u"Picture", u"w"),
          searchObject(u"a1", u"Asset", u"y")},
         {u"p1", u"a2", u"p2", u"a1"}},
        {"code-unit order, not case", {searchObject(u"l", u"Asset", u"b"), searchObject(u"U", u"Asset", u"C")}, {u"U", u"l"}},
        {"unknown types only", {searchObject(u"f", u"folder", u"f"), searchObject(u"v", u"Version", u"v")}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(shownIDs(searchItems::shownInOrder(c.in, kindOfType)), c.shown) << c.what;
}

TEST(ImageSearchItems, AttributeLabelsDropTheAssetPrefixOnlyBeforeASeparator) {
    // The prefix goes together with one separator, a dot or an underscore, so "asset." leaves an
    // empty label. The match is case-sensitive, and a name shorter than the prefix, such as "ass",
    // must pass through unchanged.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"assetWidth", u"assetWidth"}, {u"asset.width", u"width"}, {u"asset_w", u"w"},    {u"asset", u"asset"},
        {u"asset.", u""},               {u"Asset.width", u"Asset.width"}, {u"asset1", u"asset1"}, {u"caption", u"caption"},
        {u"ass", u"ass"},
    };
    for (const auto& [name, label] : cases) EXPECT_EQ(searchItems::attributeLabel(name), label);
}

TEST(ImageSearchItems, TheStatusPathsAndAttributeRows) {
    // The third argument is the limit: a count that reaches it gets a plus sign, a lower one is
    // shown as it is.
    EXPECT_EQ(searchItems::statusText(u"Found ", 150, 150, u" images"), u"Found 150+ images");
    EXPECT_EQ(searchItems::statusText(u"Found ", 149, 150, u" images"), u"Found 149 images");
    EXPECT_EQ(searchItems::statusText(u"Found ", 0, 150, u" images"), u"Found 0 images");
    EXPECT_EQ(searchItems::pathText({}), u"/");
    EXPECT_EQ(searchItems::pathText({searchObject(u"1", u"C", u"Images"), searchObject(u"2", u"C", u"Products")}), u"/Images/Products");
    const std::vector<std::u16string> rows =
        searchItems::attributeRows({{u"width", u"2"}, {u"caption", u"b"}, {u"width", u"10"}, {u"Caption", u"a"}});
    // Rows are sorted as finished text by code unit: C before c, and width=10 before width=2
    // because the character 1 is below 2. Both width entries stay.
    EXPECT_EQ(rows, (std::vector<std::u16string>{u"Caption=a", u"caption=b", u"width=10", u"width=2"}));
}

TEST(ImageSearchItems, AThumbnailIsMadeOnceAndAFailureIsNotTriedAgain) {
    using Source = searchItems::Thumbnail::Source;
    searchItems::Thumbnail fresh;
    // The image file wins when both flags are set. Asking changes no state, since one fresh object
    // answers all three calls.
    EXPECT_EQ(fresh.next(true, true), Source::kImageFile);
    EXPECT_EQ(fresh.next(false, true), Source::kIcon);
    EXPECT_EQ(fresh.next(false, false), Source::kNone);
    searchItems::Thumbnail made;
    made.made();
    EXPECT_EQ(made.next(true, false), Source::kKept);
    searchItems::Thumbnail failed;
    // A failure blocks both sources until discarded() puts the object back to its first state.
    failed.failed();
    EXPECT_TRUE(failed.hasFailed());
    EXPECT_EQ(failed.next(true, true), Source::kNone);
    failed.discarded();
    EXPECT_EQ(failed.next(true, true), Source::kImageFile);
}

TEST(ImageGridGeometry, ThreeColumnsOfNinetyInAWidthOfThreeHundred) {
    // 90.7 is cut, not rounded, to 90; a cell is 90 + 10 wide, so 300 / 100 gives 3 columns.
    const gridGeo::Grid grid = gridGeo::layout(90.7, 300, 224);
    EXPECT_EQ(grid.size, 90);
    EXPECT_EQ(grid.columns, 3);
    EXPECT_EQ(grid.cellWidth, 100);
    EXPECT_EQ(grid.visibleRows, 2);  // 224 / 112
    const double lefts[] = {5, 105, 205};
    // Cells are 100 apart and inset by 5. The name strip of 12 lies directly under the thumbnail,
    // so a row takes 5 + 90 + 12 + 5 = 112.
    for (int32_t j = 0; j < 3; ++j) {
        const gridGeo::Cell cell = gridGeo::cell(grid, j, 0);
        EXPECT_EQ(cell.thumbnail, (dtpRect{lefts[j], 5, lefts[j] + 90, 95}));
        EXPECT_EQ(cell.name, (dtpRect{lefts[j], 95, lefts[j] + 90, 107}));
    }
    EXPECT_EQ(gridGeo::cell(grid, 0, 1).thumbnail.top, 112 + 5);
    EXPECT_EQ(gridGeo::rowsNeeded(7, grid), 3u);
    EXPECT_EQ(gridGeo::rowsNeeded(6, grid), 2u);
    EXPECT_EQ(gridGeo::rowsNeeded(0, grid), 0u);
}

TEST(ImageGridGeometry, TheSizeIsClampedBeforeAnythingIsDividedByIt) {
    struct Case {
        double scale, width;
        int32_t size, columns;
    };
    // Columns are the width divided by size + 10, cut: 100 / 11 gives 9 and 99 / 100 gives 0. NaN
    // compares false with every number, so a plain range check can let it through; it must end at
    // 1 too.
    const Case cases[] = {
        {0, 100, 1, 9},          // no size field: 1
        {-5, 100, 1, 9},         // negative
        {1e12, 1e6, gridGeo::kMaxThumbnailSize, 990},
        {std::nan(""), 100, 1, 9},
        {90, 99, 90, 0},         // narrower than s + 10: nothing fits
        {90, 100, 90, 1},
    };
    for (const Case& c : cases) {
        const gridGeo::Grid grid = gridGeo::layout(c.scale, c.width, 500);
        EXPECT_EQ(grid.size, c.size) << c.scale;
        EXPECT_EQ(grid.columns, c.columns) << c.scale;
    }
    // Width 50 gives no columns; the row count must then be 0 and not a division by zero.
    EXPECT_EQ(gridGeo::rowsNeeded(5, gridGeo::layout(90, 50, 500)), 0u);
}

}  // namespace

// The mounted items of the unlock and remount dialog: their order, and the rows chosen.
#include "dtpMountedItemList.h"

#include <gtest/gtest.h>

namespace {

using Key = dtpMountedItemList::Key;
using Entry = dtpMountedItemList::Entry;

Entry entry(const char16_t* object, std::vector<uint32_t> uids) {
    Entry result;
    result.objectID = object;
    for (uint32_t uid : uids) result.items.insert(dtpPageItemIDData(nullptr, uid));
    return result;
}

// Four placements: two in the same rectangle told apart by their column identifier only, one
// lower on the page, one without page items.
dtpMountedItemList::Map fourPlacements() {
    return {{Key{10, 20, 100, 80, u"cell-b"}, entry(u"P-200", {31})},
            {Key{10, 20, 100, 80, u"cell-a"}, entry(u"P-100", {21, 22})},
            {Key{10, 90, 100, 150, u"cell-a"}, entry(u"P-300", {41})},
            {Key{0, 20, 5, 30, u""}, entry(u"P-400", {})}};
}

std::vector<std::u16string> objects(const dtpMountedItemList& list) {
    std::vector<std::u16string> result;
    for (int32_t row = 0; row < list.size(); ++row) result.push_back(list.entry(row)->objectID);
    return result;
}

}  // namespace

TEST(dtpMountedItemList, RowsFollowTheRectangleThenTheIdentifier) {
    dtpMountedItemList list;
    list.replace(fourPlacements());
    EXPECT_EQ(objects(list), (std::vector<std::u16string>{u"P-400", u"P-100", u"P-200", u"P-300"}));
    EXPECT_EQ(list.key(1)->columnID, u"cell-a");
    EXPECT_EQ(list.key(2)->columnID, u"cell-b");
    EXPECT_EQ(list.entry(4), nullptr);
    EXPECT_EQ(list.entry(-1), nullptr);
}

TEST(dtpMountedItemList, TheLastSelectionChoosesAndOnlyRowsWithItemsAreActedOn) {
    struct Case {
        const char* what;
        std::vector<int32_t> selected;
        std::vector<std::u16string> acted;  // objects of the chosen rows with items, in row order
        size_t items;
    };
    const Case cases[] = {
        {"one row", {1}, {u"P-100"}, 2},
        {"two rows in any order", {3, 1}, {u"P-100", u"P-300"}, 3},
        {"a row without items", {0}, {}, 0},
        {"rows outside the list", {7, -2}, {}, 0},
        {"none", {}, {}, 0},
    };
    dtpMountedItemList list;
    list.replace(fourPlacements());
    list.choose({0, 1, 2, 3});
    for (const Case& c : cases) {
        list.choose(c.selected);  // replaces every earlier choice
        std::vector<std::u16string> acted;
        for (const auto& [key, chosen] : list.chosenWithItems()) acted.push_back(chosen.objectID);
        EXPECT_EQ(acted, c.acted) << c.what;
        EXPECT_EQ(list.chosenItems().size(), c.items) << c.what;
    }
    // A new list starts with nothing chosen.
    list.choose({1});
    list.replace(fourPlacements());
    EXPECT_FALSE(list.isChosen(1));
    EXPECT_TRUE(list.chosenWithItems().empty());
}

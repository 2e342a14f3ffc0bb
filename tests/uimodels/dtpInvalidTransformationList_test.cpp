// The invalid transformations a template's save offers for removal: entries in the façade's order,
// ticking all then unticking one, unticking all after single ticks, indexes outside the list, two
// transformations of one attribute as two entries, and a new load forgetting the old choice.
#include "dtpInvalidTransformationList.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

dtpAttribID transformed(const std::u16string& attribute, const std::u16string& transformation) {
    return dtpAttribID(attribute, 0, dtpTransformation::ID(transformation));
}

// "name" with two transformations, "weight" with one.
const std::set<dtpAttribID> kInvalid{transformed(u"weight", u"T-grams"), transformed(u"name", u"T-upper"),
                                     transformed(u"name", u"T-lower")};

class InvalidTransformationList : public ::testing::Test {
protected:
    void SetUp() override { list.load(kInvalid); }
    // The chosen entries as "attribute/transformation".
    std::vector<std::u16string> chosen() const {
        std::vector<std::u16string> names;
        for (const dtpAttribID& id : list.chosen()) names.push_back(id.id + u"/" + id.transformation.id);
        return names;
    }
    dtpInvalidTransformationList& list = dtpInvalidTransformationList::getInstance();
};

TEST_F(InvalidTransformationList, EntriesFollowTheSetsOrderAndTwoTransformationsOfOneAttributeAreTwoEntries) {
    ASSERT_EQ(list.size(), 3);
    const std::vector<std::u16string> expected{u"name/T-lower", u"name/T-upper", u"weight/T-grams"};
    for (int32_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list.entry(i)->id + u"/" + list.entry(i)->transformation.id, expected[static_cast<size_t>(i)]);
    list.choose(1);
    EXPECT_EQ(chosen(), std::vector<std::u16string>{u"name/T-upper"});
    EXPECT_FALSE(list.isChosen(0)) << "the same attribute with another transformation stays apart";
}

TEST_F(InvalidTransformationList, TicksAndUnticksMakeTheChoice) {
    struct Case {
        const char* what;
        std::vector<int32_t> ticks;    // kAll: the "all" box ticked
        std::vector<int32_t> unticks;  // kAll: the "all" box unticked
        std::vector<std::u16string> chosen;
    };
    constexpr int32_t kAll = INT32_MIN;
    const Case cases[] = {
        {"all, then one unticked", {kAll}, {2}, {u"name/T-lower", u"name/T-upper"}},
        {"single rows, then none", {0, 2}, {kAll}, {}},
        {"a row twice, another unticked that was never ticked", {2, 2}, {1}, {u"weight/T-grams"}},
        {"indexes outside the list", {-1, 3, 7}, {}, {}},
        {"all, then outside indexes unticked", {kAll}, {3, -1}, {u"name/T-lower", u"name/T-upper", u"weight/T-grams"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.chooseNone();
        for (int32_t index : c.ticks) index == kAll ? list.chooseAll() : list.choose(index);
        for (int32_t index : c.unticks) index == kAll ? list.chooseNone() : list.unchoose(index);
        EXPECT_EQ(chosen(), c.chosen);
        for (int32_t i = -1; i <= list.size(); ++i) {
            const bool expected = list.entry(i) && list.chosen().contains(*list.entry(i));
            EXPECT_EQ(list.isChosen(i), expected) << i;
        }
    }
}

TEST_F(InvalidTransformationList, ALoadReplacesTheEntriesAndForgetsTheChoice) {
    list.chooseAll();
    list.load({transformed(u"price", u"T-euro")});
    EXPECT_EQ(list.size(), 1);
    EXPECT_TRUE(list.chosen().empty());
    EXPECT_EQ(list.entry(1), nullptr);
    list.load({});
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(list.entry(0), nullptr);
}

}  // namespace

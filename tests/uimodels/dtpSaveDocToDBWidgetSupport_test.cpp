// The save-to-server data choices over a drop-down of plain texts: their order, the positions that
// map back to them, and the option groups each choice opens; and the search status count.
#include "dtpSaveDocToDBWidgetSupport.h"
#include "dtpSearchResultLimit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ListSupport : public dtpSaveDocToDBWidgetSupport {
public:
    std::vector<std::string> entries;
    int32_t selected = -1;
    bool restricted = false;

    const dtpVORNDocDataHolder& getVORNDocDataHolder() override { return record; }
    PageItemData getPageItemDataHolders() override { return {}; }
    PagePlans getPageToPlanMap() override { return {}; }
    void clearDataChoiceList() override { entries.clear(); }
    int32_t addDataChoiceEntry(int32_t choice) override {
        const auto index = static_cast<int32_t>(entries.size());
        if (const char* key = entryKey(choice)) entries.push_back(key);
        return index;
    }
    void selectDataChoiceIndex(int32_t index) override { selected = index; }
    void showObjects(const std::vector<dtpObjectDetail>&) override {}
    bool isDataChoiceApplicable(int32_t choice) const override {
        return restricted ? choice == kPageData : dtpSaveDocToDBWidgetSupport::isDataChoiceApplicable(choice);
    }
    int32_t getDataChoice() const override { return getDataChoiceAt(selected); }
    bool hasDocument() const override { return true; }
    LayerVersions getLayerVersionUsage() override { return {}; }
    void getTemplateSizes(dtpVORNDocDataHolder&) override {}
    void refreshPagePlanState() override {}
    dtpIntPath getSelectedPath() const override { return {}; }

private:
    dtpVORNDocDataHolder record;
};

dtpPagePlanState planState(const char16_t* planID, int32_t state) {
    dtpPagePlanState s;
    s.planID = planID;
    s.state = state;
    return s;
}

class SaveDataChoices : public ::testing::Test {
protected:
    void TearDown() override { dtpSaveDocToDBWidgetSupport::pagePlanStates().clear(); }
    ListSupport support;
};

TEST_F(SaveDataChoices, TheDropDownListsTheChoicesInTheirFixedOrderAndMapsPositionsBack) {
    support.entries = {"left over"};
    support.fillDataChoices();
    support.fillDataChoices();  // a second fill gives the same list and map
    EXPECT_EQ(support.entries, (std::vector<std::string>{
                                   "0xa7b00kinVORNDoc2DBSaveProdTemplateKey", "0xa7b00kinVORNDoc2DBSavePageDataKey",
                                   "0xa7b00kinVORNDoc2DBSaveDocAndPageDataKey", "0xa7b00kinVORNDoc2DBSavePubTemplateKey",
                                   "0xa7b00kinVORNDoc2DBSavePageTemplateKey", "0xa7b00kinVORNDoc2DBSavePriceTemplateKey"}));
    const std::vector<int32_t> expected{1, 2, 3, 6, 4, 7};
    for (int32_t index = 0; index < 6; ++index) EXPECT_EQ(support.getDataChoiceAt(index), expected[index]) << index;
    for (int32_t index : {-1, 6, 100}) EXPECT_EQ(support.getDataChoiceAt(index), 0) << index;
    // Numbers without an entry are never offered.
    for (int32_t choice : {0, 5, 8, -1}) EXPECT_FALSE(support.isDataChoiceApplicable(choice)) << choice;
}

TEST_F(SaveDataChoices, ARestrictedProductOffersPageDataAloneWithoutGaps) {
    support.restricted = true;
    support.fillDataChoices();
    EXPECT_EQ(support.entries, std::vector<std::string>{"0xa7b00kinVORNDoc2DBSavePageDataKey"});
    EXPECT_EQ(support.getDataChoiceAt(0), dtpSaveDocToDBWidgetSupport::kPageData);
    EXPECT_EQ(support.getDataChoiceAt(1), 0);
}

TEST_F(SaveDataChoices, EachChoiceOpensItsOptionGroups) {
    support.fillDataChoices();
    auto& states = dtpSaveDocToDBWidgetSupport::pagePlanStates();
    const std::vector<dtpPagePlanState> named{planState(u"PP-1", 0), planState(u"", 1)};  // named here, unmounted there
    const std::vector<dtpPagePlanState> allMounted{planState(u"PP-1", 0), planState(u"PP-2", 0)};
    const std::vector<dtpPagePlanState> unnamed{planState(u"", 1)};
    struct Case {
        int32_t index;  // the selected position: 0 product template ... 5 price template, -1 none
        std::vector<dtpPagePlanState> plans;
        bool sizes, close, planStates;
    } cases[] = {
        {0, named, true, true, false},       // product template: sizes and close, never plan states
        {1, named, false, false, true},      // page data
        {1, unnamed, false, false, false},   // no plan is named
        {1, {}, false, false, false},        // no states at all
        {2, allMounted, false, true, false}, // document and page data, every plan mounted
        {2, named, false, true, true},
        {3, named, false, true, false},      // publication template
        {4, named, false, true, false},      // page template
        {5, named, false, false, false},     // price template
        {-1, named, false, false, false},    // nothing selected
    };
    for (const Case& c : cases) {
        states = c.plans;
        support.selected = c.index;
        const auto options = support.getOptionStates();
        EXPECT_EQ(options.templateSizes, c.sizes) << c.index;
        EXPECT_EQ(options.closeDocument, c.close) << c.index;
        EXPECT_EQ(options.pagePlanStates, c.planStates) << c.index << " with " << c.plans.size() << " states";
    }
}

TEST(SearchResultLimit, TheCountGetsAPlusOnceTheLimitIsReached) {
    EXPECT_EQ(getSearchResultLimit(), 50);
    EXPECT_EQ(searchResultCountText(0), u"0");
    EXPECT_EQ(searchResultCountText(49), u"49");
    EXPECT_EQ(searchResultCountText(50), u"50+");
    EXPECT_EQ(searchResultCountText(120), u"120+");
}

}  // namespace

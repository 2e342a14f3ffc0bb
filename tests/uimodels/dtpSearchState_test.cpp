// The search state: its values before any search, the order of hits and paths by code units, and
// the search result entries it owns and hands to the results dialog.
#include "dbTestSupport.h"
#include "dtpLogTestSupport.h"
#include "dtpSearchState.h"

#include <gtest/gtest.h>

namespace {

class TextEntry : public dtpSearchResultEntry {
public:
    TextEntry(std::u16string text, int& alive) : text_(std::move(text)), alive_(alive) { ++alive_; }
    ~TextEntry() override { --alive_; }
    std::u16string getText() const override { return text_; }

private:
    std::u16string text_;
    int& alive_;
};

dtpObjectDetail named(const char16_t* name) {
    dtpObjectDetail detail;
    detail.name = name;
    return detail;
}

dtpTypeAheadResult hit(const char16_t* name) {
    dtpTypeAheadResult result;
    result.name = name;
    return result;
}

class SearchState : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
    }
    dtpSearchState state;  // a fresh one: the process's own is shared by every test
};

TEST_F(SearchState, BeforeAnySearchEveryListIsEmptyAndTheSearchIsATemplateSearchOfTheWholeServer) {
    const dtpSearchState& first = *getSearchState();
    EXPECT_EQ(&first, getSearchState());
    EXPECT_TRUE(first.results.empty() && first.paths.empty() && first.selectedPath.empty());
    EXPECT_EQ(first.searchResultCount(), 0);
    EXPECT_TRUE(first.searchUnder.isEmpty());
    EXPECT_TRUE(first.templateSearch);
    EXPECT_EQ(first.selectedSearchResult, -1);
    EXPECT_TRUE(first.selectedResult.getObjectKey().empty());
}

TEST_F(SearchState, HitsAndPathsAreOrderedByCodeUnits) {
    state.results = {hit(u"Zebra"), hit(u"apple"), hit(u"Apple")};
    state.sortResults();
    ASSERT_EQ(state.results.size(), 3u);
    EXPECT_EQ(state.results[0].name, u"Apple");
    EXPECT_EQ(state.results[1].name, u"Zebra");
    EXPECT_EQ(state.results[2].name, u"apple");

    const struct {
        dtpSearchState::Path first, second;  // first comes first, whatever the order given
    } cases[] = {
        {{named(u"A")}, {named(u"A"), named(u"B")}},                // a prefix before the longer path
        {{named(u"A"), named(u"D")}, {named(u"B")}},                // the first differing name decides
        {{named(u"B")}, {named(u"b")}},                              // code unit 0x42 before 0x62
        {{named(u"R"), named(u"Bolts")}, {named(u"R"), named(u"bolts")}},
    };
    for (const auto& c : cases) {
        state.paths = {c.second, c.first};
        state.sortPaths();
        EXPECT_EQ(state.paths.front().size(), c.first.size());
        EXPECT_EQ(state.paths.front().back().name, c.first.back().name);
    }
}

TEST_F(SearchState, EntriesAreOwnedReadByIndexAndFreedOnClearing) {
    int alive = 0;
    state.clearSearchResults();  // empty: still no selection
    EXPECT_EQ(state.selectedSearchResult, -1);
    for (const char16_t* text : {u"first", u"second", u"third"})
        state.searchResults.push_back(std::make_unique<TextEntry>(text, alive));
    EXPECT_EQ(state.searchResultText(2), u"third");
    state.setSelectedSearchResult(2);
    EXPECT_EQ(state.selectedSearchResult, 2);
    // Outside the list: empty text, nothing stored, both logged.
    EXPECT_EQ(state.searchResultText(3), u"");
    EXPECT_EQ(state.searchResultText(-1), u"");
    state.setSelectedSearchResult(3);
    EXPECT_EQ(state.selectedSearchResult, 2);
    state.setSelectedSearchResult(-1);
    EXPECT_EQ(state.selectedSearchResult, -1);
    EXPECT_EQ(dbtest::countOf(ReadFile(mainLog()), "no search result"), 3u);
    state.setSelectedSearchResult(1);
    state.clearSearchResults();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(state.searchResultCount(), 0);
    EXPECT_EQ(state.selectedSearchResult, -1);
}

}  // namespace

// The task panel's stage filter: its stored form read and written (with the escaped "|" and "\"),
// names met while building, and the dialog's working rows.
#include "dtpTaskFilter.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

namespace {

// The rows of the dialog as "name=0|1".
std::vector<std::u16string> itemsOf(dtpTaskFilter& filter) {
    std::vector<std::u16string> items;
    filter.initItems();
    for (int32_t i = 0; i < filter.getItemCount(); ++i)
        items.push_back(filter.getItemName(i) + (filter.isItemChecked(i) ? u"=1" : u"=0"));
    return items;
}

TEST(TaskFilter, TheStoredFormReadsAndWritesTheHiddenNames) {
    struct Case {
        const char16_t* stored;
        std::vector<std::u16string> hidden;
        const char16_t* written;
    };
    const Case cases[] = {
        {u"Review|Approve", {u"Approve", u"Review"}, u"Approve|Review"},
        {u"|Review||", {u"Review"}, u"Review"},
        {u"", {}, u""},
        {u"B|A|B", {u"A", u"B"}, u"A|B"},
        {u"Two words|\u00c9tape", {u"Two words", u"\u00c9tape"}, u"Two words|\u00c9tape"},
        // "|" and "\" inside a name are escaped; a lone "\" stays part of its name.
        {u"A\\|B|C\\\\D", {u"A|B", u"C\\D"}, u"A\\|B|C\\\\D"},
        {u"back\\slash|end\\", {u"back\\slash", u"end\\"}, u"back\\\\slash|end\\\\"},
        {u"\\||\\\\", {u"\\", u"|"}, u"\\\\|\\|"},
    };
    for (const Case& c : cases) {
        FakeSettingsHost host;
        host.settings.TKF = c.stored;
        dtpUIDBFacade::installHost(&host);
        dtpTaskFilter filter;
        dtpUIDBFacade::installHost(nullptr);
        std::vector<std::u16string> expected;
        for (const std::u16string& name : c.hidden) expected.push_back(name + u"=0");
        EXPECT_EQ(itemsOf(filter), expected) << testing::PrintToString(std::u16string(c.stored));
        EXPECT_EQ(filter.toString(), c.written);
        // What is written reads back the same.
        dtpTaskFilter again;
        again.fromString(filter.toString());
        EXPECT_EQ(itemsOf(again), expected);
    }
}

TEST(TaskFilter, NamesMetAreShownAndTheDialogsRowsChangeTheFlagsOnlyWhenApplied) {
    dtpTaskFilter filter;
    filter.fromString(u"Review|Approve");
    // Opened before any task was seen: only the stored names, unchecked.
    EXPECT_EQ(itemsOf(filter), (std::vector<std::u16string>{u"Approve=0", u"Review=0"}));
    EXPECT_FALSE(filter.isShown(u"Review"));
    EXPECT_TRUE(filter.isShown(u"Check"));
    EXPECT_TRUE(filter.isShown(u"Check"));
    EXPECT_EQ(itemsOf(filter), (std::vector<std::u16string>{u"Approve=0", u"Check=1", u"Review=0"}));

    // Rows change nothing until applied; cleared rows are gone and the flags stay.
    filter.setItemChecked(1, false);
    filter.setItemChecked(2, true);
    EXPECT_TRUE(filter.isShown(u"Check"));
    filter.clearItems();
    EXPECT_EQ(filter.getItemCount(), 0);
    EXPECT_EQ(filter.toString(), u"Approve|Review");

    filter.initItems();
    filter.setItemChecked(1, false);
    filter.setItemChecked(2, true);
    filter.applyItems();
    EXPECT_FALSE(filter.isShown(u"Check"));
    EXPECT_TRUE(filter.isShown(u"Review"));
    EXPECT_EQ(filter.toString(), u"Approve|Check");

    // Indexes outside the rows.
    for (int32_t index : {-1, 3, 100}) {
        filter.setItemChecked(index, true);
        EXPECT_EQ(filter.getItemName(index), u"") << index;
        EXPECT_FALSE(filter.isItemChecked(index)) << index;
    }
    EXPECT_EQ(itemsOf(filter), (std::vector<std::u16string>{u"Approve=0", u"Check=0", u"Review=1"}));
}

}  // namespace

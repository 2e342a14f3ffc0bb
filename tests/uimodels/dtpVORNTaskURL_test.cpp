// The object link record: read from its text and written back, one case per line.
#include "dtpVORNTaskPanelUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(VORNTaskURL, ParsedAndWrittenBack) {
    using Parameters = std::map<std::u16string, std::u16string>;
    struct Case {
        const char16_t* text;
        const char16_t* kind;
        Parameters parameters;
        const char16_t* written;
    };
    const Case cases[] = {
        {u"vorn://", u"", {}, u"vorn://"},
        {u"vorn://PlannedPage", u"", {}, u"vorn://"},              // no "?"
        {u"VORN://PlannedPage?id=1", u"", {}, u"vorn://"},         // the prefix is compared by case
        {u"vorn:/PlannedPage?id=1", u"", {}, u"vorn://"},
        {u"vorn://?id=1", u"", {}, u"vorn://"},                    // no kind: names nothing
        {u"vorn://PlannedPage?", u"PlannedPage", {{u"", u""}}, u"vorn://PlannedPage?"},
        {u"vorn://X?a=1&a=2", u"X", {{u"a", u"2"}}, u"vorn://X?a=2"},
        {u"vorn://X?b=2&a=1", u"X", {{u"a", u"1"}, {u"b", u"2"}}, u"vorn://X?a=1&b=2"},
        {u"vorn://X?name=two+words", u"X", {{u"name", u"two words"}}, u"vorn://X?name=two words"},
        {u"vorn://X?flag", u"X", {{u"flag", u""}}, u"vorn://X?flag"},
        {u"vorn://X?q=a=b&id=%41", u"X", {{u"id", u"%41"}, {u"q", u"a=b"}}, u"vorn://X?id=%41&q=a=b"},
        {u"vorn://product?contextid=ctx-de&id=P-100&editor=DTPStructureView", u"product",
         {{u"contextid", u"ctx-de"}, {u"editor", u"DTPStructureView"}, {u"id", u"P-100"}},
         u"vorn://product?contextid=ctx-de&editor=DTPStructureView&id=P-100"},
    };
    for (const Case& c : cases) {
        const dtpVORNTaskURL link = dtpVORNTaskPanelUtils::parseURL(c.text);
        EXPECT_EQ(link.kind, c.kind) << testing::PrintToString(std::u16string(c.text));
        EXPECT_EQ(link.parameters, c.parameters);
        EXPECT_EQ(link.toString(), c.written);
        // Confirmed unchanged, the link is read from its own text: the same record.
        EXPECT_EQ(dtpVORNTaskPanelUtils::parseURL(link.toString()), link);
    }
}

}  // namespace

// Tests of the XML element's attribute store: its order and the map operations callers use.
#include "dtpXMLAttributeMap.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

Entries entries(const dtpXMLAttributeMap& attributes) { return Entries(attributes.begin(), attributes.end()); }

TEST(dtpXMLAttributeMap, KeepsTheOrderOfAStringMap) {
    // Inserted in every position (front, middle, end, before a longer name with the same start).
    const std::vector<std::u16string> names = {u"b", u"\u00e4", u"B", u"a", u"A", u"ab", u"", u"\uffff"};
    dtpXMLAttributeMap attributes;
    std::map<std::u16string, std::u16string> expected;
    for (const std::u16string& name : names) {
        attributes[name] = name + u"!";
        expected[name] = name + u"!";
    }
    EXPECT_EQ(entries(attributes), Entries(expected.begin(), expected.end()));
}

TEST(dtpXMLAttributeMap, AddingAndReplacing) {
    dtpXMLAttributeMap attributes{{u"O", u"P-1"}, {u"A", u"name"}, {u"O", u"P-2"}};  // a list keeps its first
    EXPECT_EQ(entries(attributes), (Entries{{u"A", u"name"}, {u"O", u"P-1"}}));

    EXPECT_FALSE(attributes.emplace(u"O", u"P-3").second);  // kept
    EXPECT_FALSE(attributes.insert_or_assign(u"A", u"weight").second);  // replaced
    EXPECT_TRUE(attributes.insert_or_assign(std::u16string(u"OT"), u"Product").second);
    // A hint at the end with a name out of order still lands in order, and keeps what is there.
    attributes.emplace_hint(attributes.end(), u"C", u"ctx");
    attributes.emplace_hint(attributes.end(), u"OT", u"Item");
    EXPECT_EQ(entries(attributes), (Entries{{u"A", u"weight"}, {u"C", u"ctx"}, {u"O", u"P-1"}, {u"OT", u"Product"}}));

    EXPECT_EQ(attributes.erase(u"C"), 1u);
    EXPECT_EQ(attributes.erase(u"C"), 0u);
    EXPECT_EQ(attributes.find(u"C"), attributes.end());
    EXPECT_EQ(attributes.count(u"OT"), 1u);
    EXPECT_EQ(attributes.rbegin()->first, u"OT");
    attributes.erase(attributes.find(u"A"));
    EXPECT_EQ(entries(attributes), (Entries{{u"O", u"P-1"}, {u"OT", u"Product"}}));
    EXPECT_EQ(attributes, (dtpXMLAttributeMap{{u"OT", u"Product"}, {u"O", u"P-1"}}));
    EXPECT_NE(attributes, (dtpXMLAttributeMap{{u"O", u"P-1"}}));
}

}  // namespace

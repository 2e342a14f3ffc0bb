// Tests of the server identifier types: ordering, comparison and value semantics.
#include "dtpContextID.h"
#include "dtpDB_ID.h"
#include "dtpTaskInfo.h"
#include "dtpTransformation.h"
#include "dtpUserTypeDetail.h"
#include "dtpWorkspaceID.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tests the text identifiers that the server types derive from: their order, emptiness, copying
// and moving, use as map keys, and passage through XML attributes. A table of text pairs fixes the
// order first, and the map test then relies on it for the sequence of its keys. The derived types
// are mixed on purpose, since their comparison looks at the text alone.
struct OrderCase {
    const char* name;
    std::u16string a;
    std::u16string b;
    int expected;
};

TEST(dtpDB_ID, OrdersByUtf16CodeUnits) {
    const std::vector<OrderCase> cases = {
        {"both empty", u"", u"", 0},
        {"empty first", u"", u"A", -1},
        {"non-empty after empty", u"A", u"", 1},
        {"common prefix, shorter first", u"A", u"AB", -1},
        {"common prefix, longer after", u"AB", u"A", 1},
        {"upper case before lower case", u"a", u"B", 1},
        {"equal texts", u"ctx-7", u"ctx-7", 0},
        {"result is clamped, not a difference", u"a", u"z", -1},
        // Above U+D7FF: surrogates (U+D800..U+DFFF) order before U+E000..U+FFFF, so a
        // character beyond the basic plane sorts before U+FF01 although its code point is larger.
        {"surrogate before private use", u"\U0001F600", u"\uE000", -1},
        {"fullwidth after surrogate", u"\uFF01", u"\U0001F600", 1},
        {"unsigned units: U+8000 after U+7FFF", u"\u8000", u"\u7FFF", 1},
        {"U+FFFF is the largest unit", u"\uFFFF", u"\uFFFE", 1},
        {"prefix decides before length", u"AB\uD7FF", u"AC", -1},
    };
    // Each pair is compared both ways, so one row checks the result and its negation. The results
    // are exactly -1, 0 or 1: "a" against "z" gives -1, not the distance between the letters.
    // U+1F600 begins with the unit D83D, which is below E000 and so sorts first.
    for (const auto& c : cases) {
        EXPECT_EQ(dtpDB_ID(c.a).compare(dtpDB_ID(c.b)), c.expected) << c.name;
        EXPECT_EQ(dtpDB_ID(c.b).compare(dtpDB_ID(c.a)), -c.expected) << c.name << " (reversed)";
    }
}

TEST(dtpDB_ID, DerivedIdentifiersCompareByTextOnly) {
    EXPECT_EQ(dtpContextID(u"A").compare(dtpWorkspaceID(u"A")), 0);
    // Equality also holds across classes, in line with compare returning 0.
    EXPECT_TRUE(dtpContextID(u"A") == dtpWorkspaceID(u"A"));
    EXPECT_EQ(dtpTransformation::ID(u"t").compare(dtpTaskInfo::ID(u"u")), -1);
    EXPECT_EQ(dtpUserTypeDetail::ID(u"x").compare(dtpDB_ID(u"x")), 0);
}

TEST(dtpDB_ID, ClearAndEmptiness) {
    dtpWorkspaceID workspace(u"ws");
    EXPECT_FALSE(workspace.isEmpty());
    workspace.clear();
    EXPECT_TRUE(workspace.isEmpty());
    // The text is a public member; assigning it directly is enough to make the identifier
    // non-empty again.
    workspace.id = u"again";
    EXPECT_EQ(workspace.id, u"again");
    EXPECT_TRUE(dtpContextID().isEmpty());
}

TEST(dtpDB_ID, ValueSemanticsAndMapKeys) {
    dtpContextID original(u"context one");
    dtpContextID copy(original);
    // Appending to the copy must not reach the original.
    copy.id += u"!";
    EXPECT_EQ(original.id, u"context one");

    dtpContextID moved(std::move(original));
    EXPECT_EQ(moved.id, u"context one");
    EXPECT_TRUE(original.isEmpty());  // NOLINT(bugprone-use-after-move): moving empties the source
    // The target starts with a text of its own, so the assignment has to replace and not just
    // fill.
    dtpContextID target(u"x");
    target = std::move(moved);
    EXPECT_EQ(target.id, u"context one");
    EXPECT_TRUE(moved.isEmpty());  // NOLINT(bugprone-use-after-move)

    std::map<dtpWorkspaceID, int> byWorkspace;
    byWorkspace[dtpWorkspaceID(u"b")] = 2;
    byWorkspace[dtpWorkspaceID(u"a")] = 1;
    byWorkspace[dtpWorkspaceID(u"ab")] = 3;
    // The second "a" finds the existing entry and overwrites 1 with 4, so four assignments leave
    // three keys.
    byWorkspace[dtpWorkspaceID(u"a")] = 4;
    std::vector<std::u16string> keys;
    for (const auto& [key, value] : byWorkspace) keys.push_back(key.id);
    // "ab" comes between "a" and "b": it is longer than its prefix "a", and its first unit is
    // below "b".
    EXPECT_EQ(keys, (std::vector<std::u16string>{u"a", u"ab", u"b"}));
    EXPECT_EQ(byWorkspace[dtpWorkspaceID(u"a")], 4);
}

TEST(dtpDB_ID, ElementAccessors) {
    dtpXMLElement element;
    element.setName(u"rec", true);
    // The ampersand checks that the element holds the text unescaped; it is escaped only in the
    // printed tag at the end.
    element.setIDAttribute(u"C", dtpContextID(u"ctx & co"));
    element.setIDAttribute(u"W", dtpWorkspaceID(u"main"));
    EXPECT_EQ(element.getContextIDAttribute(u"C").id, u"ctx & co");
    EXPECT_EQ(element.getWorkspaceIDAttribute(u"W").id, u"main");
    EXPECT_TRUE(element.getContextIDAttribute(u"missing").isEmpty());

    // The identifier starts with a text so that a missing attribute must actively clear it and not
    // leave the stale value.
    dtpTaskInfo::ID task(u"stale");
    element.getIDAttribute(u"missing", task);
    EXPECT_TRUE(task.isEmpty());
    // The value was stored from a workspace identifier and is read into a task identifier, since
    // the attribute carries only text.
    element.getIDAttribute(u"W", task);
    EXPECT_EQ(task.id, u"main");

    // An empty identifier removes the attribute.
    element.setIDAttribute(u"W", dtpWorkspaceID());
    EXPECT_FALSE(element.hasAttribute(u"W"));
    EXPECT_EQ(element.toString(dtpXMLElement::kSingleTag), u"<rec C=\"ctx &amp; co\" />");
}

}  // namespace

// The order in which a galley cell hands out the page template's key-letter frames.

#include "FlatPlanGalleyHandler.h"
#include "dtpPageTemplateStructure.h"
#include "dtpServerCodes.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Builds small page-template trees by value and checks which nodes FlatPlanGalleyHandler picks as
// key-letter places and in what order. collectKeyLetterFrames goes through a spread and returns
// pointers to nodes, which ids turns into names for comparison; getKeyLetterValue gives the sort
// key of a single node. Both are static, so no document, server or handler object is set up.
constexpr int32_t kKeyLetter = 3, kGalleyText = 2;

// For a frame of type kKeyLetter, order is the key the tests expect back: order 4 gives key 4.
dtpPageTemplateStructure node(int32_t kind, int32_t type, int32_t order, const char16_t* id,
                              std::list<dtpPageTemplateStructure> children = {}) {
    dtpPageTemplateStructure n;
    n.kind = kind;
    n.type = type;
    n.order = order;
    n.id = id;
    n.children = std::move(children);
    return n;
}
dtpPageTemplateStructure frame(int32_t type, int32_t order, const char16_t* id) {
    return node(dtpPageTemplateStructure::kContainer, type, order, id);
}
// Type and order stay 0, so a key found for a group has to come from a frame inside it.
dtpPageTemplateStructure group(const char16_t* id, std::list<dtpPageTemplateStructure> children) {
    return node(dtpPageTemplateStructure::kGroup, 0, 0, id, std::move(children));
}

std::vector<std::u16string> ids(const FlatPlanGalleyHandler::Nodes& nodes) {
    std::vector<std::u16string> out;
    for (const dtpPageTemplateStructure* n : nodes) out.push_back(n->id);
    return out;
}

TEST(KeyLetterOrder, FramesAndInnermostGroupsSortByTheirKeyLetter) {
    dtpPageTemplateStructure spread;
    spread.children = {
        frame(kKeyLetter, 3, u"three"),
        frame(kGalleyText, 0, u"galley"),
        frame(kKeyLetter, 1, u"one"),
        // A group holding a group that holds the key letter 4: the inner group is handed out.
        group(u"outer", {frame(kGalleyText, 0, u"text"), group(u"inner", {frame(kKeyLetter, 4, u"four")})}),
        group(u"plain", {frame(kGalleyText, 0, u"other")}),
        frame(kKeyLetter, 2, u"two"),
        frame(kKeyLetter, 2, u"two again"),  // equal keys keep the structure's order
    };
    // The keys met in tree order are 3, 1, 4, 2, 2; galley and plain have none and are left out,
    // not sorted to the end.
    EXPECT_EQ(ids(FlatPlanGalleyHandler::collectKeyLetterFrames(spread)),
              (std::vector<std::u16string>{u"one", u"two", u"two again", u"three", u"inner"}));
}

TEST(KeyLetterOrder, KeyOfAFrameAGroupAndAnythingElse) {
    const dtpPageTemplateStructure nested = group(u"g", {group(u"h", {frame(kKeyLetter, 7, u"k")})});
    EXPECT_EQ(FlatPlanGalleyHandler::getKeyLetterValue(frame(kKeyLetter, 5, u"k")), 5);
    EXPECT_EQ(FlatPlanGalleyHandler::getKeyLetterValue(nested), 7);
    EXPECT_EQ(FlatPlanGalleyHandler::getKeyLetterValue(group(u"g", {frame(kGalleyText, 1, u"t")})), INT_MAX);
    // The frame has order 1, yet its type is not kKeyLetter, so the order is no key.
    EXPECT_EQ(FlatPlanGalleyHandler::getKeyLetterValue(frame(kGalleyText, 1, u"t")), INT_MAX);
}

TEST(KeyLetterOrder, GroupsNestedBeyondTheLimitGiveNoKeyLetter) {
    dtpPageTemplateStructure deep = frame(kKeyLetter, 1, u"k");
    // Both bounds count, so the frame ends up inside kMaxDepth + 2 groups.
    for (int32_t level = 0; level <= dtpGroupNesting::kMaxDepth + 1; ++level) deep = group(u"g", {deep});
    dtpPageTemplateStructure spread;
    spread.children = {deep};
    EXPECT_TRUE(FlatPlanGalleyHandler::collectKeyLetterFrames(spread).empty());
    EXPECT_EQ(FlatPlanGalleyHandler::getKeyLetterValue(deep), INT_MAX);
}

}  // namespace

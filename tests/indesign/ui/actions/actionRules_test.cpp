// The state rules of the menu actions on plain inputs: the simple rules action by action, the
// placement options that exclude each other, marking a place, converting to links with the mode it
// keeps, the status texts, the document user types and the search text.
#include "inVORNUIActionRules.h"

#include "inVORNUIActionsID.h"

#include <gtest/gtest.h>

namespace {

using Rules = inVORNUIActionRules;
using Node = dtpTreeModel::Node;
// Short aliases keep the expected state readable as one column in the case tables below.
constexpr int16_t kOff = Rules::kDisabled, kOn = Rules::kEnabled, kChecked = Rules::kChecked;

// The id is the only part that varies. The default P-100 is also the id the callback in the
// marking test recognises, so the two must stay the same. An empty id gives a node that is
// selected but names no object, which is not the same as an empty selection.
Node objectNode(const std::u16string& id = u"P-100") { return Node::object({id, u"Product"}, u"Bolt", u"Product", 0); }
// These nodes share one owner, P-100, and one attribute id, so cases built with them differ by
// kind alone.
Node valueNode(Node::Kind kind) { return Node::value(kind, {u"P-100", u"Product"}, dtpAttribID(u"name"), u""); }

// Holds the return value and the outcome of one decision side by side, so a test can check both
// from a single call. The text is the string key, not the text shown to the user.
struct Decided {
    bool hasRule;
    int16_t state;
    std::string text;
};

// The mode goes in and comes out through toTags: the rule may change it, and the caller reads the
// result from its own variable. The outcome is new for each call, so no state or text carries over
// from an earlier decision.
Decided decide(ActionID action, const Rules::Inputs& in, bool& toTags) {
    Rules::Outcome out;
    const bool hasRule = Rules::decide(action, in, toTags, out);
    return {hasRule, out.state, out.textKey};
}

// For checks that do not look at the conversion mode: it starts as true and is dropped after the
// call.
Decided decide(ActionID action, const Rules::Inputs& in) {
    bool toTags = true;
    return decide(action, in, toTags);
}

TEST(ActionRules, EachActionFollowsItsOwnInputs) {
    struct Case {
        const char* what;
        ActionID action;
        // A plain function pointer, so only lambdas without captures fit here. Each one receives
        // default inputs and sets just what its case needs; an empty body means the defaults
        // themselves are under test.
        void (*set)(Rules::Inputs&);
        int16_t state;
    };
    // Several cases come in pairs where one input tips the result. Placed content alone enables
    // opening in the client, while the update cases show that canEditSelection matters as well.
    // With GP and FS both on, FS answers kOff and not kChecked: the exclusion outranks the check
    // mark.
    const Case cases[] = {
        {"SC off", kinVORNUIToggleSCActionID, [](Rules::Inputs&) {}, kOn},
        {"SC on", kinVORNUIToggleSCActionID, [](Rules::Inputs& in) { in.SC = true; }, kChecked},
        {"GP on", kinVORNUIToggleGPActionID, [](Rules::Inputs& in) { in.GP = true; }, kChecked},
        {"GP while FS is on", kinVORNUIToggleGPActionID, [](Rules::Inputs& in) { in.FS = true; }, kOff},
        {"FS while GP is on", kinVORNUIToggleFSActionID, [](Rules::Inputs& in) { in.GP = in.FS = true; }, kOff},
        {"FS with GP off again", kinVORNUIToggleFSActionID, [](Rules::Inputs&) {}, kOn},
        {"FS on, GP off", kinVORNUIToggleFSActionID, [](Rules::Inputs& in) { in.FS = true; }, kChecked},
        {"open in client, placed content", kinVORNUIOpenSelectionInClientActionID,
         [](Rules::Inputs& in) { in.canChangePlacedContent = true; }, kOn},
        {"open in client, none", kinVORNUIOpenSelectionInClientActionID, [](Rules::Inputs&) {}, kOff},
        {"update, content not editable", kinVORNUIUpdateSelectionActionID,
         [](Rules::Inputs& in) { in.canChangePlacedContent = true; }, kOff},
        {"forced update, content editable", kinVORNUIForceUpdateSelectionActionID,
         [](Rules::Inputs& in) { in.canChangePlacedContent = in.canEditSelection = true; }, kOn},
        {"tree object in client", kinVORNUIOpenTreeObjectInClientActionID,
         [](Rules::Inputs& in) { in.selectedNodes = {objectNode()}; }, kOn},
        {"unplace, node without object id", kinVORNUIUnplaceActionID,
         [](Rules::Inputs& in) { in.selectedNodes = {objectNode(u"")}; }, kOff},
        {"replace, nothing selected", kinVORNUIReplaceActionID, [](Rules::Inputs&) {}, kOff},
        {"table update, server table", kinVORNUIUpdateCellsActionID, [](Rules::Inputs& in) { in.isServerTable = true; }, kOn},
        {"table content, other table", kinVORNUIForceUpdateTableActionID, [](Rules::Inputs&) {}, kOff},
        {"filter, no document", kinVORNUIDocumentFilterActionID, [](Rules::Inputs& in) { in.documentFilter = true; }, kOff},
        {"filter off", kinVORNUIDocumentFilterActionID, [](Rules::Inputs& in) { in.hasDocument = true; }, kOn},
        {"filter on", kinVORNUIDocumentFilterActionID,
         [](Rules::Inputs& in) { in.hasDocument = in.documentFilter = true; }, kChecked},
        {"refresh, filter off", kinVORNUIRefreshFilterActionID, [](Rules::Inputs& in) { in.hasDocument = true; }, kOff},
        {"refresh, filter on", kinVORNUIRefreshFilterActionID,
         [](Rules::Inputs& in) { in.hasDocument = in.documentFilter = true; }, kOn},
        {"reload, disconnected", kinVORNUIReloadActionID, [](Rules::Inputs&) {}, kOff},
        {"reload, connected", kinVORNUIReloadActionID, [](Rules::Inputs& in) { in.connected = true; }, kOn},
        {"template list", kinVORNUITemplateListActionID, [](Rules::Inputs&) {}, kOn},
        {"place below, one node", kinVORNUIAutoPlaceBelowActionID,
         [](Rules::Inputs& in) { in.selectedNodes = {objectNode()}; }, kOn},
        {"place below, two nodes", kinVORNUIAutoPlaceBelowActionID,
         [](Rules::Inputs& in) { in.selectedNodes = {objectNode(), objectNode(u"P-200")}; }, kOff},
        {"template as document, no document", kinVORNUISaveTemplateActionID, [](Rules::Inputs&) {}, kOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built inside the loop so that a flag set by one case cannot leak into the next.
        Rules::Inputs in;
        c.set(in);
        const Decided decided = decide(c.action, in);
        // Checked along with the state because an action without a rule would leave the state at
        // whatever a new outcome holds, which could match the expected value by chance.
        EXPECT_TRUE(decided.hasRule);
        EXPECT_EQ(decided.state, c.state);
    }
    // Actions without a rule keep the host's state.
    EXPECT_FALSE(decide(kinVORNUISaveToServerActionID, Rules::Inputs()).hasRule);
    EXPECT_FALSE(decide(kinVORNUIRelinkAssetsActionID, Rules::Inputs()).hasRule);
}

TEST(ActionRules, MarkingAPlaceNeedsOneNamedNodeAnEditableTargetAndIsCheckedWhereMarked) {
    // Records the object the rule last asked about. It is declared before the inputs because their
    // callbacks refer to it, so it has to outlive them.
    dtpVORNObjectRef asked;
    // Returns inputs that meet every condition, so each variant below can break exactly one. The
    // callback refers to the outer variable and not to the local inputs, so it stays valid after
    // they are returned.
    auto base = [&asked] {
        Rules::Inputs in;
        in.selectedNodes = {objectNode()};
        in.canEditSelection = in.hasTemplateTarget = true;
        in.isMarkedPlaceOf = [&asked](const dtpVORNObjectRef& object) {
            asked = object;
            // Compares the id only; the type the rule passes on is covered by the check on the
            // recorded reference.
            return object.objectID == u"P-100";
        };
        return in;
    };
    EXPECT_EQ(decide(kinVORNUIMarkAsPlaceActionID, base()).state, kChecked);
    // Must follow the first decision directly, since a later one may record another object.
    EXPECT_EQ(asked, dtpVORNObjectRef(u"P-100", u"Product"));
    Rules::Inputs other = base();
    // P-200 meets the same conditions but is not the marked object, so the action is enabled
    // without a check mark.
    other.selectedNodes = {objectNode(u"P-200")};
    EXPECT_EQ(decide(kinVORNUIMarkAsPlaceActionID, other).state, kOn);
    // In the first three variants the first node is still P-100, which the callback reports as
    // marked, so the failed condition has to win over the check mark.
    Rules::Inputs two = base(), locked = base(), noTarget = base(), unnamed = base();
    two.selectedNodes.push_back(objectNode(u"P-200"));
    locked.canEditSelection = false;
    noTarget.hasTemplateTarget = false;
    unnamed.selectedNodes = {objectNode(u"")};
    for (const Rules::Inputs* in : {&two, &locked, &noTarget, &unnamed})
        EXPECT_EQ(decide(kinVORNUIMarkAsPlaceActionID, *in).state, kOff);
}

// The mode changes only where the action is enabled; the text follows the mode in every case.
TEST(ActionRules, ConvertingToLinksSetsItsModeFromTheNodeAndKeepsItWhenDisabled) {
    const std::string kTags = "0xa7b00kinVORNUIConvertToVORNTagsKey";
    const std::string kProduct = "0xa7b00kinVORNUIConvertToVORNProductTemplateKey";
    struct Case {
        const char* what;
        bool document;
        std::vector<Node> nodes;
        bool text, graphic;  // the selection takes text-frame or graphic-frame data
        // In the enabled cases this is the opposite of modeAfter, so a rule that left the mode
        // alone would fail. The disabled cases expect it back unchanged.
        bool modeBefore;
        int16_t state;
        bool modeAfter;
    };
    // An object node needs no matching frame and turns the mode to false. Value nodes turn it to
    // true, but only if the selection suits them: an asset takes a graphic frame, attribute and
    // table nodes a text selection. Without a document, the object node leaves the mode at true
    // although it would otherwise set it to false.
    const Case cases[] = {
        {"object node", true, {objectNode()}, false, false, true, kOn, false},
        {"attribute node, text selection", true, {valueNode(Node::kAttribute)}, true, false, false, kOn, true},
        {"table node, text selection", true, {valueNode(Node::kTable)}, true, false, false, kOn, true},
        {"asset node, picture frame", true, {valueNode(Node::kAsset)}, false, true, false, kOn, true},
        {"asset node, text frame", true, {valueNode(Node::kAsset)}, true, false, false, kOff, false},
        // A text frame and a picture frame selected together answer neither test.
        {"attribute node, mixed layout selection", true, {valueNode(Node::kAttribute)}, false, false, false, kOff, false},
        {"two nodes", true, {objectNode(), objectNode(u"P-200")}, true, true, false, kOff, false},
        {"two nodes, tags mode", true, {objectNode(), objectNode(u"P-200")}, true, true, true, kOff, true},
        {"no document", false, {objectNode()}, false, false, true, kOff, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rules::Inputs in;
        in.hasDocument = c.document;
        in.selectedNodes = c.nodes;
        in.canApplyTextFrameData = c.text;
        in.canApplyGraphicFrameData = c.graphic;
        bool toTags = c.modeBefore;
        const Decided decided = decide(kinVORNUIConvertToLinksActionID, in, toTags);
        EXPECT_EQ(decided.state, c.state);
        EXPECT_EQ(toTags, c.modeAfter);
        // The expected text comes from the resulting mode and not from the state, so a disabled
        // action is checked for its text too.
        EXPECT_EQ(decided.text, c.modeAfter ? kTags : kProduct);
    }
}

TEST(ActionRules, TheStatusActionsSayWhatTheyWillDo) {
    struct Case {
        bool editable;
        // 0 disables both actions. 1 and 3 give one pair of texts, 2 and 4 the other.
        int32_t status;
        int16_t state;
        const char* displayText;
        const char* toggleText;
    };
    // The two texts are opposites: display names the present status, toggle the one a click would
    // set. For status 1, display uses the False key and toggle the True key. When disabled, both
    // texts stay empty.
    const Case cases[] = {
        {false, 1, kOff, "", ""},
        {true, 0, kOff, "", ""},
        {true, 1, kOn, "0xa7b00kinVORNUIDisplayStatusFalseKey", "0xa7b00kinVORNUISetStatusTrueKey"},
        {true, 3, kOn, "0xa7b00kinVORNUIDisplayStatusFalseKey", "0xa7b00kinVORNUISetStatusTrueKey"},
        {true, 2, kOn, "0xa7b00kinVORNUIDisplayStatusTrueKey", "0xa7b00kinVORNUISetStatusFalseKey"},
        {true, 4, kOn, "0xa7b00kinVORNUIDisplayStatusTrueKey", "0xa7b00kinVORNUISetStatusFalseKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        Rules::Inputs in;
        in.canEditSelection = c.editable;
        in.status = c.status;
        const Decided display = decide(kinVORNUIDisplayStatusActionID, in);
        const Decided toggle = decide(kinVORNUIToggleStatusActionID, in);
        EXPECT_EQ(display.state, c.state);
        EXPECT_EQ(toggle.state, c.state);
        EXPECT_EQ(display.text, c.displayText);
        EXPECT_EQ(toggle.text, c.toggleText);
    }
}

TEST(ActionRules, OnlyTheExactDocumentUserTypesOpenAsDocuments) {
    struct Case {
        const char16_t* userType;
        int16_t state;
    };
    // The near misses differ by one lower-case letter or one trailing space, so a comparison that
    // ignores case or trims its input would fail here.
    const Case cases[] = {
        {u"InDesign Document", kOn},
        {u"zorva.ProductTemplate.InDesign", kOn},
        {u"zorva.PriceTemplate.InDesign", kOn},
        {u"zorva.PageTemplate.InDesign", kOn},
        {u"zorva.Master Document.InDesign", kOn},
        {u"InDesign document", kOff},
        {u"InDesign Document ", kOff},
        {u"Product", kOff},
        {u"", kOff},
    };
    for (const Case& c : cases) {
        // Only the user type is set, so the result depends on neither a document, a connection nor
        // selected nodes.
        Rules::Inputs in;
        in.selectedUserType = c.userType;
        EXPECT_EQ(decide(kinVORNUIOpenDocumentActionID, in).state, c.state);
    }
}

// Searching below a node only from the object tree's menu with one node selected.
TEST(ActionRules, TheSearchTextSaysWhereItSearches) {
    struct Case {
        const char* what;
        bool fromTree;
        // The number of selected nodes, not the nodes themselves.
        size_t nodes;
        const char* text;
    };
    const Case cases[] = {
        {"tree menu, one node", true, 1, "0xa7b00kinVORNSearchBelowKey"},
        {"tree menu, two nodes", true, 2, "0xa7b00kinVORNSearchKey"},
        {"tree menu, none", true, 0, "0xa7b00kinVORNSearchKey"},
        {"another panel's menu, one node", false, 1, "0xa7b00kinVORNSearchKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rules::Inputs in;
        in.fromObjectTree = c.fromTree;
        // Fills the selection with that many copies of one node; 0 leaves it empty.
        in.selectedNodes.assign(c.nodes, objectNode());
        const Decided decided = decide(kinVORNUISearchActionID, in);
        // Searching stays enabled in all four cases, even with nothing selected; only the text
        // changes.
        EXPECT_EQ(decided.state, kOn);
        EXPECT_EQ(decided.text, c.text);
    }
}

}  // namespace

// Converting typed content into references: the request checks and their failure texts, the
// single-item mode on text and other items, the whole-document mode's detail request, value order
// and counts, and the markup stripping of server values.

#include "docmodelFakes.h"
#include "dtpLogTestSupport.h"
#include "storyFakes.h"

#include "dtpConvertToVORNLinksHandler.h"
#include "dtpDBInterface.h"
#include "dtpObjectDetailSelector.h"
#include "dtpXMLActionHandler.h"

#include <gtest/gtest.h>

using namespace docmodel_test;

namespace {

// A frame's story handed out as a copy that writes its text back when the item goes, as the host
// keeps the story when the item wrapper is released.
class KeptStory : public story_test::FakeStory {
public:
    // The base class works on its own text while fKept refers to the caller's string, so that
    // string must outlive this object.
    explicit KeptStory(std::u16string& kept) : FakeStory(kept), fKept(kept) {}
    // The write-back happens only here. A test therefore sees the converted text in
    // factory.stories once the handler has let go of the item, and not while it is still working
    // on it.
    ~KeptStory() override { fKept = text; }

private:
    std::u16string& fKept;
};

// Items with a story are text items; the others are plain items without a text helper.
class ConvertFactory : public FakeFactory {
public:
    explicit ConvertFactory(HostModel& model) : FakeFactory(model), fModel(model) {}
    // A text item needs both a registered story and a box that still exists in the model. In the
    // other cases the base factory decides, which covers plain boxes and unknown IDs.
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t index) override {
        const auto story = stories.find(id.getUID());
        if (story == stories.end() || !fModel.find(id.getUID())) return FakeFactory::getPageItem(id, index);
        // The reference handed to KeptStory points into the map. Nodes of a std::map do not move,
        // so it stays valid when further stories are added, but erasing the entry while the item
        // lives would break the write-back.
        auto text = std::make_unique<KeptStory>(story->second);
        // A frame may show only part of its story. Without an entry in ranges the start and end
        // that FakeStory sets itself are kept.
        if (const auto range = ranges.find(id.getUID()); range != ranges.end())
            text->frameStart = range->second.first, text->frameEnd = range->second.second;
        return std::make_unique<dtpPageItemText>(std::make_unique<FakeHelper>(fModel, id.getUID()), std::move(text),
                                                 nullptr);
    }
    // The ID arrives as decimal text and std::stoul throws on anything that is not a number, so
    // requests in these tests must carry numeric item IDs.
    std::unique_ptr<dtpPageItem> getPageItemByID(dtpDocument&, const std::u16string& uid) override {
        return getPageItem(dtpPageItemIDData(fModel.database(), static_cast<uint32_t>(std::stoul(dtpVORNStringUtils::toUTF8(uid)))), -1);
    }
    // Keyed by the UID of the box; an entry here is what turns a box into a text item.
    std::map<uint32_t, std::u16string> stories;
    // Start and end of the frame's part of its story, end exclusive.
    std::map<uint32_t, std::pair<int32_t, int32_t>> ranges;

private:
    HostModel& fModel;
};

dtpAttributeValue value(const std::u16string& attribute, std::vector<std::u16string> values) {
    dtpAttributeValue result;
    result.attribID = dtpAttribID(attribute);
    result.values = std::move(values);
    return result;
}

class ConvertToLinks : public dtpLogTest {
protected:
    // Prepares the successful path: V-1 resolves to a context and a workspace, and the detail
    // fetch answers OK with an object name. Tests that want a failure or more attributes change
    // retrieval afterwards.
    ConvertToLinks() {
        dtpVersionDetail version;
        version.versionID = u"V-1";
        version.context = dtpContextID(u"CTX");
        version.workspace = dtpWorkspaceID(u"WS");
        versions.details[u"V-1"] = version;
        retrieval.single.status = dtpDBInterface::getOKStatus();
        retrieval.single.name = u"Hex bolt M8x40";
    }

    // A request for P-100's attribute (or the whole object without attribute) in version V-1,
    // with the given attributes of its own.
    static std::u16string request(const std::map<std::u16string, std::u16string>& attributes,
                                  const std::u16string& attribute = u"name", bool withVersion = true,
                                  const std::u16string& objectID = u"P-100") {
        // The place is built by the same class the product uses for its attributes, so the request
        // follows that format without spelling it out here. An empty attribute gives an object
        // place, which asks for the whole object.
        dtpPlaceData place;
        if (attribute.empty())
            place.addObjectPlace(product(objectID));
        else
            place.addAttribPlace(product(objectID), dtpAttribID(attribute), 1);
        if (withVersion) place.addVersionID(u"V-1");
        dtpXMLElement element;
        place.toXML(element);
        // The element is renamed after the place has been written into it, so it keeps the place's
        // attributes but carries the action's name, without which the handler refuses it.
        element.setName(dtpConvertToVORNLinksHandler::getActionName(), false);
        for (const auto& [name, text] : attributes) element.setAttribute(name, text);
        return element.toString(dtpXMLElement::kTree);
    }
    std::u16string run(const std::u16string& text) { return dtpConvertToVORNLinksHandler::perform(document, text); }
    // The boxes all share one rectangle, since position plays no part in these tests; only the
    // page can be chosen. The UID is the key for both the model and the stories.
    uint32_t textFrame(const std::u16string& text, int32_t page = 0) {
        const uint32_t uid = model.addBox(0, 0, 0, 100, 100).uid;
        model.find(uid)->page = page;
        factory.stories[uid] = text;
        return uid;
    }

    // Members are constructed in this order and destroyed in reverse. The factory and the document
    // both refer to the model, so it has to stay first.
    HostModel model;
    ConvertFactory factory{model};
    FakeRetrieval retrieval;
    FakeVersions versions;
    dtpDocument document{std::make_unique<FakeDocumentHelper>(model)};
};

// Tags vanish with their brackets but the text between them stays, while the elements lt and gt
// turn into the characters they name. In the first case both b tags go, the lone ampersand is left
// alone and the lt element becomes "<", giving "AB &<D".
TEST(StripValueMarkup, RemovesTagsAndUnescapesAngles) {
    const struct {
        const char16_t* in;
        const char16_t* out;
    } cases[] = {
        {u"A<b>B</b> &<lt/>D", u"AB &<D"},
        {u"<lt/>5<gt/>", u"<5>"},
        {u"a<br/>b", u"ab"},
        {u"no markup", u"no markup"},
        {u"a < b", u"a < b"},               // no ">" after the "<": it stays
        {u"x<i>y<", u"xy<"},                // a trailing "<" stays
        {u"<lt/>b>", u"<b>"},               // an unescaped "<" is not read as a new tag
        {u"<lt/><gt/><lt/>", u"<><"},
        {u"1 > 0 <b>", u"1 > 0 "},          // a ">" before any "<" is text
        {u"", u""},
    };
    for (const auto& c : cases) {
        std::u16string text = c.in;
        stripValueMarkup(text);
        EXPECT_EQ(dtpVORNStringUtils::toUTF8(text), dtpVORNStringUtils::toUTF8(c.out)) << dtpVORNStringUtils::toUTF8(c.in);
    }
}

TEST_F(ConvertToLinks, FailuresAnswerTheirTextAndKeepTheKindChange) {
    const uint32_t frame = textFrame(u"typed");
    // No box has the UID 999, so the request fails at the item lookup although its place and
    // version are valid.
    const std::u16string noItem = request({{u"pageItemID", u"999"}});
    // This request names an existing frame and brings page-item data, but no place. The data is
    // itself XML and so is escaped inside the attribute; the frame type 3 checked at the end comes
    // from it.
    const std::u16string noPlace = u"<convertToVORNLinks pageItemID=\"" + dtpVORNStringUtils::toString(frame, false) +
                                   u"\" pageItemData=\"&lt;VORNPAGEDATA FT=&quot;3&quot;/&gt;\" />";
    const std::u16string noObjectPlace = u"<convertToVORNLinks bgColour=\"Red\" />";
    // From here on each request gets one check further: the first has a place with an empty object
    // ID, the next a proper object but no version.
    const std::u16string noObject = request({}, u"name", true, u"");
    const std::u16string noVersion = request({}, u"name", false);
    const struct {
        std::u16string text;
        std::u16string reply;
    } cases[] = {
        {noItem, u"Page item not found"},
        {noPlace, u"no data in placedata?"},
        {noObjectPlace, u"objectplace data missing: \n" + noObjectPlace},
        {noObject, u"Object Ref missing: \n" + noObject},
        {noVersion, u"Invalid Version specified: \n" + noVersion},
    };
    for (const auto& c : cases) {
        // Each failing request leaves the kind at kProductTemplate, so it is reset for every case.
        // Otherwise the check below would pass on what the case before had set.
        model.documentData.documentKind = dtpVORNDocDataHolder::kDocumentAndPageData;
        EXPECT_EQ(dtpVORNStringUtils::toUTF8(run(c.text)), dtpVORNStringUtils::toUTF8(c.reply));
        EXPECT_EQ(model.documentData.documentKind, dtpVORNDocDataHolder::kProductTemplate) << dtpVORNStringUtils::toUTF8(c.reply);
    }
    // The page-item data given with the failing request stays on the item.
    EXPECT_EQ(model.find(frame)->data.frameType, 3);
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(factory.stories[frame]), "typed");
    // All the failures are found before the object's details are asked for.
    EXPECT_TRUE(retrieval.singleRequests.empty());
}

TEST_F(ConvertToLinks, AWrongRootOrADocumentWithoutHelperChangesNothing) {
    // A kind other than kProductTemplate is set first. If it is still there at the end, the root
    // and document checks ran before the kind change that the other failures leave behind.
    model.documentData.documentKind = dtpVORNDocDataHolder::kPageData;
    const std::u16string wrong = u"<placedata/>";
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(run(wrong)), "Wrong element passed: <placedata/>");
    dtpDocument closed;
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(dtpConvertToVORNLinksHandler::perform(closed, request({}))), "Document not found");
    EXPECT_EQ(model.documentData.documentKind, dtpVORNDocDataHolder::kPageData);
}

TEST_F(ConvertToLinks, SingleItemReplacesTheRangeByTheReference) {
    // "Bolt: " takes six characters and "Hex bolt M8x40" fourteen, so the request's range 6 to 20
    // covers exactly the name and leaves ", zinc" standing.
    const uint32_t given = textFrame(u"Bolt: Hex bolt M8x40, zinc");
    const uint32_t whole = textFrame(u"prefix [Hex bolt] suffix");
    // The range 7 to 17 takes in the square brackets as well as "Hex bolt", so they must disappear
    // with it. If the request's start of 0 were used, "prefix " would be lost too.
    factory.ranges[whole] = {7, 17};
    const std::u16string id = dtpVORNStringUtils::toString(given, false);

    EXPECT_EQ(dtpVORNStringUtils::toUTF8(run(request({{u"pageItemID", id}, {u"start", u"6"}, {u"end", u"20"}}))),
              "<convertToVORNLinks numCreatedLinks=\"1\" />");
    const std::u16string& text = factory.stories[given];
    // rfind with position 0 can match only at the very beginning, so this is a test for the
    // prefix.
    EXPECT_EQ(text.rfind(u"Bolt: <VORNREF", 0), 0u) << dtpVORNStringUtils::toUTF8(text);
    EXPECT_NE(text.find(u"O=\"P-100\""), std::u16string::npos) << dtpVORNStringUtils::toUTF8(text);
    EXPECT_NE(text.find(u"A=\"name\""), std::u16string::npos) << dtpVORNStringUtils::toUTF8(text);
    EXPECT_EQ(text.find(u"M8x40"), std::u16string::npos) << dtpVORNStringUtils::toUTF8(text);
    EXPECT_TRUE(text.ends_with(u"/>, zinc")) << dtpVORNStringUtils::toUTF8(text);

    // "start" without "end" takes the frame's range, not "start".
    run(request({{u"pageItemID", dtpVORNStringUtils::toString(whole, false)}, {u"start", u"0"}}));
    const std::u16string& framed = factory.stories[whole];
    EXPECT_EQ(framed.rfind(u"prefix <VORNREF", 0), 0u) << dtpVORNStringUtils::toUTF8(framed);
    EXPECT_TRUE(framed.ends_with(u"/> suffix")) << dtpVORNStringUtils::toUTF8(framed);
}

TEST_F(ConvertToLinks, SingleItemWithoutTextOnlyStoresThePageItemData) {
    // The box gets no story, so the factory answers with an item that has no text helper. The
    // request still counts as one created link, and what it leaves on the item is the page-item
    // data.
    const uint32_t group = model.addBox(0, 0, 0, 50, 50).uid;
    const std::u16string reply = run(request(
        {{u"pageItemID", dtpVORNStringUtils::toString(group, false)}, {u"pageItemData", u"<VORNPAGEDATA FT=\"3\" />"}}));
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(reply), "<convertToVORNLinks numCreatedLinks=\"1\" />");
    EXPECT_EQ(model.find(group)->data.frameType, 3);
    EXPECT_EQ(model.documentData.documentKind, dtpVORNDocDataHolder::kProductTemplate);
}

TEST_F(ConvertToLinks, WholeDocumentAsksForEveryAttributeOfTheVersion) {
    textFrame(u"Hex bolt M8x40");
    // Without a pageItemID the handler works on the whole document, and the empty attribute makes
    // the place name the object alone.
    run(request({{u"bgColour", u"Unmatched"}}, u""));
    ASSERT_EQ(retrieval.singleRequests.size(), 1u);
    const dtpObjectDetailRequest& asked = retrieval.singleRequests[0];
    // The request itself names only the object and V-1. Workspace and context come from the
    // version's details, and the display context is the same as the context.
    EXPECT_EQ(asked.objectRef, product(u"P-100"));
    EXPECT_EQ(asked.workspaceID, dtpWorkspaceID(u"WS"));
    EXPECT_EQ(asked.contextID, dtpContextID(u"CTX"));
    EXPECT_EQ(asked.displayContextID, dtpContextID(u"CTX"));
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(asked.versionObjectID), "V-1");
    ASSERT_NE(asked.getSelector(), nullptr);
    EXPECT_TRUE(asked.getSelector()->getAllAttr);
    EXPECT_TRUE(asked.getSelector()->getAllAsset);
    EXPECT_EQ(asked.getSelector()->assetForm, 5);
    EXPECT_EQ(asked.getSelector()->tableForm, 2);
}

TEST_F(ConvertToLinks, WholeDocumentLinksLongestValuesFirstAndCounts) {
    // The weight is stored with markup and must be stripped to "17.6 g" before it can match the
    // frame's text. "Steel" is listed before "Blue Steel" and is contained in it, so linking in
    // the server's order would link the finish and split the material.
    retrieval.single.attributes = {value(u"length", {u"40 mm"}), value(u"weight", {u"17.6<sup/> g"}),
                                   value(u"finish", {u"Steel"}), value(u"material", {u"Blue Steel"}),
                                   value(u"thread", {u"M8"})};
    const uint32_t bolt = textFrame(u"Hex bolt M8x40, 40 mm, 17.6 g");
    const uint32_t steel = textFrame(u"Blue Steel");
    const uint32_t other = textFrame(u"nothing here", 1);
    // The count of 13 is made of the two commas left in the first frame and the eleven letters of
    // "nothing here"; spaces are not counted. The one frame without content is that last one.
    const std::u16string reply = run(request({{u"bgColour", u"Unmatched"}}, u""));
    // name, length and weight; material once (not "Steel" inside it); "M8" inside the name is not
    // linked again.
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(reply), "<convertToVORNLinks numCreatedLinks=\"4\" numFramesNoContent=\"1\" "
                           "numUnreferencedChars=\"13\" />");
    const std::u16string& boltText = factory.stories[bolt];
    // The object's name is no attribute from the server's list, so its link carries a reserved
    // attribute name instead.
    EXPECT_NE(boltText.find(u"A=\"zorva.pseudoObjectName\""), std::u16string::npos) << dtpVORNStringUtils::toUTF8(boltText);
    EXPECT_NE(boltText.find(u"A=\"length\""), std::u16string::npos) << dtpVORNStringUtils::toUTF8(boltText);
    EXPECT_NE(boltText.find(u"A=\"weight\""), std::u16string::npos) << dtpVORNStringUtils::toUTF8(boltText);
    // "M8" is the shortest value and comes last. By then its only occurrence in the frame has been
    // replaced together with the name.
    EXPECT_EQ(boltText.find(u"A=\"thread\""), std::u16string::npos) << dtpVORNStringUtils::toUTF8(boltText);
    const std::u16string& steelText = factory.stories[steel];
    EXPECT_NE(steelText.find(u"A=\"material\""), std::u16string::npos) << dtpVORNStringUtils::toUTF8(steelText);
    EXPECT_EQ(steelText.find(u"A=\"finish\""), std::u16string::npos) << dtpVORNStringUtils::toUTF8(steelText);
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(factory.stories[other]), "nothing here");
    // The background colour given in the request marks the frame in which nothing matched.
    EXPECT_EQ(model.find(other)->fill, u"Unmatched");
    EXPECT_EQ(model.documentData.documentKind, dtpVORNDocDataHolder::kProductTemplate);
}

TEST_F(ConvertToLinks, EqualLengthValuesKeepTheServersOrder) {
    // Two values are "Steel" among enough of the same length for a sort to move them; the first
    // one the server sent is linked.
    retrieval.single.attributes = {value(u"first", {u"Steel"})};
    // The 24 fillers "zzzza" to "zzzzx" have five characters like "Steel" but do not occur in the
    // frame. With both "Steel" values that makes 26 of equal length, which a sort that is not
    // stable may reorder.
    for (char16_t c = u'a'; c <= u'x'; ++c) retrieval.single.attributes.push_back(value(u"other", {u"zzzz" + std::u16string(1, c)}));
    retrieval.single.attributes.push_back(value(u"second", {u"Steel"}));
    // A shorter value at the end means the list is not all of one length.
    retrieval.single.attributes.push_back(value(u"short", {u"S"}));
    const uint32_t frame = textFrame(u"Steel");
    run(request({}, u""));
    EXPECT_NE(factory.stories[frame].find(u"A=\"first\""), std::u16string::npos) << dtpVORNStringUtils::toUTF8(factory.stories[frame]);
}

TEST_F(ConvertToLinks, AFailedDetailFetchAnswersTheElementWithoutCounts) {
    retrieval.failing = true;
    const uint32_t frame = textFrame(u"Hex bolt M8x40");
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(run(request({}, u""))), "<convertToVORNLinks />");
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(factory.stories[frame]), "Hex bolt M8x40");
    // The fetch comes before the walk over the document, so a failure costs no walk and leaves the
    // stories untouched.
    EXPECT_EQ(factory.documentWalks, 0);
}

// Goes in through the general dispatcher, which has to find the handler by the root element's
// name. Nothing matches, so the reply carries no numCreatedLinks, and all seven letters count as
// unreferenced.
TEST_F(ConvertToLinks, TheDocumentDispatcherRunsTheHandler) {
    textFrame(u"nothing");
    EXPECT_EQ(dtpVORNStringUtils::toUTF8(dtpXMLActionHandler::perform(document, request({}, u""))),
              "<convertToVORNLinks numFramesNoContent=\"1\" numUnreferencedChars=\"7\" />");
}

}  // namespace

// What a text reference places beyond the plain value: the value's paragraph style, the key
// letter of another frame, an attribute read through the owning template section, inline images
// at their markers; and what erasing version information leaves.

#include "dtpPageItemAssetNewHelper.h"
#include "dtpQueryHolder.h"
#include "dtpServerCodes.h"
#include "dtpTextRef.h"
#include "storyFakes.h"

#include <gtest/gtest.h>

using namespace story_test;

namespace {

// Asks for the attribute "name" of object P-100. Unless a test sets another value, it is expected
// to show as "Hex bolt M8x40".
const std::u16string kName = u"<VORNREF A=\"name\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" />";

// A new image frame that becomes an anchor character "#" in the story at its text index.
class AnchorHelper : public dtpPageItemAssetNewHelper {
public:
    explicit AnchorHelper(std::vector<int32_t>& anchors) : fAnchors(anchors) {}
    bool initFrom(dtpPageItem&) override { return true; }
    bool setLocation(double, double, double, double) override { return true; }
    bool setDocument(dtpDocument&) override { return true; }
    // Only createInline succeeds in this helper, so an image can reach the story as an anchor
    // character and in no other way.
    bool create() override { return false; }
    bool createInline(dtpPageItem& textItem, int32_t textIndex, double, double) override {
        // The inserted character moves all text behind it by one, so an index taken earlier for a
        // later place in the story no longer fits. Filling the markers from the last one backwards
        // avoids this.
        static_cast<FakeStory*>(textItem.getTextHelper())->insert(textIndex, u"#");
        fAnchors.push_back(textIndex);
        return true;
    }
    bool makeInline(dtpPageItem&, int32_t, const dtpPageItemIDData&) override { return false; }
    bool setLayer(const std::u16string&, bool) override { return true; }
    std::unique_ptr<dtpPageItemHelper> createPageItemHelper() override { return nullptr; }
    std::unique_ptr<dtpPageItemAssetHelper> createAssetHelper() override { return nullptr; }

private:
    // Refers to the fixture's list, so the placements of all helpers made during a test are
    // counted together, and the fixture has to outlive them.
    std::vector<int32_t>& fAnchors;
};

class TextValues : public StoryTest {
protected:
    TextValues() {
        // Each call makes a new helper, but all of them record into the same anchors list.
        factory.makeAsset = [this] {
            return std::make_unique<dtpPageItemAssetNew>(std::make_unique<AnchorHelper>(anchors));
        };
    }
    static dtpAssetDetail image(const std::u16string& id) {
        dtpAssetDetail asset;
        asset.assetRef = dtpVORNObjectRef(id, u"Asset");
        return asset;
    }

    std::vector<int32_t> anchors;
    docmodel_test::FakeVersions versions;
};

}  // namespace

TEST_F(TextValues, ParagraphStyleOfTheValueGoesWithIt) {
    values.styles[{u"P-100", u"name"}] = u"ProductName";
    Frame frame(u"Name: " + kName);
    // Taken before processing, which replaces the tag by the marked value. The first style is
    // expected on the single character that starts at this old end, behind the tag's text and not
    // over it.
    const int32_t tagEnd = frame.story->length();
    process(frame);
    ASSERT_EQ(frame.story->styles.size(), 1u);
    EXPECT_EQ(frame.story->styles[0].first, u"ProductName");
    EXPECT_EQ(frame.story->styles[0].second, std::make_pair(tagEnd, tagEnd + 1));

    // A changed value gets the style over its marked range.
    values.set(u"P-100", u"name", {u"Hex bolt M8x45"});
    // The marks are noted before the second pass because the new style must cover exactly this
    // range. The end of a range is exclusive, hence close + 1 to include the closing mark.
    const FakeStory::Element placed = frame.story->only();
    process(frame);
    ASSERT_EQ(frame.story->styles.size(), 2u);
    EXPECT_EQ(frame.story->styles[1].second, std::make_pair(placed.open, placed.close + 1));
    EXPECT_EQ(frame.story->shown(), u"Name: [VORNREF|Hex bolt M8x45]");
}

TEST_F(TextValues, KeyLetterIsTheTextOfTheKeyLetterFrameOnTheSamePage) {
    // Builds a frame that differs from its siblings only in text, page and object, so that these
    // alone decide which one is chosen.
    const auto keyletter = [](const std::u16string& text, int32_t page, const std::u16string& object) {
        auto frame = std::make_unique<Frame>(text);
        docmodel_test::HostItem& host = *frame->model.find(1);
        host.page = page;
        host.data.frameType = dtpFrameType::kKeyLetter;
        host.data.context = dtpContextID(u"ctx-en");
        host.data.object = dtpVORNObjectRef(object, u"Product");
        return frame;
    };
    Frame own(u"Key: <VORNREF A=\"zorva.pseudoKeyletter\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" />");
    own.model.find(1)->page = 2;
    const auto elsewhere = keyletter(u"A", 1, u"P-100");
    const auto samePage = keyletter(u"B", 2, u"P-100");
    const auto later = keyletter(u"C", 3, u"P-100");
    const auto otherObject = keyletter(u"D", 2, u"P-200");
    // The list holds plain pointers, so the frames must live until processing is done. A comes
    // first but is on page 1, and D is on page 2 but belongs to P-200; B alone has both the page
    // and the object.
    factory.spread = {elsewhere.get(), samePage.get(), later.get(), otherObject.get()};
    process(own);
    EXPECT_EQ(own.story->shown(), u"Key: [VORNREF|B]");

    // With no key letter of the object on the same page, one from another page is still used: C,
    // the later of the two.
    factory.spread = {elsewhere.get(), later.get()};
    Frame other(u"Key: <VORNREF A=\"zorva.pseudoKeyletter\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" />");
    process(other);
    EXPECT_EQ(other.story->shown(), u"Key: [VORNREF|C]");
}

TEST_F(TextValues, VariantInfoComesFromThePlannedPagesVariantOfTheVersion) {
    dtpVariantInfo dealer;
    dealer.versionObjectID = u"V-2024-dealer";
    dealer.info = u"Dealer prices";
    dtpVariantInfo standard;
    standard.versionObjectID = u"V-2024";
    standard.info = u"German edition";
    // Built from the inside out: the dealer variant is complete before it goes into the standard
    // one, and that one before it goes into the page plan.
    standard.priceVariants = {dealer};
    values.single.pagePlan.planVariants = {standard};
    const auto variantRef = [](const std::u16string& version) {
        return u"Edition: <VORNREF A=\"zorva.pseudoVariantInfo\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" VO=\"" +
               version + u"\" />";
    };
    struct Case {
        const char16_t* version;
        const char16_t* shown;
    };
    // V-2024 is found among the plan's variants themselves, V-2024-dealer only one level down,
    // among the price variants of V-2024.
    for (const Case& c : {Case{u"V-2024", u"Edition: [VORNREF|German edition]"},
                          Case{u"V-2024-dealer", u"Edition: [VORNREF|Dealer prices]"}}) {
        Frame frame(variantRef(c.version));
        // The page to fetch comes from the place of the frame, not from the reference, which names
        // only the product and the version. The last request is checked for this ID.
        frame.model.find(1)->place.plannedPageID = u"PP-1";
        process(frame);
        EXPECT_EQ(frame.story->shown(), c.shown);
        ASSERT_FALSE(values.singleRequests.empty());
        EXPECT_EQ(values.singleRequests.back().objectRef.objectID, u"PP-1");
    }

    // A page that cannot be fetched leaves the reference as it is.
    values.failing = true;
    Frame frame(variantRef(u"V-2024"));
    frame.model.find(1)->place.plannedPageID = u"PP-1";
    process(frame);
    // The whole tag must survive, VO included, rather than give way to an empty value.
    EXPECT_EQ(frame.story->text, variantRef(u"V-2024"));
}

TEST_F(TextValues, TemplateSectionStoryReadsTheParentObjectThroughItsReference) {
    // The tag names P-100, so "Nuts" can only appear if the reference was redirected to the
    // section's parent.
    values.set(u"PG-1", u"name", {u"Nuts"});
    dtpVORNPageItemDataHolder section;
    section.attribute.setSourceRefID(u"ref-accessory", u"");
    section.object = dtpVORNObjectRef(u"P-500", u"Product");
    section.parentObject = dtpVORNObjectRef(u"PG-1", u"group");

    Frame frame(u"Name: " + kName);
    frame.story->owner = section;
    process(frame);
    EXPECT_EQ(frame.story->shown(), u"Name: [VORNREF|Nuts]");
    // The reference is rewritten as well as resolved: O changes from P-100 to the parent, AR
    // records the reference ID of the section, and TO keeps the section's own object.
    EXPECT_EQ(attribute(frame, u"O"), u"PG-1");
    EXPECT_EQ(attribute(frame, u"AR"), u"ref-accessory");
    EXPECT_EQ(attribute(frame, u"TO"), u"P-500");

    // A section of children is no owner.
    section.attribute = dtpAttribID::pseudoChildrenID(u"");
    Frame children(u"Name: " + kName);
    children.story->owner = section;
    process(children);
    EXPECT_EQ(children.story->shown(), u"Name: [VORNREF|Hex bolt M8x40]");
    EXPECT_FALSE(children.story->only().element.hasAttribute(u"AR"));
}

TEST_F(TextValues, InlineImagesTakeTheMarkersFromTheLast) {
    const std::u16string marker = dtpTextRef::kInlineAssetMarker;
    struct Case {
        std::u16string value;
        std::vector<std::u16string> images;
        std::u16string shown;
    };
    // Images and markers are paired from the end. With two markers and three images, I-3 takes the
    // second marker, I-2 the first, and I-1 has none left. With one image, I-1 takes the second
    // marker; removing the first leaves the two blanks around it side by side.
    const Case cases[] = {
        {u"Front " + marker + u" back " + marker, {u"I-1", u"I-2"}, u"Name: [VORNREF|Front # back #]"},
        // More images than markers: the first goes behind the value's first character.
        {u"Front " + marker + u" back " + marker, {u"I-1", u"I-2", u"I-3"}, u"Name: [VORNREF|#Front # back #]"},
        // More markers than images: the markers left over go.
        {u"Front " + marker + u" back " + marker, {u"I-1"}, u"Name: [VORNREF|Front  back #]"},
    };
    for (const Case& c : cases) {
        anchors.clear();
        values.set(u"P-100", u"name", {c.value});
        // The list is emptied first because the loop below appends; otherwise the second case
        // would have five images instead of three.
        values.assets[{u"P-100", u"name"}].clear();
        for (const std::u16string& id : c.images) values.assets[{u"P-100", u"name"}].push_back(image(id));
        Frame frame(u"Name: " + kName);
        process(frame);
        EXPECT_EQ(frame.story->shown(), c.shown);
        // Every image is placed once, whether or not a marker was left for it.
        EXPECT_EQ(anchors.size(), c.images.size());

        // Processed again with the same value, nothing is placed twice.
        process(frame);
        EXPECT_EQ(frame.story->shown(), c.shown);
        // The anchors are not cleared between the two passes, so an equal count shows that the
        // second pass inserted nothing.
        EXPECT_EQ(anchors.size(), c.images.size());
    }
}

TEST_F(TextValues, ErasingVersionsRemovesVOFromEveryReference) {
    Frame frame(u"Name: <VORNREF A=\"name\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" VO=\"V1\" />");
    dtpVORNPageItemDataHolder record;
    record.versions = {u"V1"};
    record.mountVersion = u"V1";
    frame.model.find(1)->data = record;
    frame.item->eraseVersionInformation();
    // The starting tag is kName plus the VO attribute, so comparing the whole text also shows that
    // nothing else in the tag changed.
    EXPECT_EQ(frame.story->text, u"Name: " + kName);
    EXPECT_TRUE(frame.item->getVORNPageItemData().versions.empty());
    EXPECT_EQ(frame.item->getState(), 0u);

    // Only template documents erase versions, and they hold their references as tags: a placed
    // value goes back to its tag (the erase runs as a condition pass).
    Frame placed(u"Name: <VORNREF A=\"name\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" VO=\"V1\" />");
    process(placed);
    EXPECT_EQ(placed.story->shown(), u"Name: [VORNREF|Hex bolt M8x40]");
    placed.item->setProcessToIndex(0);
    placed.item->eraseVersionInformation();
    // The value's text and marks must be gone, and the tag that returns must no longer carry the
    // VO it was placed with.
    EXPECT_EQ(placed.story->text, u"Name: " + kName);
}

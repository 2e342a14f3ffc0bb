// The text frame in the version, layer, copy and relink flows: references moved onto a layer's
// version, the server requests asked per version, text ranges copied between frames and placed,
// publication sections renamed.

#include "dtpPlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpUpdateOptions.h"
#include "dtpVersionDetail.h"
#include "dtpVersionMapping.h"
#include "storyFakes.h"

#include <gtest/gtest.h>

using namespace story_test;

namespace {

// The reference has a context but no VO, VC or W, so any of these found on it later was put there
// by the call under test.
const std::u16string kName = u"<VORNREF A=\"name\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" />";

class TextVersions : public StoryTest {
protected:
    // The layer is set in the frame's record, which is where the layer map gets its key from: a
    // frame on L1 uses the map's L1 entry.
    static void onLayer(Frame& frame, const std::u16string& layer) { frame.model.find(1)->layer = layer; }
    // Context and workspace are fixed and differ from the ctx-en of kName, so a reference that was
    // moved is told apart from one left alone.
    static dtpLayerVersion version(const std::u16string& id) {
        dtpLayerVersion entry;
        entry.versionID = id;
        entry.contextID = dtpContextID(u"ctx-de");
        entry.workspaceID = dtpWorkspaceID(u"ws-b");
        return entry;
    }
    static std::vector<dtpObjectDetailRequest> requests(const dtpQueryHolder& queries) { return queries.getRequests(); }

    // Lets a test register details under a version ID, such as the workspace of V3 below.
    docmodel_test::FakeVersions versions;
};

}  // namespace

// A moved reference takes VO from the version ID, VC from the context and W from the workspace.
// Its old C goes because clearContext is set. Layer L9 is not in the map, so its reference keeps
// everything, though the call still returns true.
TEST_F(TextVersions, LayerActionMovesTheReferencesOfAMappedLayerOnly) {
    struct Case {
        const char16_t* layer;
        int32_t type;
        bool moved;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"L1", dtpPageItemText::kLayerActionKeepValues, true, u"Name: [VORNREF|Hex bolt M8x40]"},
        {u"L1", dtpPageItemText::kLayerActionObject, true, u"Name: [VORNREF|Hex bolt M8x45]"},
        {u"L9", dtpPageItemText::kLayerActionObject, false, u"Name: [VORNREF|Hex bolt M8x40]"},
    };
    for (const Case& c : cases) {
        // Narrows the first two characters of the layer name for the trace, so a layer in this
        // table needs at least two.
        SCOPED_TRACE(std::string(c.layer, c.layer + 2) + " type " + std::to_string(c.type));
        // The round before left M8x45 in the shared values, so the old name is put back before the
        // new frame is processed.
        values.set(u"P-100", u"name", {u"Hex bolt M8x40"});
        Frame frame(u"Name: " + kName);
        onLayer(frame, c.layer);
        process(frame);
        // The value changes after placing, which separates the two actions: kLayerActionKeepValues
        // still shows M8x40, kLayerActionObject fetches M8x45.
        values.set(u"P-100", u"name", {u"Hex bolt M8x45"});
        dtpLayerVersionMap layers{{u"L1", version(u"V2")}};
        layers[u"L1"].clearContext = true;

        EXPECT_TRUE(frame.item->layerAction(layers, false, false, c.type, false));
        EXPECT_EQ(frame.story->shown(), c.shown);
        EXPECT_EQ(attribute(frame, u"VO"), c.moved ? u"V2" : u"");
        EXPECT_EQ(attribute(frame, u"VC"), c.moved ? u"ctx-de" : u"");
        EXPECT_EQ(attribute(frame, u"W"), c.moved ? u"ws-b" : u"");
        EXPECT_EQ(attribute(frame, u"C"), c.moved ? u"" : u"ctx-en");
    }
}

TEST_F(TextVersions, LayerActionForObjectRetargetsTheReferences) {
    values.set(u"P-200", u"name", {u"Wing nut M6"});
    Frame frame(u"Name: " + kName);
    onLayer(frame, u"L1");
    process(frame);
    const dtpLayerVersionMap layers{{u"L1", version(u"V2")}};
    // The document hands every action a fresh item, whose process loop starts at the story's start.
    frame.item->setProcessToIndex(0);
    // The given object replaces the one in the reference, so O turns from P-100 into P-200 and the
    // name is fetched for P-200. The version still comes from the map entry of the frame's layer.
    frame.item->layerActionForObject(dtpVORNObjectRef(u"P-200", u"Product"), layers, false,
                                     dtpPageItemText::kLayerActionObject, false);
    EXPECT_EQ(frame.story->shown(), u"Name: [VORNREF|Wing nut M6]");
    EXPECT_EQ(attribute(frame, u"O"), u"P-200");
    EXPECT_EQ(attribute(frame, u"VO"), u"V2");
}

// The mapping goes into the server request alone: the request asks for P-100 in V2 and ws-b, while
// text and attributes stay as placed.
TEST_F(TextVersions, VersionMappingAsksForTheMappedVersionAndLeavesTheStory) {
    Frame frame(u"Name: " + kName);
    process(frame);
    const std::u16string placed = frame.story->text;
    // This is a copy, since a reference to the live attributes would only compare them with
    // themselves.
    const auto attributes = frame.story->only().element.attributes;

    dtpQueryHolder queries;
    frame.item->applyVersionMapping(queries, version(u"V2"), false);
    const auto asked = requests(queries);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].versionObjectID, u"V2");
    EXPECT_EQ(asked[0].workspaceID.id, u"ws-b");
    EXPECT_EQ(asked[0].objectRef.objectID, u"P-100");
    EXPECT_EQ(frame.story->text, placed);
    EXPECT_EQ(frame.story->only().element.attributes, attributes);
}

// For a frame on L1, french gives one request for its owner version V3, and other, which maps only
// L7, gives none. On L9 neither version has a mapping, so nothing is asked.
TEST_F(TextVersions, QueriesPerVersionGoOnlyToVersionsThatMapTheLayer) {
    dtpVersionDetail french;
    french.versionID = u"V-fr";
    french.mappings[u"L1"].ownerVersionID = u"V3";
    french.mappings[u"L1"].ownerContextID = dtpContextID(u"ctx-fr");
    dtpVersionDetail other;
    other.versionID = u"V-other";
    other.mappings[u"L7"].ownerVersionID = u"V4";
    // The workspace ws-c appears nowhere else, so finding it in the request shows that it was
    // looked up through the owner version.
    versions.details[u"V3"].workspace = dtpWorkspaceID(u"ws-c");
    const dtpVORNObjectRef target(u"P-900", u"Product");

    for (const char16_t* layer : {u"L1", u"L9"}) {
        Frame frame(u"Name: " + kName);
        onLayer(frame, layer);
        dtpQueryHolder queries;
        // The target object takes the place of the reference's own, so the request names P-900
        // rather than P-100.
        frame.item->addDBQueryTo(queries, {french, other}, target, -1, -1);
        const auto asked = requests(queries);
        if (std::u16string(layer) == u"L9") {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].versionObjectID, u"V3");
        EXPECT_EQ(asked[0].workspaceID.id, u"ws-c");
        EXPECT_EQ(asked[0].objectRef, target);
        EXPECT_EQ(frame.item->getState(), 0u);
    }
}

// With -1, -1 the source frame's own text is copied: starting the frame at 7 leaves out the seven
// characters of "Intro. ". With 13 and tagEnd the copy is exactly the tag. In the target the
// reference is placed with its value, while the source keeps its text.
TEST_F(TextVersions, CopiedRangeIsPlacedAtTheEndOfTheStory) {
    struct Case {
        int32_t frameStart, start, end;
        const char16_t* shown;
    };
    const std::u16string source = u"Intro. Name: " + kName + u" (end)";
    const int32_t tagEnd = static_cast<int32_t>((u"Intro. Name: " + kName).size());
    const Case cases[] = {
        {0, -1, -1, u"Top. Intro. Name: [VORNREF|Hex bolt M8x40] (end)"},
        {7, -1, -1, u"Top. Name: [VORNREF|Hex bolt M8x40] (end)"},
        {0, 13, tagEnd, u"Top. [VORNREF|Hex bolt M8x40]"},
    };
    for (const Case& c : cases) {
        Frame from(source);
        from.story->frameStart = c.frameStart;
        Frame to(u"Top. ");
        dtpPlaceData request;
        EXPECT_TRUE(to.item->copyTextRangeFrom(*from.item, request, c.start, c.end));
        EXPECT_EQ(to.story->shown(), c.shown);
        EXPECT_EQ(from.story->text, source);
        EXPECT_EQ(to.item->getState(), 0u);
    }
}

// The detached item is built from null pointers and has no story. The copy returns false whether
// it is the source or the target, and the existing story stays unchanged.
TEST_F(TextVersions, CopyNeedsTwoStories) {
    Frame to(u"Top. ");
    dtpPageItemText detached(nullptr, nullptr, nullptr);
    dtpPlaceData request;
    EXPECT_FALSE(to.item->copyTextRangeFrom(detached, request, -1, -1));
    EXPECT_FALSE(detached.copyTextRangeFrom(*to.item, request, -1, -1));
    EXPECT_EQ(to.story->text, u"Top. ");
}

TEST_F(TextVersions, UpdatedCopyShowsTheServerValueInTheFramesVersion) {
    Frame from(u"Name: " + kName);
    process(from);
    const std::u16string placed = from.story->text;
    // Changed after the source was placed, so M8x45 in the target can only come from a new fetch
    // and not from the copied text.
    values.set(u"P-100", u"name", {u"Hex bolt M8x45"});
    Frame to(u"");
    dtpVORNPageItemDataHolder record;
    record.mountVersion = u"V5";
    // The version in the target frame's record, V5, ends up as VO on the copied reference, while
    // the source keeps its placed text.
    to.model.find(1)->data = record;

    dtpUpdateOptions options;
    options.initDefaults(false);
    EXPECT_TRUE(to.item->updateTextRangeFrom(*from.item, options, -1, -1));
    EXPECT_EQ(to.story->shown(), u"Name: [VORNREF|Hex bolt M8x45]");
    EXPECT_EQ(to.story->only().element.getAttribute(u"VO"), u"V5");
    EXPECT_EQ(from.story->text, placed);
    EXPECT_FALSE(to.item->isUpdating());
    EXPECT_EQ(to.item->getState(), 0u);
}

// Covers the section reference as a tag in the text and as a placed element. Mapping S-1 to itself
// must change nothing, and the product reference next to the section keeps its object in both
// rounds.
TEST_F(TextVersions, RelinkRenamesPublicationSectionsInBothForms) {
    const std::u16string section = u"<VORNREF A=\"name\" O=\"S-1\" OT=\"PublicationSection\" />";
    values.set(u"S-1", u"name", {u"Fasteners"});
    struct Case {
        const char16_t* newID;
        const char16_t* object;
    };
    for (const Case& c : {Case{u"S-2", u"S-2"}, Case{u"S-1", u"S-1"}}) {
        Frame tagged(u"Section: " + section + u" " + kName);
        Frame placed(u"Section: " + section);
        process(placed);
        const std::map<std::u16string, std::u16string> renamed{{u"S-1", c.newID}};
        dtpUpdateOptions options;
        options.initDefaults(false);
        tagged.item->relinkDocument(renamed, dtpVersionMapping(), options);
        placed.item->relinkDocument(renamed, dtpVersionMapping(), options);

        const std::u16string expected = u"<VORNREF A=\"name\" O=\"" + std::u16string(c.object) +
                                        u"\" OT=\"PublicationSection\" />";
        EXPECT_EQ(tagged.story->text, u"Section: " + expected + u" " + kName);
        EXPECT_EQ(attribute(placed, u"O"), c.object);
        // No name is set for S-2 here, so Fasteners after the rename is the text placed before it:
        // relinking changes the reference's object and leaves the content.
        EXPECT_EQ(placed.story->shown(), u"Section: [VORNREF|Fasteners]");
    }
}

TEST_F(TextVersions, LastPartOfATemplateSectionAddsTheSectionEntry) {
    Frame frame(u"Name: " + kName);
    dtpVORNPageItemDataHolder& record = frame.model.find(1)->data;
    record.attribute.setSourceRefID(u"ref-accessory", u"");
    record.sid = 7;
    record.object = dtpVORNObjectRef(u"P-100", u"Product");
    record.parentObject = dtpVORNObjectRef(u"PG-1", u"group");
    record.context = dtpContextID(u"ctx-en");
    record.workspace = dtpWorkspaceID(u"ws-main");
    // The frame is the only one on the spread, which makes it the last part of its section, the
    // place where the section entry is added.
    factory.spread = {&frame};
    process(frame);

    dtpQueryHolder queries;
    const dtpFrameUpdateData data = frame.item->getUpdateData(queries, false);
    std::vector<dtpFrameUpdateData::UpdateItem> sections;
    // The frame's ordinary reference gives entries of its own, so the section entry is picked out
    // by its kind. It is keyed by the parent object, lists the record's object as placed, and has
    // start -1 because it covers no text range.
    for (const auto& [key, items] : data.frames)
        for (const auto& item : items)
            if (item.kind == dtpFrameUpdateData::kTemplateSection) {
                sections.push_back(item);
                EXPECT_EQ(key.object, record.parentObject);
            }
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].placedObjects, std::set<dtpVORNObjectRef>{record.object});
    EXPECT_EQ(sections[0].start, -1);
}

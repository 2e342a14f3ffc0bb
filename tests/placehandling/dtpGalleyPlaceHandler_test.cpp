// The galley place: per version its template galley frame's text into the target frame under
// the place position on the version's layer.

#include "dtpGalleyPlaceHandler.h"
#include "dtpUserMessageHandler.h"
#include "placeFakes.h"

#include <gtest/gtest.h>

using namespace place_test;

namespace {

class GalleyPlace : public ::testing::Test {
protected:
    using Copies = std::vector<std::pair<std::u16string, std::u16string>>;

    // Target and template are two separate models: the document works on target, while the cached
    // galley reads templ. The request's position, 100/100, lies inside the rectangle that frame()
    // gives its items, so a target frame is found there unless its layer rules it out. The message
    // recorder is shared between tests and is therefore emptied first.
    GalleyPlace() : factory(target, templ), document(std::make_unique<PlaceDocumentHelper>(target)) {
        galley = dtpCachedDoc::create(std::make_shared<TemplateCacheHelper>(templ));
        request.addObjectPlace(product(u"P-100"));
        request.placeInGalley = true;
        request.setPosition(100, 100);
        dtpUserMessageRecorder::getInstance().clear();
    }
    // A version whose template layers map to document layers, owned by owner (itself by default).
    void addVersion(const std::u16string& id, std::map<std::u16string, std::u16string> layers,
                    const std::u16string& owner = u"") {
        dtpVersionDetail detail;
        detail.versionID = id;
        for (const auto& [from, to] : layers)
            detail.mappings[from] = {to, owner.empty() ? id : owner, {}, {}};
        // The request carries the version's ID and nothing else of it; the mappings are found
        // through the fake version service, so both have to be filled.
        versions.details[id] = detail;
        request.addVersionID(id);
    }
    static void frame(PlaceModel& model, const std::u16string& name, const std::u16string& layer, bool text = true) {
        // Frames made here share one rectangle, so in these tests the layer and the text flag tell
        // them apart, not the position.
        HostItem& item = model.frame(50, 50, 200, 200);
        item.layer = layer;
        item.data.frameID = name;
        if (text)
            model.textFrames.insert(item.uid);
    }
    bool place() {
        dtpGalleyPlaceHandler handler(galley.get(), &document, &request);
        return handler.place();
    }
    static std::vector<std::u16string> shown() {
        std::vector<std::u16string> texts;
        for (const auto& message : dtpUserMessageRecorder::getInstance().messages())
            texts.push_back(message.text);
        return texts;
    }

    PlaceModel target, templ;
    PlaceFactory factory;
    FakeRetrieval retrieval;
    FakeVersions versions;
    dtpDocument document;
    std::unique_ptr<dtpCachedDoc> galley;
    dtpPlaceData request;
};

// The pairs read destination first, then source. Both target frames lie under the position, so
// V1's text reaches d1 because of its layer Text1 alone.
TEST_F(GalleyPlace, EachVersionFillsTheFrameOnItsLayer) {
    addVersion(u"V1", {{u"T1", u"Text1"}});
    addVersion(u"V2", {{u"T2", u"Text2"}});
    frame(templ, u"g1", u"T1");
    frame(templ, u"g2", u"T2");
    frame(target, u"d1", u"Text1");
    frame(target, u"d2", u"Text2");
    EXPECT_TRUE(place());
    EXPECT_EQ(target.textCopies, (Copies{{u"d1", u"g1"}, {u"d2", u"g2"}}));
    EXPECT_EQ(retrieval.prefetches, 2 + 1) << "one prefetch per version, and the closing empty batch";
    EXPECT_TRUE(shown().empty());
}

// A mapping counts for the version that owns it. V2's mapping names V1 as owner, which leaves V2
// without a layer: it is reported and passed over, and the place succeeds through V1.
TEST_F(GalleyPlace, AVersionWithoutLayerIsSkipped) {
    addVersion(u"V1", {{u"T1", u"Text1"}});
    addVersion(u"V2", {{u"T2", u"Text2"}}, u"V1");  // its mapping is owned by V1
    frame(templ, u"g1", u"T1");
    frame(target, u"d1", u"Text1");
    EXPECT_TRUE(place());
    EXPECT_EQ(target.textCopies, (Copies{{u"d1", u"g1"}}));
    EXPECT_EQ(shown(), std::vector<std::u16string>{u"0xa7a00kVORNLogicVersionWithoutLayerStringKey"});
}

TEST_F(GalleyPlace, TemplateAndDestinationFaultsAreReported) {
    struct Case {
        const char* name;
        std::vector<std::u16string> templateFrames;  // on layer T1; "-" prefix: not a text frame
        bool destination;
        bool result;
        Copies copies;
        std::vector<std::u16string> alerts;
    };
    // A second galley frame is a warning: the alert is raised and g1 is still copied. In the other
    // two cases nothing is copied, so the reason is followed by the alert that no data was
    // mounted, and place() returns false.
    const Case cases[] = {
        {"two galley frames on the layer: the first is used", {u"g1", u"g2"}, true, true, {{u"d1", u"g1"}},
         {u"0xa7a00kVORNGalleyTemplateErrorStringKey"}},
        {"no galley frame", {u"-pic"}, true, false, {},
         {u"0xa7a00kVORNGalleyTemplateErrorStringKey", u"0xa7a00kVORNNoDataMountedKey"}},
        {"no destination under the position", {u"g1"}, false, false, {},
         {u"No Destination item found for galley mount of version V1", u"0xa7a00kVORNNoDataMountedKey"}},
    };
    addVersion(u"V1", {{u"T1", u"Text1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The version and the request stay the same for the whole table; frames, copies and
        // messages are emptied so that a case sees its own.
        templ.items.clear();
        target.items.clear();
        target.textCopies.clear();
        dtpUserMessageRecorder::getInstance().clear();
        for (const std::u16string& name : c.templateFrames)
            frame(templ, name, u"T1", name[0] != u'-');
        if (c.destination)
            frame(target, u"d1", u"Text1");
        EXPECT_EQ(place(), c.result);
        EXPECT_EQ(target.textCopies, c.copies);
        EXPECT_EQ(shown(), c.alerts);
    }
}

}  // namespace

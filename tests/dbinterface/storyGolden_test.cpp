// Reference tags in a story against the test server: values placed and marked, multi-valued
// attributes as paragraphs, an empty value cut into deleted text; with the server answering 503
// or stopped, processing and update fail and the story stays as it was.

#include "../references/storyFakes.h"
#include "clientTestSupport.h"
#include "dtpUpdateOptions.h"

#include <gtest/gtest.h>

using namespace clienttest;
using namespace story_test;

namespace {

std::u16string ref(const std::u16string& attribute, const std::u16string& more = u"") {
    return u"<VORNREF A=\"" + attribute + u"\" C=\"ctx-en\" " + more + u"O=\"P-100\" OT=\"product\" W=\"ws-main\" />";
}

class StoryGolden : public ClientTest {
protected:
    StoryGolden() { dtpObjectRetrievalClient::install(); }
    ~StoryGolden() override { dtpObjectRetrievalInterface::setInstance(nullptr); }

    static int32_t process(Frame& frame) {
        frame.item->setProcessToIndex(0);
        return frame.processAll();
    }
    // A story processed while the server cannot answer: nothing of it may change.
    void expectUnchanged(const char* why) {
        client.clearCaches(false);
        Frame tagged(u"Name: " + ref(u"name"));
        EXPECT_EQ(process(tagged), 0) << why;
        EXPECT_EQ(tagged.story->text, u"Name: " + ref(u"name")) << why;

        const std::u16string text = placed->story->text;
        const auto elements = placed->story->elements;
        dtpUpdateOptions options;
        options.initDefaults(true);
        placed->item->update(options);
        EXPECT_EQ(placed->story->text, text) << why;
        ASSERT_EQ(placed->story->elements.size(), elements.size()) << why;
        for (size_t k = 0; k < elements.size(); ++k)
            EXPECT_EQ(placed->story->elements[k].element.attributes, elements[k].element.attributes) << why;
    }

    StoryFactory factory;
    std::unique_ptr<Frame> placed;
};

}  // namespace

TEST_F(StoryGolden, ServerValuesPlacedAndKeptWhenTheServerFails) {
    placed = std::make_unique<Frame>(u"Name: " + ref(u"name") + u"\r" + ref(u"features", u"RS=\"\\n\" ") +
                                     u"\rNote: " + ref(u"note", u"DB=\"6\" ") + u"\r");
    process(*placed);
    EXPECT_EQ(placed->story->shown(),
              u"Name: [VORNREF|Hex bolt M8x40]\r[VORNREF|DIN 933\rZinc plated\rFully threaded]\r[VORNREF|]\r");
    EXPECT_EQ(placed->story->elements[0].element.getAttribute(u"PV"), u"Hex bolt M8x40");
    EXPECT_EQ(placed->story->elements[2].element.getAttribute(u"DELT"),
              u"Note: " + dtpRef::escapeTagText(ref(u"note", u"DB=\"6\" ")));

    vorntest::Injection unavailable;
    unavailable.kind = vorntest::Injection::Kind::Status;
    unavailable.status = 503;
    unavailable.count = 0;
    inject(unavailable);
    expectUnchanged("503");
    server->server->clearInjections();

    server->server->stop();
    expectUnchanged("server stopped");
}

// Reference tags in stories against the test server: values placed and marked, multi-valued
// attributes as paragraphs, an empty value cut into deleted text, conditions, attribute groups and
// repeat areas; the server's data changed between runs and the stories updated; with the server
// answering 503 or stopped, processing and update fail and the stories stay as they were.

#include "storyFakes.h"
#include "clientTestSupport.h"
#include "ScopedInstall.h"
#include "dtpQueryHolder.h"
#include "dtpUpdateOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace clienttest;
using namespace story_test;

namespace {

std::u16string ref(const std::u16string& attribute, const std::u16string& more = u"") {
    return u"<VORNREF A=\"" + attribute + u"\" C=\"ctx-en\" " + more + u"O=\"P-100\" OT=\"Product\" W=\"ws-main\" />";
}

class StoryGolden : public ClientTest {
protected:
    ScopedInstance<dtpObjectRetrievalInterface> installedClient{&client};

    static int32_t process(Frame& frame) {
        frame.item->setProcessToIndex(0);
        return frame.processAll();
    }
    // Stories processed and updated while the server cannot answer: nothing of them may change.
    void expectUnchanged(const char* why, const std::vector<Frame*>& frames) {
        client.clearCaches(false);
        Frame tagged(u"Name: " + ref(u"name"));
        EXPECT_EQ(process(tagged), 0) << why;
        EXPECT_EQ(tagged.story->text, u"Name: " + ref(u"name")) << why;
        for (Frame* frame : frames) {
            const std::u16string text = frame->story->text;
            const auto elements = frame->story->elements;
            dtpUpdateOptions options;
            options.initDefaults(true);
            EXPECT_FALSE(frame->item->update(options)) << why;
            EXPECT_EQ(frame->story->text, text) << why;
            ASSERT_EQ(frame->story->elements.size(), elements.size()) << why;
            for (size_t k = 0; k < elements.size(); ++k)
                EXPECT_EQ(frame->story->elements[k].element.attributes, elements[k].element.attributes) << why;
        }
    }

    // Entries of the frame that differ from the server.
    std::vector<dtpFrameUpdateData::UpdateItem> differences() {
        dtpQueryHolder queries;
        dtpFrameUpdateData data = placed->item->getUpdateData(queries, false);
        std::vector<dtpFrameUpdateData::UpdateItem> changed;
        for (auto& [key, items] : data.frames)
            for (auto& item : items)
                if (!placed->item->compareFrameUpdateDataWithDB(data, item, key, false)) changed.push_back(item);
        return changed;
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

    // A condition hides the empty note and keeps the thread; the group shows its three
    // attributes, the repeat the group's children with their line styles.
    const std::u16string areas =
        u"<VORNCOND RA=\"1\" >N: " + ref(u"note") + u"</VORNCOND>|<VORNCOND RA=\"1\" >T: " + ref(u"thread") +
        u"</VORNCOND>|<VORNGROUP AG=\"G-tech\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" RS=\"; \" W=\"ws-main\" >"
        u"</VORNGROUP>|<VORNREPEAT C=\"ctx-en\" ELS=\"even\" NF=\"nf-products\" O=\"PG-nuts\" OLS=\"odd\" "
        u"OT=\"productgroup\" RS=\"\\n\" W=\"ws-main\" ><VORNREF A=\"name\" /></VORNREPEAT>";
    Frame blocks(areas);
    process(blocks);
    EXPECT_EQ(blocks.story->shown(),
              u"[VORNCOND|]|[VORNCOND|T: [VORNREF|M8]]|[VORNGROUP|[VORNAGOBJ|[VORNREF|M8]]; [VORNAGOBJ|[VORNREF|40 "
              u"mm]]; [VORNAGOBJ|[VORNREF|17.6 g]]]|[VORNREPEAT|[VORNOBJ|[VORNREF|Washer M8]]\r[VORNOBJ|[VORNREF|Hex "
              u"nut M8]]]");
    // The children's names bring their paragraph style, the blocks their line styles.
    std::vector<std::u16string> styles;
    for (const auto& [style, range] : blocks.story->styles) styles.push_back(style);
    EXPECT_EQ(styles, (std::vector<std::u16string>{u"even", u"odd", u"ProductName", u"ProductName"}));

    // The server's name changes and the note gets a value: two entries differ, and the update
    // rewrites the name and restores the note with its label.
    changeData("catalogue.xml", "<value>Hex bolt M8x40</value>", "<value>Hex bolt M8x45</value>");
    changeData("catalogue.xml", "<attribute id=\"note\"/>", "<attribute id=\"note\"><value>Stainless on request</value></attribute>");
    restartServer();
    const auto changed = differences();
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].dataValue, u"Hex bolt M8x40");
    EXPECT_EQ(changed[0].dbValue, u"Hex bolt M8x45");
    EXPECT_EQ(changed[0].start, placed->story->elements[0].open);
    dtpUpdateOptions options;
    options.initDefaults(false);
    EXPECT_TRUE(placed->item->update(options));
    EXPECT_EQ(placed->story->shown(), u"Name: [VORNREF|Hex bolt M8x45]\r[VORNREF|DIN 933\rZinc plated\rFully "
                                      u"threaded]\rNote: [VORNREF|Stainless on request]\r");
    EXPECT_FALSE(placed->story->elements.back().element.hasAttribute(u"DELT"));

    // "length" leaves the group and a child joins the product group: the update deletes that block
    // with its separator and appends a block for the child.
    changeData("AttributeGroupWS.xml", "<member attribute=\"length\"/>", "");
    changeData("catalogue.xml", "<object type=\"productgroup\" id=\"PG-nuts\" name=\"Nuts and washers\">",
               "<object type=\"productgroup\" id=\"PG-nuts\" name=\"Nuts and washers\"><object type=\"Product\" "
               "id=\"P-600\" name=\"Lock nut M8\"><attribute id=\"name\"><value>Lock nut M8</value></attribute>"
               "</object>");
    restartServer();
    EXPECT_TRUE(blocks.item->update(options));
    EXPECT_EQ(blocks.story->shown(),
              u"[VORNCOND|N: [VORNREF|Stainless on request]]|[VORNCOND|T: [VORNREF|M8]]|[VORNGROUP|[VORNAGOBJ|[VORNREF|"
              u"M8]]; [VORNAGOBJ|[VORNREF|17.6 g]]]|[VORNREPEAT|[VORNOBJ|[VORNREF|Washer M8]]\r[VORNOBJ|[VORNREF|Hex "
              u"nut M8]]\r[VORNOBJ|[VORNREF|Lock nut M8]]]");

    // From here on a server that answered would change the name again.
    changeData("catalogue.xml", "<value>Hex bolt M8x45</value>", "<value>Hex bolt M8x50</value>");
    restartServer();
    answerUnavailable();
    expectUnchanged("503", {placed.get(), &blocks});
    server->server->clearInjections();

    stopServer();
    expectUnchanged("server stopped", {placed.get(), &blocks});
}

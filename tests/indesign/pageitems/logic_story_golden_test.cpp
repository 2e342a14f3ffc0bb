// Reference tags in a stand-in story against the test server, through the host's text helper and
// text iterator: values placed as marked elements, the description with its paragraph and
// character styles, an empty value cut away and restored, conditions, attribute groups and repeat
// areas; the server's data changed between updates; with the server answering 503 or stopped,
// processing and update fail and the saved document stays byte-identical.
#include "SavedDocument.h"
#include "ScopedInstall.h"
#include "clientTestSupport.h"
#include "docmodelFakes.h"
#include "LogicTestSupport.h"

#include "DocumentModel.h"
#include "HostApp.h"
#include "IStyleInfo.h"
#include "IXMLElement.h"
#include "ITextModel.h"
#include "TextFrames.h"
#include "TextStyles.h"
#include "XMLStructure.h"
#include "dtpQueryHolder.h"
#include "dtpDumpDocumentHandler.h"
#include "dtpPageItemText.h"
#include "dtpRef.h"
#include "dtpRunContext.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNStringUtils.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageFactory.h"
#include "inVORNPageItemTextHelper.h"
#include "inVORNTextIterator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace clienttest;

namespace {

std::u16string ref(const std::u16string& attribute, const std::u16string& more = u"") {
    return u"<VORNREF A=\"" + attribute + u"\" C=\"ctx-en\" " + more + u"O=\"P-100\" OT=\"Product\" W=\"ws-main\" />";
}

class HostStoryGolden : public ClientTest {
protected:
    HostStoryGolden() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        db = DocumentModel::NewDocument();
        TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, {});
        TextStyles::CreateStyle(db, IStyleInfo::kCharacter, u"Bold", kInvalidUID, {});
        for (const char16_t* style : {u"ProductName", u"even", u"odd"})
            TextStyles::CreateStyle(db, IStyleInfo::kParagraph, style, kInvalidUID, {});
        const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        frame = UIDRef(db, TextFrames::CreateTextFrame(db, spread, {10, 10, 500, 700}));
        model = InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame.GetUID()), IID_ITEXTMODEL);
    }
    std::unique_ptr<dtpPageItemText> item() {
        std::unique_ptr<dtpPageItem> made = inVORNLogicUtils::createPageItem(frame);
        if (!dynamic_cast<dtpPageItemText*>(made.get())) return nullptr;
        return std::unique_ptr<dtpPageItemText>(static_cast<dtpPageItemText*>(made.release()));
    }
    int32_t process() {
        std::unique_ptr<dtpPageItemText> text = item();
        return text ? text->processRefs(dtpPageItemText::kProcessAll) : -1;
    }
    // The story with each element shown as "[" tag "|" content "]".
    std::u16string structure() {
        const StoryText& content = model->GetContent();
        std::u16string out;
        const std::u16string& text = content.Text();
        for (int32_t k = 0; k < static_cast<int32_t>(text.size()); ++k) {
            if (text[k] != TextChars::kMarker) {
                out += text[k];
                continue;
            }
            for (const TextOwner& marker : content.Markers()) {
                if (marker.position != k) continue;
                out += content.MarkersOf(marker.uid).first == k ? u"[" + XMLStructure::TagName(db, marker.uid) + u"|"
                                                                 : u"]";
                break;
            }
        }
        return out;
    }
    // The attributes of the story's elements in story order.
    std::vector<IXMLElement::Attributes> elementAttributes() {
        std::vector<IXMLElement::Attributes> out;
        const StoryText& content = model->GetContent();
        for (const TextOwner& marker : content.Markers()) {
            if (content.MarkersOf(marker.uid).first != marker.position) continue;
            InterfacePtr<IXMLElement> element(db, marker.uid, IID_IXMLELEMENT);
            out.push_back(element ? element->GetAttributes() : IXMLElement::Attributes());
        }
        return out;
    }
    std::u16string attributeOf(size_t index, const std::u16string& name) {
        const std::vector<IXMLElement::Attributes> all = elementAttributes();
        if (index >= all.size()) return u"<no element>";
        const auto found = all[index].find(name);
        return found == all[index].end() ? u"" : found->second;
    }
    // Entries of the frame that differ from the server.
    std::vector<dtpFrameUpdateData::UpdateItem> differences() {
        std::unique_ptr<dtpPageItemText> text = item();
        dtpQueryHolder queries;
        dtpFrameUpdateData data = text->getUpdateData(queries, false);
        std::vector<dtpFrameUpdateData::UpdateItem> changed;
        for (auto& [key, entries] : data.frames)
            for (auto& entry : entries)
                if (!text->compareFrameUpdateDataWithDB(data, entry, key, false)) changed.push_back(entry);
        return changed;
    }
    // An update of the frame with the default options; its result, and the texts it counted.
    bool update(int32_t& counted) {
        dtpRunContext::Scope run;
        dtpUpdateOptions options;
        options.initDefaults(false);
        std::unique_ptr<dtpPageItemText> text = item();
        const bool done = text && text->update(options);
        counted = run.counts().getCount(dtpUpdateCounts::kText);
        return done;
    }
    std::u16string paragraphStyleAt(const std::u16string& text) {
        const int32_t at = static_cast<int32_t>(model->GetContent().Text().find(text));
        return at < 0 ? u"<not found>" : styleName(model->GetContent().ParaAt(at).style);
    }
    // The story without the element markers.
    std::u16string shown() {
        std::u16string text = model->GetContent().Text();
        std::erase(text, u'\ufeff');
        return text;
    }
    std::string saved() { return SavedBytes(db, home() / "story.vdoc"); }
    std::filesystem::path home() const { return std::filesystem::path(data.path); }
    std::u16string styleName(UID style) {
        InterfacePtr<IStyleInfo> info(db, style, IID_ISTYLEINFO);
        return info ? info->GetName() : u"";
    }
    // Processing and updating change nothing while the server cannot answer.
    void expectUnchanged(const char* why) {
        const std::string before = saved();
        EXPECT_EQ(process(), 0) << why;
        dtpUpdateOptions options;
        options.initDefaults(true);
        std::unique_ptr<dtpPageItemText> text = item();
        ASSERT_TRUE(text);
        EXPECT_FALSE(text->update(options)) << why;
        EXPECT_EQ(saved(), before) << why;
    }
    // A server answering 503, then a stopped server: neither changes the story.
    void expectServerFailuresChangeNothing() {
        answerUnavailable();
        client.clearCaches(false);
        expectUnchanged("503");
        server->server->clearInjections();
        stopServer();
        client.clearCaches(false);
        expectUnchanged("server stopped");
    }

    HostApp app;
    inVORNPageFactory factory;
    ScopedInstance<dtpObjectRetrievalInterface> installedClient{&client};
    ScopedInstance<dtpPageFactory> installedFactory{&factory};
    IDataBase* db = nullptr;
    UIDRef frame;
    InterfacePtr<ITextModel> model;
};

}  // namespace

TEST_F(HostStoryGolden, ValuesArePlacedMarkedAndKeptWhenTheServerFails) {
    model->Insert(0, u"Name: " + ref(u"name") + u"\r" + ref(u"description") + u"\rNote: " + ref(u"note"));
    EXPECT_EQ(process(), 3);
    EXPECT_EQ(shown(), u"Name: Hex bolt M8x40\rZinc-plated steel, strength 8.8, thread to the head.\rNote: "
                       u"<VORNREF A=\"note\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" W=\"ws-main\" />\r");

    // Two elements in ref form, each with its placed value.
    inVORNPageItemTextHelper helper(frame);
    inVORNTextIterator it(&helper);
    ASSERT_EQ(it.next(), dtpVORNTextIterator::kRefForm);
    EXPECT_EQ(it.getAttribute(u"PV"), u"Hex bolt M8x40");
    ASSERT_EQ(it.next(), dtpVORNTextIterator::kRefForm);
    EXPECT_EQ(it.getAttribute(u"A"), u"description");

    // The description keeps its character styles: "strength 8.8" is bold, the rest is not.
    const std::u16string text = model->GetContent().Text();
    const int32_t strength = static_cast<int32_t>(text.find(u"strength"));
    EXPECT_EQ(styleName(model->GetContent().CharAt(strength).style), u"Bold");
    EXPECT_NE(styleName(model->GetContent().CharAt(static_cast<int32_t>(text.find(u"thread to"))).style), u"Bold");

    expectServerFailuresChangeNothing();
}

TEST_F(HostStoryGolden, ANameStyleStaysInTheNameParagraph) {
    model->Insert(0, ref(u"name") + u"\rFeatures:\rplain");
    EXPECT_EQ(process(), 1);
    EXPECT_EQ(shown(), u"Hex bolt M8x40\rFeatures:\rplain\r");
    EXPECT_EQ(paragraphStyleAt(u"Hex bolt"), u"ProductName");
    EXPECT_EQ(paragraphStyleAt(u"Features:"), u"");
    EXPECT_EQ(paragraphStyleAt(u"plain"), u"");
}

TEST_F(HostStoryGolden, AnEmptyValueIsCutAwayAndUpdatesFollowTheServer) {
    const std::u16string note = ref(u"note", u"DB=\"6\" ");
    model->Insert(0, u"Name: " + ref(u"name") + u"\r" + ref(u"features", u"RS=\"\\n\" ") + u"\rNote: " + note);
    EXPECT_EQ(process(), 3);
    EXPECT_EQ(structure(), u"Name: [VORNREF|Hex bolt M8x40]\r[VORNREF|DIN 933\rZinc plated\rFully threaded]\r[VORNREF|]\r");
    EXPECT_EQ(attributeOf(0, u"PV"), u"Hex bolt M8x40");
    EXPECT_EQ(attributeOf(2, u"DELT"), u"<pstyle:[Default Paragraph]>Note: " + dtpRef::escapeTagText(note));

    // Nothing changed on the server: nothing differs, nothing is written or counted.
    std::string before = saved();
    EXPECT_TRUE(differences().empty());
    int32_t counted = -1;
    EXPECT_TRUE(update(counted));
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(saved(), before);

    // The name changes: one entry with both texts over the element's range, then rewritten.
    changeData("catalogue.xml", "<value>Hex bolt M8x40</value>", "<value>Hex bolt M8x45</value>");
    restartServer();
    const std::vector<dtpFrameUpdateData::UpdateItem> changed = differences();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].dataValue, u"Hex bolt M8x40");
    EXPECT_EQ(changed[0].dbValue, u"Hex bolt M8x45");
    const std::pair<int32_t, int32_t> markers = model->GetContent().MarkersOf(model->GetContent().Markers()[0].uid);
    EXPECT_EQ(changed[0].start, markers.first);
    EXPECT_EQ(changed[0].end, markers.second + 1);
    EXPECT_TRUE(update(counted));
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(structure(), u"Name: [VORNREF|Hex bolt M8x45]\r[VORNREF|DIN 933\rZinc plated\rFully threaded]\r[VORNREF|]\r");
    EXPECT_EQ(attributeOf(0, u"PV"), u"Hex bolt M8x45");

    // A server that cannot answer: the update fails and keeps ranges, placed values, the deleted
    // text and the markers; the document is saved byte for byte as before.
    changeData("catalogue.xml", "<value>Hex bolt M8x45</value>", "<value>Hex bolt M8x50</value>");
    changeData("catalogue.xml", "<attribute id=\"note\"/>", "<attribute id=\"note\"><value>Stainless on request</value></attribute>");
    restartServer();
    answerUnavailable();
    before = saved();
    EXPECT_FALSE(update(counted));
    EXPECT_EQ(counted, 0);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(attributeOf(2, u"DELT"), u"<pstyle:[Default Paragraph]>Note: " + dtpRef::escapeTagText(note));
    server->server->clearInjections();

    // The note has a value: its label comes back with it, marked, without deleted text.
    client.clearCaches(false);
    EXPECT_TRUE(update(counted));
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(structure(), u"Name: [VORNREF|Hex bolt M8x50]\r[VORNREF|DIN 933\rZinc plated\rFully "
                           u"threaded]\rNote: [VORNREF|Stainless on request]\r");
    EXPECT_EQ(attributeOf(2, u"DELT"), u"");
    EXPECT_EQ(attributeOf(2, u"PV"), u"Stainless on request");
}

TEST_F(HostStoryGolden, ConditionsGroupsAndRepeatsFollowTheServer) {
    model->Insert(0, u"<VORNCOND RA=\"1\" >N: " + ref(u"note") + u"</VORNCOND>|<VORNCOND RA=\"1\" >T: " +
                         ref(u"thread") +
                         u"</VORNCOND>|<VORNGROUP AG=\"G-tech\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" RS=\"; \" "
                         u"W=\"ws-main\" ></VORNGROUP>\r<VORNREPEAT C=\"ctx-en\" ELS=\"even\" NF=\"nf-products\" "
                         u"O=\"PG-nuts\" OLS=\"odd\" OT=\"productgroup\" RS=\"\\n\" W=\"ws-main\" ><VORNREF "
                         u"A=\"weight\" /></VORNREPEAT>");
    process();
    // The empty note's condition is hidden, the thread's kept; the group shows its three
    // attributes, the repeat one block per child of the product group with the line styles in turn.
    EXPECT_EQ(structure(), u"[VORNCOND|]|[VORNCOND|T: [VORNREF|M8]]|[VORNGROUP|[VORNAGOBJ|[VORNREF|M8]]; "
                           u"[VORNAGOBJ|[VORNREF|40 mm]]; [VORNAGOBJ|[VORNREF|17.6 g]]]\r[VORNREPEAT|[VORNOBJ|"
                           u"[VORNREF|1.1 g]]\r[VORNOBJ|[VORNREF|5.0 g]]]\r");
    std::vector<std::u16string> blocks;
    for (const IXMLElement::Attributes& attributes : elementAttributes())
        if (attributes.count(u"O") && attributes.at(u"O").starts_with(u"P-") && attributes.count(u"A") == 0 &&
            attributes.count(u"AG") == 0)
            blocks.push_back(attributes.at(u"O"));
    EXPECT_EQ(blocks, (std::vector<std::u16string>{u"P-300", u"P-400"}));
    EXPECT_EQ(paragraphStyleAt(u"1.1 g"), u"odd");  // blocks count from 0: the first is odd
    EXPECT_EQ(paragraphStyleAt(u"5.0 g"), u"even");

    // "length" leaves the group, a child joins the product group and the note gets a value.
    changeData("AttributeGroupWS.xml", "<member attribute=\"length\"/>", "");
    changeData("catalogue.xml", "<object type=\"productgroup\" id=\"PG-nuts\" name=\"Nuts and washers\">",
               "<object type=\"productgroup\" id=\"PG-nuts\" name=\"Nuts and washers\"><object type=\"Product\" "
               "id=\"P-600\" name=\"Lock nut M8\"><attribute id=\"weight\"><value>5.5 g</value></attribute>"
               "</object>");
    changeData("catalogue.xml", "<attribute id=\"note\"/>", "<attribute id=\"note\"><value>Stainless on request</value></attribute>");
    restartServer();
    int32_t counted = 0;
    EXPECT_TRUE(update(counted));
    EXPECT_EQ(structure(), u"[VORNCOND|N: [VORNREF|Stainless on request]]|[VORNCOND|T: [VORNREF|M8]]|[VORNGROUP|"
                           u"[VORNAGOBJ|[VORNREF|M8]]; [VORNAGOBJ|[VORNREF|17.6 g]]]\r[VORNREPEAT|[VORNOBJ|[VORNREF|1.1 "
                           u"g]]\r[VORNOBJ|[VORNREF|5.0 g]]\r[VORNOBJ|[VORNREF|5.5 g]]]\r");

    expectServerFailuresChangeNothing();
}

// Blocks an update appends are copies of the first block and keep its paragraph style, not the
// style of the block they follow.
TEST_F(HostStoryGolden, AppendedRepeatBlocksTakeTheFirstBlocksParagraphStyle) {
    model->Insert(0, u"<VORNREPEAT C=\"ctx-en\" ELS=\"even\" L1S=\"first\" NF=\"nf-products\" O=\"PG-nuts\" "
                     u"OLS=\"odd\" OT=\"productgroup\" RS=\"\\n\" W=\"ws-main\" ><VORNREF A=\"weight\" /></VORNREPEAT>");
    process();
    EXPECT_EQ(structure(), u"[VORNREPEAT|[VORNOBJ|[VORNREF|1.1 g]]\r[VORNOBJ|[VORNREF|5.0 g]]]\r");
    EXPECT_EQ(paragraphStyleAt(u"1.1 g"), u"first");
    EXPECT_EQ(paragraphStyleAt(u"5.0 g"), u"even");

    std::string added;
    for (const char* weight : {"5.5", "6.5", "7.5"})
        added += std::string("<object type=\"Product\" id=\"P-6") + weight[0] + weight[2] +
                 "\" name=\"Nut\"><attribute id=\"weight\"><value>" + weight + " g</value></attribute></object>";
    const std::string group = "<object type=\"productgroup\" id=\"PG-nuts\" name=\"Nuts and washers\">";
    changeData("catalogue.xml", group, group + added);
    restartServer();
    int32_t counted = 0;
    EXPECT_TRUE(update(counted));
    EXPECT_EQ(structure(), u"[VORNREPEAT|[VORNOBJ|[VORNREF|1.1 g]]\r[VORNOBJ|[VORNREF|5.0 g]]\r[VORNOBJ|[VORNREF|5.5 "
                           u"g]]\r[VORNOBJ|[VORNREF|6.5 g]]\r[VORNOBJ|[VORNREF|7.5 g]]]\r");
    const std::u16string expected[][2] = {
        {u"1.1 g", u"first"}, {u"5.0 g", u"even"}, {u"5.5 g", u"first"}, {u"6.5 g", u"first"}, {u"7.5 g", u"first"}};
    for (const auto& [text, style] : expected) EXPECT_EQ(paragraphStyleAt(text), style) << dtpVORNStringUtils::toUTF8(text);
}

TEST_F(HostStoryGolden, TheDumpWritesTheFramesRunsAndPlacedValues) {
    model->Insert(0, u"Name: " + ref(u"name") + u" & more");
    ASSERT_EQ(process(), 1);
    docmodel_test::RecordingDump dump;
    dtpXMLElement description;
    item()->writeXMLDescription(description);
    std::u16string text;
    for (const dtpXMLElement& child : description.children)
        if (dtpDumpDocumentHandler::isVerbatim(child)) text += child.getAttribute(dtpDumpDocumentHandler::kVerbatim);
    const std::u16string tag = u"<VORNREF A=\"name\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" PV=\"Hex bolt M8x40\" W=\"ws-main\" >";
    EXPECT_EQ(text, u"<STATICTEXT>Name: </STATICTEXT>\n" + tag + u"Hex bolt M8x40</VORNREF>\n<STATICTEXT> &amp; more</STATICTEXT>\n");
}

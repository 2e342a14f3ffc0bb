// Reference tags in a stand-in story against the test server, through the host's text helper and
// text iterator: values placed as marked elements, the description with its paragraph and
// character styles; with the server answering 503 or stopped, processing and update fail and the
// saved document stays byte-identical.
#include "../dbinterface/clientTestSupport.h"
#include "LogicTestSupport.h"

#include "DocumentModel.h"
#include "HostApp.h"
#include "IStyleInfo.h"
#include "ITextModel.h"
#include "TextFrames.h"
#include "TextStyles.h"
#include "dtpPageItemText.h"
#include "dtpRef.h"
#include "dtpUpdateOptions.h"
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

// Places reference tags in a story and checks the result in the host's own document model, first
// with a working server and then with a failing one. The tags built here go into the story as
// plain text; processing turns those with a value into marked elements. The fixture connects the
// client and the page factory through global instances, which must be set before a page item is
// made and cleared before the fixture goes. Failure is judged by saving the document before and
// after and comparing the bytes.
std::u16string ref(const std::u16string& attribute) {
    return u"<VORNREF A=\"" + attribute + u"\" C=\"ctx-en\" O=\"P-100\" OT=\"product\" W=\"ws-main\" />";
}

class HostStoryGolden : public ClientTest {
protected:
    HostStoryGolden() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        dtpObjectRetrievalInterface::setInstance(&client);
        dtpPageFactory::setInstance(&factory);
        db = DocumentModel::NewDocument();
        TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, {});
        TextStyles::CreateStyle(db, IStyleInfo::kCharacter, u"Bold", kInvalidUID, {});
        const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        frame = UIDRef(db, TextFrames::CreateTextFrame(db, spread, {10, 10, 500, 700}));
        model = InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame.GetUID()), IID_ITEXTMODEL);
    }
    // Undoes SetUp in reverse. The global instances point at members of this fixture, so they are
    // cleared while those members still exist; otherwise a later test could reach a destroyed
    // object.
    void TearDown() override {
        dtpPageFactory::setInstance(nullptr);
        dtpObjectRetrievalInterface::setInstance(nullptr);
        ClientTest::TearDown();
    }
    // The type is checked before release() gives up ownership. If the frame yields another kind of
    // item, made still owns it and destroys it, and the caller gets null.
    std::unique_ptr<dtpPageItemText> item() {
        std::unique_ptr<dtpPageItem> made = inVORNLogicUtils::createPageItem(frame);
        if (!dynamic_cast<dtpPageItemText*>(made.get())) return nullptr;
        return std::unique_ptr<dtpPageItemText>(static_cast<dtpPageItemText*>(made.release()));
    }
    // Gives -1 when there is no text item, which keeps that case apart from 0, the count expected
    // when the server cannot answer.
    int32_t process() {
        std::unique_ptr<dtpPageItemText> text = item();
        return text ? text->processRefs(dtpPageItemText::kProcessAll) : -1;
    }
    // The story without the element markers.
    std::u16string shown() {
        std::u16string text = model->GetContent().Text();
        std::erase(text, u'\ufeff');
        return text;
    }
    // Each call overwrites the same file and returns its content. Binary mode keeps line ends
    // untranslated, so the comparison is one of exact bytes.
    std::string saved() {
        const std::string path = (home() / "story.vdoc").string();
        EXPECT_TRUE(DocumentModel::SaveAs(db, path));
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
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
        text->update(options);
        EXPECT_EQ(saved(), before) << why;
    }

    // Members are destroyed in reverse order, so model lets go of its interface before app, the
    // host it belongs to, is gone.
    HostApp app;
    inVORNPageFactory factory;
    IDataBase* db = nullptr;
    UIDRef frame;
    InterfacePtr<ITextModel> model;
};

}  // namespace

TEST_F(HostStoryGolden, ValuesArePlacedMarkedAndKeptWhenTheServerFails) {
    model->Insert(0, u"Name: " + ref(u"name") + u"\r" + ref(u"description") + u"\rNote: " + ref(u"note"));
    // All three tags count, although the note stays in the story as tag text. That remaining tag
    // also gives the later failing runs something to process. The closing \r is the story's own
    // end character, pushed back by the insert at 0.
    EXPECT_EQ(process(), 3);
    EXPECT_EQ(shown(), u"Name: Hex bolt M8x40\rZinc-plated steel, strength 8.8, thread to the head.\rNote: "
                       u"<VORNREF A=\"note\" C=\"ctx-en\" O=\"P-100\" OT=\"product\" W=\"ws-main\" />\r");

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

    vorntest::Injection unavailable;
    unavailable.kind = vorntest::Injection::Kind::Status;
    unavailable.status = 503;
    unavailable.count = 0;
    inject(unavailable);
    // Without this, values kept from the first processing could be used and the 503 would not be
    // met.
    client.clearCaches(false);
    expectUnchanged("503");
    // Removed before the stop, so that the second round fails because of the stopped server and
    // not because of the injected status.
    server->server->clearInjections();

    server->server->stop();
    client.clearCaches(false);
    expectUnchanged("server stopped");
}

// The document dump of a stand-in document: a text frame whose story runs over writes what it
// shows, then the rest in its OVERSET block, and the whole dump is well-formed XML.
#include "LogicTestSupport.h"
#include "ScopedInstall.h"

#include "ITextModel.h"
#include "TextFrames.h"
#include "dtpDocument.h"
#include "dtpDocumentDumpWriter.h"
#include "inVORNDocumentHelper.h"
#include "inVORNPageFactory.h"

#include <pugixml.hpp>

namespace {

class DocumentDumpOnHost : public LogicHost {
protected:
    inVORNPageFactory factory;
    ScopedInstance<dtpPageFactory> installedFactory{&factory};
};

TEST_F(DocumentDumpOnHost, AFrameWhoseStoryRunsOverShowsItsOversetBlock) {
    IDataBase* db = DocumentModel::NewDocument();
    const UID frame = TextFrames::CreateTextFrame(db, firstSpread(db), {10, 10, 110, 40});
    InterfacePtr<ITextModel> model(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL);
    model->Insert(0, u"Shown first line\rThe rest runs over & on");
    dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
    const std::string text = dtpDocumentDumpWriter::dumpDocumentToString(document, true);

    pugi::xml_document parsed;
    ASSERT_TRUE(parsed.load_string(text.c_str())) << text;
    const pugi::xml_node item = parsed.child("DOCUMENT").child("PAGEITEM");
    EXPECT_STREQ(item.attribute("TYPE").value(), "TEXT");
    EXPECT_STREQ(item.attribute("ID").value(), std::to_string(frame).c_str());
    const std::string shown = item.child("STATICTEXT").text().get();
    const std::string overset = item.child("OVERSET").child("STATICTEXT").text().get();
    // Two lines fit the frame; the rest of the second paragraph does not.
    EXPECT_EQ(shown.find("Shown first line"), 0u) << text;
    EXPECT_EQ(shown.find("over"), std::string::npos) << text;
    EXPECT_EQ(overset, "over & on") << text;
}

}  // namespace

// The XML-file import into a text-range element: content, nested elements, attributes, options and
// the refusals that leave the story as it was.
#include "TestFolder.h"
#include "TextTestSupport.h"

#include "Boss.h"
#include "IWorkspace.h"
#include "IDocument.h"
#include "HostText.h"
#include "IXMLElement.h"
#include "IXMLImport.h"
#include "XMLImport.h"
#include "XMLStructure.h"

#include <gtest/gtest.h>

namespace {

// Imports XML files into a marked range of a story and checks the text and element tree that
// result, or that a refused file changes nothing. Each test starts from the text ab--cd with an
// element around the dashes, so imported text appears between ab and cd. The import helper writes
// a file and hands it to importFile, which runs the command; tree and range then read the elements
// back. The model, story and index fields are initialised from those declared before them, so
// their order must stay.
class XMLImportTest : public ::testing::Test {
protected:
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<ITextModel> model = NewStoryWithText(db, u"ab--cd");
    UID story = GetUID(model.get());
    UID index = XMLStructure::MarkRange(db, story, 2, 4, u"AlphaIndex");  // ab|--|cd

    // Writes the XML to a file and imports it into the element with the command; its error code.
    ErrorCode import(const std::string& xml, UID element, bool keepWhiteSpace = true) {
        const std::string path = TestFile("index.xml");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the import opens it.
        std::ofstream(path, std::ios::binary) << xml;
        return importFile(path, element, keepWhiteSpace);
    }
    ErrorCode importFile(const std::string& path, UID element, bool keepWhiteSpace = true) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kImportXMLFileCmdBoss));
        InterfacePtr<IImportXMLData> data(
            static_cast<IImportXMLData*>(CreateObject(kImportXMLDataBoss, IID_IIMPORTXMLDATA)));
        // The options belong to the same object as the import data, so the one pointer put into
        // the command's slot carries both.
        InterfacePtr<IXMLImportOptions> options(data, IID_IXMLIMPORTOPTIONS);
        InterfacePtr<IPMUnknownData> slot(cmd, IID_IPMUNKNOWNDATA);
        // An ASSERT would not compile here, because it returns without a value.
        EXPECT_TRUE(cmd && data && options && slot);
        data->Set(db, path, UIDRef(db, element), 0);
        options->SetKeepWhiteSpace(keepWhiteSpace);
        slot->SetPMUnknown(data.get());
        return CmdUtils::ProcessCommand(cmd.get());
    }
    InterfacePtr<IXMLElement> element(UID uid) { return InterfacePtr<IXMLElement>(db, uid, IID_IXMLELEMENT); }
    // The element's tree as text: tag[attributes](children).
    std::string tree(UID uid) {
        std::string out = HostText::ToUTF8(XMLStructure::TagName(db, uid));
        for (const auto& [name, value] : element(uid)->GetAttributes())
            out += "[" + HostText::ToUTF8(name) + "=" + HostText::ToUTF8(value) + "]";
        if (element(uid)->GetChildCount() == 0) return out;
        out += "(";
        // Children are written in order and separated by one space; an element without children
        // gets no brackets.
        for (int32_t i = 0; i < element(uid)->GetChildCount(); ++i)
            out += (i ? " " : "") + tree(element(uid)->GetNthChildUID(i));
        return out + ")";
    }
    std::string range(UID uid) {
        // The range starts behind the opening marker and stops before the closing one. In ab|--|cd
        // the markers are at 2 and 5, so it covers 3 and 4, the two dashes.
        auto [s, e] = XMLStructure::MarkerPositions(db, uid);
        return HostText::ToUTF8(model->GetContent().Range(s + 1, e));
    }
};

TEST_F(XMLImportTest, TheFilesContentReplacesTheElementsTextWithNestedElements) {
    ASSERT_NE(index, kInvalidUID);
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<AlphaIndex lang=\"en\"><Letter>A</Letter>\n"
        "<Entry id=\"7\">Apple &amp; pear<PageNumber>\t3</PageNumber></Entry>"
        "<Entry><![CDATA[<b>]]></Entry></AlphaIndex>";
    ASSERT_EQ(import(xml, index), kSuccess);
    // The file's top element becomes no new element: its content and its lang attribute go to the
    // target. White space is kept, so the line break after Letter shows as a slash, and the CDATA
    // text stays literal.
    EXPECT_EQ(Visible(model.get()), "ab||A|/|Apple & pear|\t3|||<b>||cd");
    EXPECT_EQ(tree(index), "AlphaIndex[lang=en](Letter Entry[id=7](PageNumber) Entry)");
    UID entry = element(index)->GetNthChildUID(1);
    // The bytes EF BB BF are the marker character U+FEFF in UTF-8: the outer range includes the
    // markers of the element nested in it.
    EXPECT_EQ(range(entry), "Apple & pear\xEF\xBB\xBF\t3\xEF\xBB\xBF");
    EXPECT_EQ(range(element(entry)->GetNthChildUID(0)), "\t3");
    // A second import replaces the first one's text and elements.
    app.Commands().KeepHistory(true);
    ASSERT_EQ(import("<AlphaIndex>\n<Letter>B</Letter>\n</AlphaIndex>", index, false), kSuccess);
    EXPECT_EQ(Visible(model.get()), "ab||B||cd");
    // Without white space both line breaks are gone. The second file has no lang attribute, yet
    // the one from the first import remains.
    EXPECT_EQ(tree(index), "AlphaIndex[lang=en](Letter)");
    EXPECT_EQ(app.Commands().History().back(), u"Import XML");
}

TEST_F(XMLImportTest, RefusedFilesLeaveTheStoryAsItWas) {
    std::string deep;
    // Counting from 0 up to and including the limit plus one gives two levels more than the limit.
    for (int i = 0; i <= XMLImport::kMaxDepth + 1; ++i) deep += "<e>";
    std::string closing;
    for (int i = 0; i <= XMLImport::kMaxDepth + 1; ++i) closing += "</e>";
    struct Case {
        const char* what;
        std::string xml;
    };
    for (const Case& c : {Case{"not well formed", "<AlphaIndex><Letter>A</AlphaIndex>"}, Case{"empty", ""},
                          Case{"nested too deep", deep + closing}}) {
        const StoryText before = model->GetContent();
        EXPECT_EQ(import(c.xml, index), kFailure) << c.what;
        // Compares the whole content, not only the visible characters.
        EXPECT_TRUE(model->GetContent() == before) << c.what;
        EXPECT_EQ(element(index)->GetChildCount(), 0) << c.what;
    }
    EXPECT_EQ(importFile(TestFile("missing.xml"), index), kFailure);
    // An element that is no text range cannot take text.
    UID loose = XMLStructure::NewElement(db, u"Loose");
    EXPECT_EQ(import("<a>x</a>", loose), kFailure);
    EXPECT_EQ(Visible(model.get()), "ab|--|cd");
}

TEST_F(XMLImportTest, ADocumentTypeIsNeitherReadNorExpanded) {
    // The file really exists, so reading it would show up in the story.
    const std::string secret = TestFile("secret.txt");
    std::ofstream(secret) << "SECRET";
    const std::string xml = "<!DOCTYPE AlphaIndex [<!ENTITY s SYSTEM \"file://" + secret +
                            "\"><!ENTITY i \"inner\">]><AlphaIndex>&s;&i;&#x41;</AlphaIndex>";
    ASSERT_EQ(import(xml, index), kSuccess);
    // Both entity references stay as literal text, while the character reference for 0x41 still
    // becomes an A.
    EXPECT_EQ(Visible(model.get()), "ab|&s;&i;A|cd");
}

TEST_F(XMLImportTest, TheDocumentsOptionsPersistAndADataObjectCopiesThem) {
    InterfacePtr<IDocument> doc(db, db->GetRootUID(), IID_IDOCUMENT);
    // The document keeps its options on its workspace, not on the document object.
    InterfacePtr<IXMLImportOptions> docOptions(db, doc->GetDocWorkSpace(), IID_IXMLIMPORTOPTIONS);
    ASSERT_TRUE(docOptions);
    EXPECT_TRUE(docOptions->GetKeepWhiteSpace());
    docOptions->SetKeepWhiteSpace(false);
    InterfacePtr<IXMLImportOptions> copy(
        static_cast<IXMLImportOptions*>(CreateObject(kImportXMLDataBoss, IID_IXMLIMPORTOPTIONS)));
    copy->CopyFrom(docOptions.get());
    EXPECT_FALSE(copy->GetKeepWhiteSpace());
}

}  // namespace

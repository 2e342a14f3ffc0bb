// The script objects against the test server: log-in, server documents by every document option,
// placing through page items and pages, the document methods' checks, a placement's replay script
// run as a job, and a job's placement with the user's handler script.
#include "LogicScriptTest.h"

#include "DocumentCache.h"
#include "FileContent.h"
#include "IDocument.h"
#include "IDocumentUtils.h"
#include "IGeometry.h"
#include "ISpread.h"
#include "ITextModel.h"
#include "IinVORNPageItemData.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "EventScriptSupport.h"
#include "dtpCachedDoc.h"
#include "dtpProcessFolderChange.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpXMLElement.h"
#include "inVORNDocumentHelper.h"

#include <algorithm>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

class ScriptServer : public ServerScriptTest {
protected:
    UID firstSpread(IDataBase* db) const {
        return InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    }
    // Every file of the data folder holding the text.
    std::vector<std::string> filesWith(const std::string& text) const {
        std::vector<std::string> found;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data.path))
            if (entry.is_regular_file() && ReadFile(entry.path().string()).find(text) != std::string::npos)
                found.push_back(entry.path().string());
        return found;
    }
    void closeAll() {
        dtpCachedDoc::clearCache();
        std::vector<IDataBase*> open = app.Documents();
        for (IDataBase* db : open) Utils<IDocumentUtils>()->Close(UIDRef(db, db->GetRootUID()), false, 0, 0);
    }
};

TEST_F(ScriptServer, ConnectAnswersTheLogInAndNeverLogsThePassword) {
    db.updateAccessToken("");
    EXPECT_EQ(runValue(connect()), u"true");
    EXPECT_TRUE(dtpLog::getInstance().isMonitoring());
    const std::string marker = "marker-Pw-7731";
    EXPECT_EQ(runValue(connect(marker)), u"false");
    // A proxy's port and credentials count only with a proxy server.
    EXPECT_EQ(runValue("app.vornLogicPlugin.connectToDatabase('" + dtpVORNStringUtils::toUTF8(server->http()) +
                       "', 'demo', 'demo', undefined, 3128, 'proxyUser', '" + marker + "')"),
              u"true");
    EXPECT_EQ(db.getConnectionData().proxyPort, 0);
    EXPECT_EQ(db.getConnectionData().proxyUser, u"");
    EXPECT_EQ(db.getConnectionData().proxyPassword, "");
    EXPECT_EQ(errorCode("app.vornLogicPlugin.connectToDatabase('x', 'demo')"), ScriptCodes::kParameterError);
    EXPECT_EQ(filesWith(marker), std::vector<std::string>{});
}

TEST_F(ScriptServer, DocumentOptionsOpenKeptDocumentsOrCopiesWithTheKindReset) {
    struct Case {
        int option;
        const char* object;
        const char* type;
        bool kept;    // by the document cache
        bool copy;    // a new document, bound to no file
        bool reset;   // document kind DL 0
    } cases[] = {
        {0, "TPL-product", "DTPDocument", true, false, false},
        {1, "P-100", "Product", true, false, true},  // its default template, TPL-product
        {2, "P-100", "Product", false, true, true},
        {3, "V-AP", "Version", false, true, true},  // the publication's master, TPL-pub
        {4, "TPL-product", "DTPDocument", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const std::u16string text = runValue(
            "var d = app.vornLogicPlugin.openDocumentFromVornDb('ctx-en', 'ws-main', '" + std::string(c.object) +
            "', '" + c.type + "', " + std::to_string(c.option) + "); d.vornDocumentData");
        dtpVORNDocDataHolder record;
        record.fromString(text);
        if (c.reset) EXPECT_EQ(record.documentKind, dtpVORNDocDataHolder::kNoKind);
        else EXPECT_NE(record.documentKind, dtpVORNDocDataHolder::kNoKind) << dtpVORNStringUtils::toUTF8(text);
        bool kept = false;
        for (const DocumentCache::CachedDocument& entry : DocumentCache::getInstance().getEntries()) kept |= entry.keep;
        EXPECT_EQ(kept, c.kept);
        bool unbound = false;
        for (IDataBase* db : app.Documents()) unbound |= db->GetFilePath().empty();
        EXPECT_EQ(unbound, c.copy);
        closeAll();
    }
}

TEST_F(ScriptServer, PropertyPlaceFillsTheFrameInOneStepThatUndoRestores) {
    IDataBase* db = DocumentModel::NewDocument();
    const UID frame = TextFrames::CreateTextFrame(db, firstSpread(db), PMRect(40, 40, 240, 140));
    InterfacePtr<ITextModel> story(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL);
    auto itemRecord = [&] {
        return InterfacePtr<IinVORNPageItemData>(db, frame, IID_IINVORNPAGEITEMDATA)->get()->toString();
    };
    const std::u16string textBefore = story->GetContent().Text(), recordBefore = itemRecord();
    const std::string item = "app.documents[0].pages.item(0).allPageItems[0]";
    EXPECT_EQ(runValue(item + ".placeAttributeText('P-100', 'Product', 'name', 0, 0, 'V-AP-en')"), u"true");
    EXPECT_NE(story->GetContent().Text().find(u"Hex bolt M8x40"), std::u16string::npos);
    EXPECT_NE(itemRecord(), recordBefore);
    ASSERT_EQ(app.GetJournal().UndoStepNames(db).size(), 1u);
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(story->GetContent().Text(), textBefore);
    EXPECT_EQ(itemRecord(), recordBefore);

}

// The items on a document's first page, as their pasteboard bounds in z-order.
std::vector<PMRect> firstPageItems(IDataBase* db) {
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    const UIDList items = InterfacePtr<ISpread>(db, spreads->GetNthSpreadUID(0), IID_ISPREAD)->GetItemsOnPage(0);
    std::vector<PMRect> bounds;
    for (int32_t i = 0; i < items.Length(); ++i)
        bounds.push_back(PasteboardBounds(InterfacePtr<IGeometry>(db, items[i], IID_IGEOMETRY).get()));
    return bounds;
}

TEST_F(ScriptServer, TheReplayScriptOfAPlacementRunsAsAJobAndPlacesTheSame) {
    const std::string config = data.path + "config.xml";
    std::ofstream(config) << "<VORNAPPDATA PF=\"" << data.path << "\"/>";
    runValue("app.vornLogicPlugin.loadPreferences('" + config + "');"
             "var d = app.vornLogicPlugin.openDocumentFromVornDb('ctx-en', 'Main', 'V-AP-en', 'Version', 3);"
             "d.pages.item(0).xmlAction('<placedata x=\"20\" y=\"30\" versionid=\"V-AP-en\">"
             "<objectplace><objectref O=\"P-200\" OT=\"Product\"/></objectplace></placedata>')");
    ASSERT_EQ(app.Documents().size(), 1u);
    const std::vector<PMRect> placed = firstPageItems(app.Documents().front());
    ASSERT_FALSE(placed.empty());

    // The script as the log holds it, its placeholders (the masked passwords among them) filled in.
    const std::string log = ReadFile(data.logFile());
    const size_t start = log.rfind("var result = null;");
    ASSERT_NE(start, std::string::npos) << log;
    std::string script = log.substr(start, log.find("result;\n", start) + 8 - start);
    script = std::regex_replace(script, std::regex(R"(connectToDatabase\(("[^"]*"), ("[^"]*"), "[^"]*")"),
                                "connectToDatabase($1, $2, \"demo\"");
    script = std::regex_replace(script, std::regex(R"(, "[^"]*"\)\) \{)"), ", \"\")) {");
    script = std::regex_replace(script, std::regex(R"(\*PATH_TO_YOUR_CONFIG\.XML\*)"), config);
    closeAll();

    ASSERT_EQ(runValue(script).substr(0, 10), u"<placedata");
    std::vector<fs::path> saved;
    for (const fs::directory_entry& entry : fs::directory_iterator(data.path + "tmp"))
        if (entry.path().string().find("_P-200_") != std::string::npos) saved.push_back(entry.path());
    ASSERT_EQ(saved.size(), 1u);
    IDataBase* replayed = DocumentModel::Open(saved.front().string());
    ASSERT_NE(replayed, nullptr);
    EXPECT_EQ(firstPageItems(replayed), placed);
}

TEST_F(ScriptServer, APageRequestPlacesFromTheMarginBoxAndRepliesPasteboardCoordinates) {
    IDataBase* db = DocumentModel::NewDocument();
    double top = 0, left = 0, right = 0, bottom = 0;
    ASSERT_TRUE(inVORNDocumentHelper(UIDRef(db, db->GetRootUID())).getPageDimensions(top, left, right, bottom, 0));
    ASSERT_TRUE(top > 0 && left > 0);  // a margin box inside the page
    // Twice the same multi-version folds to one; another letter case is no multi-version.
    const std::string request =
        "<placedata x=\"0\" y=\"0\" versionid=\"V-AP-en\"><multiversionid versionid=\"V-AP-en\"/>"
        "<multiversionid versionid=\"V-AP-en\"/><MultiVersionID versionid=\"V-AP\"/>"
        "<objectplace><objectref O=\"P-200\" OT=\"Product\"/></objectplace></placedata>";
    dtpXMLElement reply;
    reply.fromString(runValue("app.documents[0].pages.item(0).xmlAction('" + request + "')"));
    EXPECT_EQ(reply.name, u"placedata");
    EXPECT_TRUE(reply.getBoolAttribute(u"isPasteboardLocation"));
    EXPECT_TRUE(reply.children.empty());
    // The reply's position is on the pasteboard, from the margin box's left edge (the placement
    // moves its y on past what it placed).
    EXPECT_DOUBLE_EQ(reply.getDoubleAttribute(u"x"), left);
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    const UIDList items = InterfacePtr<ISpread>(db, spreads->GetNthSpreadUID(0), IID_ISPREAD)->GetItemsOnPage(0);
    ASSERT_GT(items.Length(), 0);
    // Placed from the margin box's top-left corner, not the page's, whatever the template's page height.
    double itemsLeft = right, itemsTop = bottom;
    for (int32_t i = 0; i < items.Length(); ++i) {
        const PMRect bounds = PasteboardBounds(InterfacePtr<IGeometry>(db, items[i], IID_IGEOMETRY).get());
        itemsLeft = std::min(itemsLeft, bounds.left);
        itemsTop = std::min(itemsTop, bounds.top);
    }
    EXPECT_DOUBLE_EQ(itemsLeft, left);
    EXPECT_NEAR(itemsTop, top, 1e-6);
    // The template's references are filled with the product's name and description.
    std::u16string texts;
    for (int32_t i = 0; i < items.Length(); ++i)
        if (UID story = TextFrames::GetStory(db, items[i]); story != kInvalidUID)
            texts += InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->GetContent().Text();
    EXPECT_NE(texts.find(u"Hex bolt M8x60"), std::u16string::npos) << dtpVORNStringUtils::toUTF8(texts);
    EXPECT_NE(texts.find(u"strength 8.8, partial thread."), std::u16string::npos) << dtpVORNStringUtils::toUTF8(texts);
}

TEST_F(ScriptServer, DocumentMethodsCheckTheirListsAndPlansBeforeTheyChangeAnything) {
    IDataBase* db = DocumentModel::NewDocument();
    db->SetModified(false);
    EXPECT_EQ(errorCode("app.documents[0].relinkDocument(['V-1', 'V-2'], ['V-3'], [], [])"), ScriptCodes::kOperationFailed);
    EXPECT_EQ(errorCode("app.documents[0].relinkDocument([], [], ['PP-1'], [])"), ScriptCodes::kOperationFailed);
    // A text where a list belongs is told to the host's script error utilities, whose code it is.
    EXPECT_EQ(errorCode("app.documents[0].relinkDocument('V-1', [], [], [])"), kScriptWrongParameterTypeError);
    EXPECT_TRUE(app.GetJournal().UndoStepNames(db).empty());

    // An object without a detail mounts nothing and still answers the document.
    EXPECT_EQ(runValue("app.documents[0].mountPlannedPage('ctx-de', 'ws-main', 'PP-404', 'Planned Page').name"),
              InterfacePtr<IDocument>(db, db->GetRootUID(), IID_IDOCUMENT)->GetName().GetText());
    EXPECT_TRUE(app.GetJournal().UndoStepNames(db).empty());

    // A version the plan does not have is said on the document.
    dtpLog::getInstance().startMonitoring();
    runValue("app.documents[0].mountPlannedPage('ctx-de', 'ws-main', 'PP-12', 'Planned Page', 'V-NONE')");
    EXPECT_EQ(dtpLog::getInstance().getLastErrorText(), u"Version V-NONE not found for Plan PP-12\n");
    bool shown = false;
    for (const UIDRef& item : childrenOf(UIDRef(db, firstSpread(db))))
        if (UID story = TextFrames::GetStory(db, item.GetUID()); story != kInvalidUID)
            shown |= InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->GetContent().Text().find(
                         u"Version V-NONE not found for Plan PP-12") != std::u16string::npos;
    EXPECT_TRUE(shown);
}

// A market plan's document made without a version is its first variant's: Standard's own layers,
// nothing left without a version to mount.
TEST_F(ScriptServer, AMarketPlansDocumentWithoutAVersionIsMadeForItsFirstVariant) {
    ASSERT_EQ(runValue(connect()), u"true");
    const std::vector<IDataBase*> before = app.Documents();
    const uint64_t errors = dtpLog::getInstance().getTally().errors;
    EXPECT_FALSE(runValue("app.vornLogicPlugin.createDocumentFromPlan('ctx-de', 'Main', 'PP-15', 'Planned Page').name")
                     .empty());
    EXPECT_EQ(dtpLog::getInstance().getTally().errors, errors)
        << dtpVORNStringUtils::toUTF8(dtpLog::getInstance().getLastErrorText());
    const std::vector<IDataBase*> after = app.Documents();
    ASSERT_EQ(after.size(), before.size() + 1);
    IDataBase* made = after.back();
    const std::set<std::u16string> layers = inVORNDocumentHelper(UIDRef(made, made->GetRootUID())).getLayers(false);
    EXPECT_EQ(layers.count(u"Standard (Default - Deutsch) - Text"), 1u);
    EXPECT_EQ(layers.count(u"Export (Deutsch) - Text"), 0u);
}

}  // namespace

namespace {

// The event object's and the adjustment's log lines too.
class HandledPlacement : public ServerScriptTest {
protected:
    HandledPlacement() : ServerScriptTest({}, {{"dtpVORNLogicEvent", "finest"}, {"dtpModularPlaceHandler", "finest"}}) {}
};

// A job places P-100 through its page with the user's default handler script in the data folder:
// "beforeMount" moves the mount to x 200; "completedMountItems" ties the price frame to the second
// mounted item twice, between two marker reads, and destroys the image frame. (The block goes 400
// points down the page: higher, the template's centring puts it above the page, where the items
// have no page and a tie adjusts nothing.)
TEST_F(HandledPlacement, AJobsPlacementRunsTheHandlerWithinItsOneUndoStep) {
    writeHandlerScript(dtpVORNStringUtils::toUTF8(dtpVORNUtils::getVORNAppDataHolder().getWorkingFolderPath(
                           dtpVORNAppDataHolder::kScriptsFolder)),
                       "defaultHandler.jsx",
                       "var ev = app.vornLogicEvent;\n"
                       "var name = ev.getValue('event');\n"
                       "if (name == 'beforeMount') ev.setValue('mountX', '200');\n"
                       "if (name == 'completedMountItems') {\n"
                       "    var items = ev.allPageItems;\n"
                       "    ev.getValue('tying');\n"
                       "    ev.associate(1, items[3]);\n"
                       "    ev.associate(1, items[3]);\n"
                       "    ev.getValue('tied');\n"
                       "    ev.destroy(items[2]);\n"
                       "}\n");
    dtpProcessFolderChange::instance().notify();
    runValue("app.vornLogicPlugin.openDocumentFromVornDb('ctx-en', 'Main', 'V-AP-en', 'Version', 3)");
    ASSERT_EQ(app.Documents().size(), 1u);
    IDataBase* db = app.Documents().front();
    const std::vector<PMRect> before = firstPageItems(db);
    const size_t steps = app.GetJournal().UndoStepNames(db).size();

    runValue("app.documents[0].pages.item(0).placeObject('ctx-en', 'Main', 'P-100', 'Product', false, false, '', "
             "false, 0, 400, 'V-AP-en')");
    std::vector<double> lefts;
    for (const PMRect& bounds : firstPageItems(db))
        if (std::find(before.begin(), before.end(), bounds) == before.end()) lefts.push_back(bounds.left);
    std::sort(lefts.begin(), lefts.end());
    EXPECT_EQ(lefts, (std::vector<double>{200, 200, 370})) << "name and description at 200, the price at 370, no image";
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), steps + 1);
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(firstPageItems(db), before) << "one undo takes the placement, the destroyed frame with it";

    const std::string log = data.log();
    const size_t tying = log.find("getValue(tying)"), tied = log.find("getValue(tied)");
    ASSERT_TRUE(tying != std::string::npos && tied != std::string::npos) << log;
    const std::string between = log.substr(tying, tied - tying);
    size_t adjustments = 0;
    for (size_t at = between.find("adjust cnt=1"); at != std::string::npos; at = between.find("adjust cnt=1", at + 1))
        ++adjustments;
    EXPECT_EQ(adjustments, 1u) << between;
    for (const char* line : {"Message Enter place object, error 0", "Message Done place object, error 0"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

}  // namespace

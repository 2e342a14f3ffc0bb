// The document part of `./run demo`: a stand-in host with the logic plug-in's code, a new document
// whose text frame holds reference tags for product P-100 (its name, its features, its specs
// table); the tags are placed from the server, the document is updated (nothing changed on the
// server, so nothing is) and saved. Arguments: server URL, user, password and the data folder the
// connection part used (it holds the certificate authority to trust).

#include "DemoSession.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "ISpreadList.h"
#include "IStyleInfo.h"
#include "ITableModel.h"
#include "ITextModel.h"
#include "Tables.h"
#include "TextFrames.h"
#include "TextStyles.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpPageItemText.h"
#include "dtpUpdateCounts.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageFactory.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int32_t kTagCount = 3;
const std::u16string kTags =
    u"Name: <VORNREF A=\"name\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" W=\"ws-main\" />\r"
    u"Features:\r<VORNREF A=\"features\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" RS=\"\\n\" W=\"ws-main\" />\r"
    u"<VORNTABLE TT=\"specs\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" W=\"ws-main\" />";

std::string utf8(const std::u16string& text) { return dtpVORNStringUtils::toUTF8(text); }

UID anchoredAt(const StoryText& content, int32_t position) {
    for (const TextOwner& anchor : content.Anchors())
        if (anchor.position == position) return anchor.uid;
    return kInvalidUID;
}

// The logic plug-in's page factory and the server client installed for as long as it lives.
class LogicPlugIn {
public:
    LogicPlugIn() {
        dtpObjectRetrievalInterface::setInstance(&dtpObjectRetrievalClient::getInstance());
        dtpPageFactory::setInstance(&factory);
    }
    ~LogicPlugIn() {
        dtpPageFactory::setInstance(nullptr);
        dtpObjectRetrievalInterface::setInstance(nullptr);
    }
    LogicPlugIn(const LogicPlugIn&) = delete;
    LogicPlugIn& operator=(const LogicPlugIn&) = delete;

private:
    inVORNPageFactory factory;
};

// The story as placed, one line per paragraph; a table as its cell texts, one line per row.
void printStory(IDataBase* db, UID story) {
    const StoryText& content = InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->GetContent();
    std::u16string line;
    bool tableShown = false;
    for (int32_t k = 0; k < content.Length(); ++k) {
        const char16_t c = content.Text()[static_cast<size_t>(k)];
        if (c == TextChars::kParagraphEnd) {
            if (!(tableShown && line.empty())) std::printf("  %s\n", utf8(line).c_str());
            line.clear();
            tableShown = false;
        } else if (c == TextChars::kAnchor) {
            const UID table = anchoredAt(content, k);
            InterfacePtr<ITableModel> model(db, table, IID_ITABLEMODEL);
            if (!model) continue;
            for (int32_t row = 0; row < model->GetData().RowCount(); ++row) {
                std::string cells;
                for (const TableCell& cell : model->GetData().Cells())
                    if (cell.row == row)
                        cells += (cells.empty() ? "" : " | ") + utf8(Tables::CellText(db, table, row, cell.column));
                std::printf("  %s\n", cells.c_str());
            }
            k = Tables::TextRange(db, table).second - 1;  // past the cell texts
            tableShown = true;
        } else if (c != TextChars::kMarker) {
            line += c;
        }
    }
}

// Prints the counts of the last run; their sum.
int32_t printCounts(const char* what) {
    static const char* const kKinds[] = {"texts", "assets", "tables", "template sections", "repeat areas",
                                         "attribute groups"};
    std::printf("%s:", what);
    int32_t total = 0;
    for (int32_t kind = 0; kind < dtpUpdateCounts::kKindCount; ++kind) {
        const int32_t count = dtpUpdateCounts::getInstance().getCount(kind);
        std::printf(" %s %d%s", kKinds[kind], count, kind + 1 < dtpUpdateCounts::kKindCount ? "," : "\n");
        total += count;
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: vorndemo_document SERVER USER PASSWORD DATAFOLDER\n");
        return 2;
    }
    std::string folder = argv[4];
    dtpVORNAppDataHolder settings;
    if (!startDemoSession(folder, argv[1], argv[2], argv[3], settings)) return 1;

    HostApp app;
    app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    LogicPlugIn plugIn;
    IDataBase* db = DocumentModel::NewDocument();
    const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    const UID frame = TextFrames::CreateTextFrame(db, spread, {36, 36, 336, 436});
    const UID story = TextFrames::GetStory(db, frame);
    TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"ProductName", kInvalidUID, {});  // the names' style
    InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->Insert(0, kTags);

    dtpUpdateCounts::getInstance().reset();
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
    auto* text = dynamic_cast<dtpPageItemText*>(item.get());
    const int32_t placed = text ? text->processRefs(dtpPageItemText::kProcessAll) : -1;
    std::printf("Placed %d reference tags of product P-100; the story now reads:\n", placed);
    printStory(db, story);
    printCounts("Counted while placing");
    if (placed != kTagCount) {
        std::printf("Expected %d placed tags; see %slogs/\n", kTagCount, folder.c_str());
        return 1;
    }

    dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
    dtpUpdateOptions options;
    options.initDefaults(false);
    options.displayUpdateCount = false;
    options.tryTableContent = true;  // compare the table's cells with the server's instead of rebuilding it
    const bool updated = document.prefetchUpdateData(options);
    std::printf("Document update %s\n", updated ? "done" : "FAILED");
    const int32_t rewritten = printCounts("Updated");
    if (!updated || rewritten != 0) return 1;
    std::printf("Nothing changed on the server, so nothing was rewritten.\n");

    const std::string path = folder + "demo.vdoc";
    if (!DocumentModel::SaveAs(db, path)) {
        std::printf("Saving %s failed\n", path.c_str());
        return 1;
    }
    std::printf("Saved %s (%ju bytes)\n", path.c_str(), static_cast<uintmax_t>(std::filesystem::file_size(path)));
    return 0;
}

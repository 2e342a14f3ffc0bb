// Saving a whole document to the VORN test server (loopback): 10 and 50 pages with one and three
// versions a page, each version a text frame with a placed reference on a layer of its own, so
// that every page and version makes a page detail with a preview. Per size it prints the CPU and
// wall time of the save, the server calls, the peak memory of the process while it ran and the
// size of the document file; calls are the pre-write, the upload, the write and one version
// mapping per page, details the page details written.
//
// Line shape:
//   save pages=<p> versions=<v> cpu_ms=<c> wall_ms=<w> calls=<n> peak_mb=<m> file_kb=<k> details=<d>

#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "HostApp.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "benchServer.h"
#include "dtpDocument.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpPageItem.h"
#include "dtpPageItemText.h"
#include "dtpPagePlanState.h"
#include "dtpSaveDocToDBHandler.h"
#include "dtpVersionClient.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageFactory.h"
#include "processMeasures.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const char16_t* const kProducts[] = {u"P-100", u"P-200", u"P-300"};

class SaveRun {
public:
    explicit SaveRun(BenchServer& server, std::string folder) : server_(server), folder_(std::move(folder)) {
        app_.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
        dtpPageFactory::setInstance(&factory_);
        dtpObjectRetrievalClient::install();
        dtpVersionClient::install();
        dtpSaveDocToDBHandler::setInstance(&handler_);
    }
    ~SaveRun() {
        dtpSaveDocToDBHandler::setInstance(nullptr);
        dtpVersionInterface::setInstance(nullptr);
        dtpObjectRetrievalInterface::setInstance(nullptr);
        dtpPageFactory::setInstance(nullptr);
    }
    SaveRun(const SaveRun&) = delete;
    SaveRun& operator=(const SaveRun&) = delete;

    bool run(int pages, int versions, bool print) {
        DocumentSetup setup;
        setup.pages = pages;
        IDataBase* db = DocumentModel::NewDocument(setup);
        std::vector<UID> layers;
        for (int v = 0; v < versions; ++v)
            layers.push_back(DocumentStructure::NewLayer(db, PMString(u"Version " + std::u16string(1, u'A' + v)), true,
                                                         false, true));
        for (int page = 0; page < pages; ++page)
            for (int v = 0; v < versions; ++v) addFrame(db, page, v, layers[v]);
        const std::string path = folder_ + "/save " + std::to_string(pages) + "x" + std::to_string(versions) + ".indd";
        if (!DocumentModel::SaveAs(db, path)) return false;
        dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
        dtpSaveDocToDBHandler::Request request;
        request.mode = dtpSaveDocToDBHandler::kDocumentAndPages;
        request.parent = dtpVORNObjectRef::Factory::createPublicationSectionRef(u"S-1");
        request.context = dtpContextID(u"ctx-en");
        request.adopt = true;
        std::u16string reply;
        request.reply = &reply;
        std::vector<dtpPagePlanState> states;

        server_.server().clearJournal();
        resetPeak();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        const bool saved = handler_.performSave(document, request, states);
        const double cpu = cpuSeconds() - cpuStart;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double peak = peakMB();
        const size_t calls = server_.server().journal().size();
        size_t details = 0;
        for (const vorntest::JournalEntry& entry : server_.server().journal())
            if (entry.body.find("<objw:documentWrite>") != std::string::npos)
                for (size_t at = entry.body.find("<pages>"); at != std::string::npos; at = entry.body.find("<pages>", at + 1))
                    ++details;
        if (print)
            std::printf("save pages=%-3d versions=%d cpu_ms=%-8.1f wall_ms=%-8.1f calls=%-3zu peak_mb=%-7.1f file_kb=%.1f "
                        "details=%zu\n",
                        pages, versions, cpu * 1e3, wall * 1e3, calls, peak,
                        static_cast<double>(std::filesystem::file_size(path)) / 1024.0, details);
        DocumentModel::Close(db);
        std::filesystem::remove(path);
        if (!saved) std::fprintf(stderr, "documentSave_bench: %s\n", dtpVORNStringUtils::toUTF8(reply).c_str());
        return saved;
    }

private:
    static void addFrame(IDataBase* db, int page, int version, UID layer) {
        const UID pageUID = DocumentModel::GetPageUID(db, page, 0);
        const PMRect bounds = SpreadBounds(db, pageUID);
        const double top = bounds.top + 40 + 120.0 * version;
        const UID frame = TextFrames::CreateTextFrame(db, DocumentModel::GetSpread(db, pageUID),
                                                      {bounds.left + 40, top, bounds.left + 400, top + 100});
        DocumentStructure::SetItemLayer(db, frame, layer);
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)
            ->Insert(0, u"<VORNREF A=\"name\" C=\"ctx-en\" O=\"" + std::u16string(kProducts[version % 3]) +
                            u"\" OT=\"Product\" W=\"ws-main\" />");
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
        if (auto* text = dynamic_cast<dtpPageItemText*>(item.get())) text->processRefs(dtpPageItemText::kProcessAll);
        dtpVORNPageItemDataHolder data;
        data.versions = {u"V-" + std::u16string(1, u'A' + version)};
        item->setVORNPageItemData(data);
    }

    BenchServer& server_;
    std::string folder_;
    HostApp app_;
    inVORNPageFactory factory_;
    dtpSaveDocToDBHandler handler_;
};

}  // namespace

int main() {
    BenchServer server;
    if (!server.start("documentSave_bench", nullptr, false)) return 1;
    char pattern[] = "/tmp/vorn-save-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string folder = pattern;
    bool ok = true;
    {
        SaveRun run(server, folder);
        ok = run.run(2, 1, false);  // outside the measures: the connection, the caches of the code
        for (int pages : {10, 50})
            for (int versions : {1, 3}) ok = run.run(pages, versions, true) && ok;
    }
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}

// How document work grows with the document: N text frames (100, 1,000 and 5,000 unless numbers
// are given on the command line) with two references each to the products of a generated
// catalogue, against the VORN test server over https (loopback). Per operation (place as a
// placement job does it, update with nothing changed, update with every value changed, save,
// reopen) it prints the CPU and wall time per reference, the server calls and the peak memory of
// the process while it ran, then the growth exponent fitted to the CPU times over the sizes
// (1: linear).
//
// Line shapes:
//   size <op> refs=<n> us_per_ref=<cpu> wall_us_per_ref=<wall> calls=<c> peak_mb=<m>
//   fit  <op> exponent=<e> refs=<first>..<last>

#include "DocumentModel.h"
#include "HostApp.h"
#include "ISpreadList.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TextFrames.h"
#include "benchServer.h"
#include "processMeasures.h"
#include "growthFit.h"
#include "dtpDocument.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpPageItemText.h"
#include "dtpQueryHolder.h"
#include "dtpUpdateOptions.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageFactory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kProducts = 40;
constexpr int kFramesPerPage = 10;
const char* const kOperations[] = {"place", "update_unchanged", "update_changed", "save", "reopen"};

// The catalogue's products with a name and a weight; a new edition changes every value.
void writeCatalogue(const std::string& path, int edition) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue>\n  <attributeGroups/>\n  <tree>\n"
           "    <object type=\"folder\" id=\"F-root\" name=\"Generated catalogue\">\n";
    for (int i = 0; i < kProducts; ++i) {
        out << "      <object type=\"Product\" id=\"P-" << 10000 + i << "\" name=\"Bolt " << i << "\">\n"
            << "        <attribute id=\"name\"><value>Bolt M8x" << i << " e" << edition << "</value></attribute>\n"
            << "        <attribute id=\"weight\"><value>" << i * 0.4 + edition << " g</value></attribute>\n"
            << "      </object>\n";
    }
    out << "    </object>\n  </tree>\n</catalogue>\n";
}

std::u16string reference(int product, const char16_t* attribute) {
    return u"<VORNREF A=\"" + std::u16string(attribute) + u"\" C=\"ctx-en\" O=\"P-" +
           dtpVORNStringUtils::fromUTF8(std::to_string(10000 + product)) + u"\" OT=\"Product\" W=\"ws-main\" />";
}

struct Measure {
    double seconds = 0;  // CPU
    double wall = 0;
    size_t calls = 0;
    double peak = 0;
};

class Scale {
public:
    Scale(BenchServer& server, std::string dataDir, std::string folder)
        : server_(server), dataDir_(std::move(dataDir)), folder_(std::move(folder)) {
        app_.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
        dtpPageFactory::setInstance(&factory_);
        dtpObjectRetrievalInterface::setInstance(&dtpObjectRetrievalClient::getInstance());
    }
    ~Scale() {
        dtpObjectRetrievalInterface::setInstance(nullptr);
        dtpPageFactory::setInstance(nullptr);
    }
    Scale(const Scale&) = delete;
    Scale& operator=(const Scale&) = delete;

    // The operations on a document of that many frames; false when one failed.
    bool run(int frames, std::map<std::string, Measure>& out) {
        writeCatalogue(dataDir_ + "/catalogue.xml", ++edition_);
        DocumentSetup setup;
        setup.pages = (frames + kFramesPerPage - 1) / kFramesPerPage;
        IDataBase* db = DocumentModel::NewDocument(setup);
        InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
        std::vector<UID> items;
        for (int i = 0; i < frames; ++i) {
            const double top = 36 + 70.0 * (i % kFramesPerPage);
            const UID frame = TextFrames::CreateTextFrame(db, spreads->GetNthSpreadUID(i / kFramesPerPage), {36, top, 536, top + 60});
            InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)
                ->Insert(0, reference(i % kProducts, u"name") + u" " + reference((i * 7) % kProducts, u"weight"));
            items.push_back(frame);
        }
        dtpObjectRetrievalClient::getInstance().clearCaches(false);
        bool ok = true;
        // As a placement job places: every item adds what its references need to one query, the
        // query is prefetched, then the references take their values from the caches.
        out["place"] = measure([&] {
            std::vector<std::unique_ptr<dtpPageItem>> placed;
            dtpQueryHolder queries;
            dtpUpdateOptions options;
            options.initDefaults(false);
            for (UID frame : items) {
                placed.push_back(inVORNLogicUtils::createPageItem(UIDRef(db, frame)));
                if (placed.back()) placed.back()->buildUpdateQuery(queries, options, 0);
            }
            dtpObjectRetrievalClient& client = dtpObjectRetrievalClient::getInstance();
            client.prefetchData(queries.getRequests(), true);
            for (const std::unique_ptr<dtpPageItem>& item : placed) {
                auto* text = dynamic_cast<dtpPageItemText*>(item.get());
                ok = text && text->processRefs(dtpPageItemText::kProcessAll) == 2 && ok;
            }
            client.clearCaches(false);
        });
        out["update_unchanged"] = measure([&] { ok = update(db) && ok; });
        writeCatalogue(dataDir_ + "/catalogue.xml", ++edition_);
        out["update_changed"] = measure([&] { ok = update(db) && ok; });
        const std::string path = folder_ + "/scale.vdoc";
        out["save"] = measure([&] { ok = DocumentModel::SaveAs(db, path) && ok; });
        DocumentModel::Close(db);
        out["reopen"] = measure([&] {
            IDataBase* opened = DocumentModel::Open(path);
            ok = opened && ok;
            if (opened) DocumentModel::Close(opened);
        });
        std::remove(path.c_str());
        return ok;
    }

private:
    static bool update(IDataBase* db) {
        dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
        dtpUpdateOptions options;
        options.initDefaults(false);
        options.displayUpdateCount = false;
        return document.prefetchUpdateData(options);
    }

    template <class F>
    Measure measure(F operation) {
        server_.server().clearJournal();
        resetPeak();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        operation();
        Measure m;
        m.seconds = cpuSeconds() - cpuStart;
        m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m.calls = server_.server().journal().size();
        m.peak = peakMB();
        return m;
    }

    BenchServer& server_;
    std::string dataDir_, folder_;
    HostApp app_;
    inVORNPageFactory factory_;
    int edition_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int n = std::atoi(argv[i]); n > 0) sizes.push_back(n);
    if (sizes.empty()) sizes = {100, 1000, 5000};

    BenchServer server;
    std::string dataDir;
    const auto prepare = [&](const std::string& data) { dataDir = data, writeCatalogue(data + "/catalogue.xml", 0); };
    if (!server.start("documentScale_bench", prepare, true)) return 1;
    char pattern[] = "/tmp/vorn-scale-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string folder = pattern;
    std::map<std::string, std::vector<double>> seconds;
    std::vector<double> refs;
    {
        Scale scale(server, dataDir, folder);
        // A first small run outside the measures: the connection, the caches of the code.
        std::map<std::string, Measure> warmUp;
        scale.run(20, warmUp);
        for (int frames : sizes) {
            std::map<std::string, Measure> measured;
            if (!scale.run(frames, measured)) {
                std::fprintf(stderr, "documentScale_bench: an operation failed at %d frames\n", frames);
                return 1;
            }
            refs.push_back(2.0 * frames);
            for (const char* op : kOperations) {
                const Measure& m = measured[op];
                std::printf("size %-16s refs=%-6d us_per_ref=%-8.1f wall_us_per_ref=%-8.1f calls=%-6zu peak_mb=%.1f\n",
                            op, 2 * frames, m.seconds * 1e6 / (2.0 * frames), m.wall * 1e6 / (2.0 * frames), m.calls,
                            m.peak);
                seconds[op].push_back(m.seconds);
            }
            std::fflush(stdout);
        }
    }
    std::filesystem::remove_all(folder);
    if (refs.size() >= 2)
        for (const char* op : kOperations)
            std::printf("fit  %-16s exponent=%.2f refs=%.0f..%.0f\n", op, growthExponent(refs, seconds[op]), refs.front(),
                        refs.back());
    return 0;
}

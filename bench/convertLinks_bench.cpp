// Converting typed text to links at the size a product template reaches: 100 text frames typed
// with values of one product of 50 attribute values, matched longest value first against the
// test server (loopback). Three runs, each on a fresh document; per run the CPU and wall time, the
// links made and the server calls, then the median CPU time.
//
// Line shapes:
//   convert frames=<f> values=<v> cpu_ms=<c> wall_ms=<w> links=<l> calls=<n>
//   median cpu_ms=<c>

#include "DocumentModel.h"
#include "HostApp.h"
#include "ISpreadList.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TextFrames.h"
#include "benchServer.h"
#include "processMeasures.h"
#include "dtpConvertToVORNLinksHandler.h"
#include "dtpDocument.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpXMLElement.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNPageFactory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 100;
constexpr int kValues = 50;
constexpr int kValuesPerFrame = 5;
constexpr int kRuns = 3;
const char16_t* const kProduct = u"P-CONV";

// Value n: a term repeated one to five times, so that the values differ in length.
std::string value(int n) {
    std::string text = "Term" + std::to_string(n);
    for (int i = 0; i < n % 5; ++i) text += " grade " + std::to_string(n);
    return text;
}

// The product of 50 values, added to the sample catalogue beside P-100.
void addProduct(const std::string& dataDir) {
    const std::string path = dataDir + "/catalogue.xml";
    std::stringstream in;
    in << std::ifstream(path).rdbuf();
    std::string catalogue = in.str();
    std::string product = "<object type=\"Product\" id=\"P-CONV\" name=\"Converted product\">\n";
    for (int n = 0; n < kValues; ++n)
        product += "  <attribute id=\"a" + std::to_string(n) + "\"><value>" + value(n) + "</value></attribute>\n";
    product += "</object>\n";
    const size_t at = catalogue.find("<object type=\"Product\" id=\"P-100\"");
    if (at != std::string::npos) catalogue.insert(at, product);
    std::ofstream(path) << catalogue;
}

struct Measure {
    double cpu = 0, wall = 0;
    int links = 0;
    size_t calls = 0;
};

bool convertOnce(BenchServer& server, Measure& m) {
    IDataBase* db = DocumentModel::NewDocument([] {
        DocumentSetup setup;
        setup.pages = kFrames / 10;
        return setup;
    }());
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    for (int i = 0; i < kFrames; ++i) {
        const double top = 36 + 70.0 * (i % 10);
        const UID frame = TextFrames::CreateTextFrame(db, spreads->GetNthSpreadUID(i / 10), {36, top, 536, top + 60});
        std::string text = "Typed:";
        for (int k = 0; k < kValuesPerFrame; ++k) text += " " + value((i * kValuesPerFrame + k) % kValues) + ",";
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)
            ->Insert(0, dtpVORNStringUtils::fromUTF8(text));
    }
    dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
    dtpVersionDetail version;
    version.versionID = u"V-AP-en";
    version.context = dtpContextID(u"ctx-en");
    version.workspace = dtpWorkspaceID(u"ws-main");
    dtpObjectRetrievalClient::getInstance().clearCaches(false);
    server.server().clearJournal();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    dtpXMLElement reply;
    const dtpVORNObjectRef product(kProduct, u"Product");
    reply.fromString(dtpConvertToVORNLinksHandler::convertToTemplate(document, u"", product, version));
    m.cpu = cpuSeconds() - cpuStart;
    m.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.links = reply.getIntAttribute(u"numCreatedLinks");
    m.calls = server.server().journal().size();
    DocumentModel::Close(db);
    return m.links > 0;
}

}  // namespace

int main() {
    BenchServer server;
    if (!server.start("convertLinks_bench", addProduct, false)) return 1;
    HostApp app;
    app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    inVORNPageFactory factory;
    dtpPageFactory::setInstance(&factory);
    dtpObjectRetrievalInterface::setInstance(&dtpObjectRetrievalClient::getInstance());
    std::vector<double> cpu;
    bool ok = true;
    for (int run = 0; run < kRuns && ok; ++run) {
        Measure m;
        ok = convertOnce(server, m);
        std::printf("convert frames=%d values=%d cpu_ms=%.1f wall_ms=%.1f links=%d calls=%zu\n", kFrames, kValues,
                    m.cpu * 1e3, m.wall * 1e3, m.links, m.calls);
        cpu.push_back(m.cpu);
    }
    dtpObjectRetrievalInterface::setInstance(nullptr);
    dtpPageFactory::setInstance(nullptr);
    if (!ok) {
        std::fprintf(stderr, "convertLinks_bench: the conversion made no link\n");
        return 1;
    }
    std::sort(cpu.begin(), cpu.end());
    std::printf("median cpu_ms=%.1f\n", cpu[cpu.size() / 2] * 1e3);
    return 0;
}

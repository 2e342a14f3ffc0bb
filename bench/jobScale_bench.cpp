// A user's whole job at scale, through the plug-in's façades on the stand-in host against the test
// server program (loopback): N generated products placed in one request through their default
// template into a three-column document that grows by pages, each product marked by its place
// element; the placed document updated with nothing changed and with every name changed on the
// server; its PDF written by the host's export command; the document saved and opened again.
// Each size (500, 1,000 and 5,000; --quick: 50, 100 and 500; --large: 1,000, 5,000 and 10,000,
// some ten minutes) runs in a process of its own (the program starts itself with --size N), three
// times (--runs R), the sizes taking turns so that a change of the machine's load falls on all of
// them. Per size and step one line with the median of the runs of the host's CPU time, the server
// calls per product and the host's peak memory while the step ran; for the PDF also the ratio of
// the export's time to cairo's alone replaying the same display lists into a PDF. Then per step the
// growth exponent of the median CPU times, fitted from 1,000 products up (--quick: from 100): one
// run's figure moves an exponent by several hundredths.
//
// Line shapes:
//   job <step> products=<n> cpu_s=<t> calls_per_product=<c> calls=<k> peak_mb=<m> [pages=<p> cairo_ratio=<r>] runs=<r>
//   fit <step> exponent=<e> products=<a>..<b> runs=<r>

#include "AutopageData.h"
#include "DocumentModel.h"
#include "GraphicsPort.h"
#include "HostApp.h"
#include "IAdornmentShape.h"
#include "IGeometry.h"
#include "IPageList.h"
#include "IinVORNLogicDocCmd.h"
#include "InterfacePtr.h"
#include "PageDrawing.h"
#include "PageRender.h"
#include "PlugInRegistration.h"
#include "TransformUtils.h"
#include "benchServer.h"
#include "dtpCachedDoc.h"
#include "dtpPlaceData.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNAppDataHolder.h"
#include "growthFit.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "pdfExportCommand.h"
#include "processMeasures.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The sizes of a run and the first of them the growth is fitted from.
struct SizeSet {
    std::vector<int32_t> sizes;
    size_t firstFitted;
};
const SizeSet kSizes{{500, 1000, 5000}, 1};
const SizeSet kQuickSizes{{50, 100, 500}, 1};
const SizeSet kLargeSizes{{1000, 5000, 10000}, 0};
constexpr uint32_t kSeed = 67;
constexpr int kDefaultRuns = 3;
const char* const kSteps[] = {"place", "update_unchanged", "update_changed", "pdf", "reopen"};
constexpr size_t kStepCount = std::size(kSteps);

struct Step {
    double cpu = 0;
    size_t calls = 0;
    double peak = 0;
};

struct Result {
    int32_t products = 0;
    int32_t pages = 0;
    double cairoRatio = 0;
    Step steps[kStepCount];
};

std::u16string productID(int32_t n) {
    char id[16];
    std::snprintf(id, sizeof id, "G-%05d", n);
    return dtpVORNStringUtils::fromUTF8(id);
}

// Every generated product's name changes on the server: the names are rewritten in its catalogue.
bool renameProducts(const std::string& dataDir) {
    const std::string path = dataDir + "/catalogue.xml";
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string catalogue = text.str();
    const std::string from = "<value>Product G-", to = "<value>Article G-";
    size_t changed = 0;
    for (size_t at = catalogue.find(from); at != std::string::npos; at = catalogue.find(from, at + to.size())) {
        catalogue.replace(at, from.size(), to);
        ++changed;
    }
    std::ofstream(path, std::ios::trunc) << catalogue;
    return changed > 0;
}

// CPU seconds cairo alone takes to write the pages' display lists (recorded beforehand, not timed)
// into a PDF: the floor of any export of the same drawing. Like the export, on a thread of its own
// (see PageRender), so that both allocate from an arena of their own.
double cairoAlone(IDataBase* db, const std::string& file) {
    double seconds = 0;
    std::thread([&] {
        std::vector<std::pair<PMRect, GraphicsPort>> pages;
        for (UID page : PageRender::AllPages(db)) {
            const PMRect bounds = PasteboardBounds(InterfacePtr<IGeometry>(db, page, IID_IGEOMETRY).get());
            GraphicsPort port;
            PageDrawing::DrawArea(db, DocumentModel::GetSpread(db, page), bounds, port, IAdornmentShape::kSnapshotDrawFlag);
            pages.emplace_back(bounds, std::move(port));
        }
        const double start = cpuSeconds();
        cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 0, 0);
        cairo_t* cairo = cairo_create(surface);
        for (const auto& [bounds, port] : pages) {
            cairo_pdf_surface_set_size(surface, bounds.Width(), bounds.Height());
            cairo_save(cairo);
            cairo_translate(cairo, -bounds.left, -bounds.top);
            GraphicsPort::Replay(port.Items(), cairo);
            cairo_restore(cairo);
            cairo_show_page(cairo);
        }
        cairo_destroy(cairo);
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
        seconds = cpuSeconds() - start;
    }).join();
    return seconds;
}

dtpUpdateOptions wholeUpdate() {
    dtpUpdateOptions options;
    options.initDefaults(false);
    options.displayUpdateCount = false;
    return options;
}

bool runSize(int32_t products, Result& result) {
    const benchserver::ScopedHome home("vorn-jobscale");
    if (home.path().empty()) return false;
    BenchServerProcess server;
    std::string dataDir;
    const auto prepare = [&](const std::string& data) {
        dataDir = data;
        vorntest::writeGeneratedSection(data, products, kSeed);
    };
    if (!server.start("jobScale_bench", prepare)) return false;
    HostApp app;
    app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    const dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
    app.Startup();
    // The start-up read the session's settings: the bench's data folder again, templates by the
    // products' defaults.
    dtpVORNAppDataHolder own = settings;
    own.SD = dtpVORNAppDataHolder::USE_SERVER_DEFAULT;
    dtpVORNUtils::setVORNAppDataHolder(own);

    DocumentSetup setup;
    setup.pages = 2;
    setup.columns = 3;
    IDataBase* db = DocumentModel::NewDocument(setup);
    InterfacePtr<IinVORNLogicDocCmd> docCmd(UIDRef(db, db->GetRootUID()), UseDefaultIID());
    if (!docCmd) return false;

    bool ok = true;
    size_t index = 0;
    const auto measure = [&](auto&& operation) {
        server.takeRoundTrips();
        resetPeak();
        const double start = cpuSeconds();
        ok = operation() && ok;
        Step& step = result.steps[index++];
        step.cpu = cpuSeconds() - start;
        step.peak = peakMB();
        step.calls = server.takeRoundTrips();
    };
    measure([&] {
        dtpPlaceData request;
        request.addVersionID(u"V-AP-en");
        request.versionDetail.versionID = u"V-AP-en";
        request.setPosition(36, 36);
        request.multiPlaceGap = 3;
        for (int32_t n = 1; n <= products; ++n) request.addObjectPlace(dtpVORNObjectRef(productID(n), u"Product"));
        return docCmd->place(request);
    });
    measure([&] { return docCmd->update(wholeUpdate(), UIDRef::gNull); });
    ok = renameProducts(dataDir) && ok;
    measure([&] { return docCmd->update(wholeUpdate(), UIDRef::gNull); });
    const std::string pdf = home.path() + "/job.pdf", saved = home.path() + "/job.vdoc";
    measure([&] { return exportAllPagesToPDF(db, pdf); });
    const double cairo = cairoAlone(db, pdf);
    result.cairoRatio = cairo > 0 ? result.steps[3].cpu / cairo : 0;
    result.pages = InterfacePtr<IPageList>(db, db->GetRootUID(), IID_IPAGELIST)->GetPageCount();
    ok = DocumentModel::SaveAs(db, saved) && ok;
    DocumentModel::Close(db);
    measure([&] {
        IDataBase* opened = DocumentModel::Open(saved);
        if (opened) DocumentModel::Close(opened);
        return opened != nullptr;
    });
    result.products = products;
    dtpCachedDoc::resetCache();
    app.Shutdown();
    return ok;
}

// The median of the runs, field by field: each step's CPU time, calls and peak memory on its own.
Result medianOf(const std::vector<Result>& runs) {
    const auto median = [&](auto field) {
        std::vector<double> values;
        for (const Result& r : runs) values.push_back(field(r));
        std::sort(values.begin(), values.end());
        const size_t half = values.size() / 2;
        return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
    };
    Result m;
    m.products = runs.front().products;
    m.pages = runs.front().pages;
    m.cairoRatio = median([](const Result& r) { return r.cairoRatio; });
    for (size_t i = 0; i < kStepCount; ++i) {
        m.steps[i].cpu = median([i](const Result& r) { return r.steps[i].cpu; });
        m.steps[i].calls = static_cast<size_t>(median([i](const Result& r) { return double(r.steps[i].calls); }));
        m.steps[i].peak = median([i](const Result& r) { return r.steps[i].peak; });
    }
    return m;
}

void print(const Result& r, int runs) {
    for (size_t i = 0; i < kStepCount; ++i) {
        const Step& s = r.steps[i];
        std::printf("job %-16s products=%d cpu_s=%.3f calls_per_product=%.3f calls=%zu peak_mb=%.0f", kSteps[i],
                    r.products, s.cpu, static_cast<double>(s.calls) / r.products, s.calls, s.peak);
        if (i == 3) std::printf(" pages=%d cairo_ratio=%.2f", r.pages, r.cairoRatio);
        std::printf(" runs=%d\n", runs);
    }
    std::fflush(stdout);
}

// One run of a size in a process of its own; false when it failed or its line could not be read.
bool runChild(const std::string& self, int32_t size, Result& r) {
    const std::string command = self + " --size " + std::to_string(size);
    FILE* child = popen(command.c_str(), "r");
    bool read = child && std::fscanf(child, "%d %d %lf", &r.products, &r.pages, &r.cairoRatio) == 3;
    for (Step& s : r.steps) read = read && std::fscanf(child, "%lf %zu %lf", &s.cpu, &s.calls, &s.peak) == 3;
    const int status = child ? pclose(child) : -1;
    return read && status == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--size") == 0) {
        Result r;
        const bool done = runSize(std::atoi(argv[2]), r);
        // The parent reads this line.
        std::printf("%d %d %.6f", r.products, r.pages, r.cairoRatio);
        for (const Step& s : r.steps) std::printf(" %.6f %zu %.1f", s.cpu, s.calls, s.peak);
        std::printf("\n");
        return done ? 0 : 1;
    }
    const SizeSet* set = &kSizes;
    int runs = kDefaultRuns;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            set = &kQuickSizes;
        } else if (std::strcmp(argv[i], "--large") == 0) {
            set = &kLargeSizes;
        } else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            runs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: jobScale_bench [--quick | --large] [--runs R]\n");
            return 2;
        }
    }
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
    const std::vector<int32_t>& sizes = set->sizes;
    std::vector<std::vector<Result>> runsBySize(sizes.size());
    for (int run = 0; run < runs; ++run)
        for (size_t k = 0; k < sizes.size(); ++k) {
            Result r;
            if (!runChild(self, sizes[k], r)) {
                std::fprintf(stderr, "jobScale_bench %d products: the run failed\n", sizes[k]);
                return 1;
            }
            runsBySize[k].push_back(r);
        }
    std::vector<Result> results;
    for (const auto& bySize : runsBySize) {
        results.push_back(medianOf(bySize));
        print(results.back(), runs);
    }
    const std::vector<Result> fitted(results.begin() + static_cast<ptrdiff_t>(set->firstFitted), results.end());
    for (size_t i = 0; i < kStepCount; ++i) {
        std::vector<double> products, cpu;
        for (const Result& r : fitted) {
            products.push_back(r.products);
            cpu.push_back(r.steps[i].cpu);
        }
        std::printf("fit %-16s exponent=%.2f products=%d..%d runs=%d\n", kSteps[i], growthExponent(products, cpu),
                    fitted.front().products, fitted.back().products, runs);
    }
    return 0;
}

// Opening a large document: 1,000 and 5,000 pages (--quick: 100 and 500) of a catalogue's shape,
// each page with five text frames of a product's name and weight as reference tags and the
// plug-in's page-item data naming the product, saved by the stand-in and opened again. Writing
// and opening each run in a process of their own (the program starts itself with --write N FILE
// and --open FILE), so that the peak memory measured is the opening's alone. Per size one line
// with the file's size, the CPU time of the opening, its peak memory and that peak per megabyte
// of file; then the growth exponent of the opening's CPU time and peak memory between the sizes.
//
// Line shapes:
//   open pages=<p> frames=<f> file_mb=<s> cpu_s=<t> peak_mb=<m> peak_per_file_mb=<r>
//   fit open exponent_cpu=<e> exponent_peak=<e> pages=<a>..<b>

#include "DocumentModel.h"
#include "HostApp.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "dtpPageItem.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "growthFit.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNLogicUtils.h"
#include "processMeasures.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kSizes[] = {1000, 5000};
constexpr int32_t kQuickSizes[] = {100, 500};
constexpr int32_t kFramesPerPage = 5;

std::u16string number(int32_t n) { return dtpVORNStringUtils::fromUTF8(std::to_string(n)); }

std::u16string reference(const std::u16string& product, const char16_t* attribute) {
    return u"<VORNREF A=\"" + std::u16string(attribute) + u"\" C=\"ctx-en\" O=\"" + product +
           u"\" OT=\"Product\" W=\"ws-main\" />";
}

// The document of that many pages, saved to the file.
bool writeDocument(int32_t pages, const std::string& path) {
    HostApp app;
    app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    app.Startup();
    DocumentSetup setup;
    setup.pages = pages;
    IDataBase* db = DocumentModel::NewDocument(setup);
    bool ok = db != nullptr;
    for (int32_t page = 0; ok && page < pages; ++page) {
        const UID pageUID = DocumentModel::GetPageUID(db, page, 0);
        const PMRect bounds = SpreadBounds(db, pageUID);
        for (int32_t n = 0; n < kFramesPerPage; ++n) {
            const std::u16string product = u"P-" + number(10000 + page * kFramesPerPage + n);
            const double top = bounds.top + 36 + 150.0 * n;
            const UID frame = TextFrames::CreateTextFrame(db, DocumentModel::GetSpread(db, pageUID),
                                                          {bounds.left + 36, top, bounds.left + 536, top + 140});
            InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)
                ->Insert(0, reference(product, u"name") + u"\r" + reference(product, u"weight"));
            std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
            if (!item) {
                ok = false;
                break;
            }
            dtpVORNPageItemDataHolder data;
            data.object = dtpVORNObjectRef(product, u"Product");
            data.versions = {u"V-AP-en"};
            item->setVORNPageItemData(data);
        }
    }
    ok = ok && DocumentModel::SaveAs(db, path);
    if (db) DocumentModel::Close(db);
    app.Shutdown();
    return ok;
}

struct Opened {
    double cpu = 0;
    double peak = 0;
};

bool openDocument(const std::string& path, Opened& opened) {
    HostApp app;
    app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    app.Startup();
    resetPeak();
    const double start = cpuSeconds();
    IDataBase* db = DocumentModel::Open(path);
    opened.cpu = cpuSeconds() - start;
    opened.peak = peakMB();
    if (db) DocumentModel::Close(db);
    app.Shutdown();
    return db != nullptr;
}

// Runs the program again with the arguments; the first line it prints, empty when it failed.
std::string runSelf(const std::string& arguments) {
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return {};
    FILE* child = popen((std::string(self) + " " + arguments).c_str(), "r");
    if (!child) return {};
    char line[256] = {};
    const bool read = std::fgets(line, sizeof line, child) != nullptr;
    return pclose(child) == 0 && read ? std::string(line) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        if (!writeDocument(std::atoi(argv[2]), argv[3])) return 1;
        std::printf("written\n");
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--open") == 0) {
        Opened opened;
        if (!openDocument(argv[2], opened)) return 1;
        // The parent reads this line.
        std::printf("%.6f %.1f\n", opened.cpu, opened.peak);
        return 0;
    }
    const bool quick = argc == 2 && std::strcmp(argv[1], "--quick") == 0;
    if (argc > 1 && !quick) {
        std::fprintf(stderr, "usage: documentOpen_bench [--quick]\n");
        return 2;
    }
    char pattern[] = "/tmp/vorn-open-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const std::string folder = pattern;
    std::vector<double> sizes, cpus, peaks;
    bool ok = true;
    for (int32_t pages : quick ? std::vector<int32_t>(std::begin(kQuickSizes), std::end(kQuickSizes))
                               : std::vector<int32_t>(std::begin(kSizes), std::end(kSizes))) {
        const std::string path = folder + "/open " + std::to_string(pages) + ".vdoc";
        const std::string quoted = "'" + path + "'";
        Opened opened;
        if (runSelf("--write " + std::to_string(pages) + " " + quoted).empty() ||
            std::sscanf(runSelf("--open " + quoted).c_str(), "%lf %lf", &opened.cpu, &opened.peak) != 2) {
            std::fprintf(stderr, "documentOpen_bench %d pages: the run failed\n", pages);
            ok = false;
            break;
        }
        const double fileMB = static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
        std::printf("open pages=%d frames=%d file_mb=%.1f cpu_s=%.3f peak_mb=%.0f peak_per_file_mb=%.2f\n", pages,
                    pages * kFramesPerPage, fileMB, opened.cpu, opened.peak, opened.peak / fileMB);
        std::fflush(stdout);
        sizes.push_back(pages);
        cpus.push_back(opened.cpu);
        peaks.push_back(opened.peak);
        std::filesystem::remove(path);
    }
    std::filesystem::remove_all(folder);
    if (!ok) return 1;
    std::printf("fit open exponent_cpu=%.2f exponent_peak=%.2f pages=%d..%d\n", growthExponent(sizes, cpus),
                growthExponent(sizes, peaks), static_cast<int>(sizes.front()), static_cast<int>(sizes.back()));
    return 0;
}

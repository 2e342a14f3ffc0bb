// The image search grid drawing 150 pictures at a thumbnail size of 90, every one of them shown:
// the time of one draw, and the decodes per thumbnail over all the draws (each is decoded once and
// kept with its item).

#include "HostApp.h"
#include "HostUI.h"
#include "IPanelControlData.h"
#include "IinVORNImageSearchWidgetData.h"
#include "PlugInRegistration.h"
#include "UIPainter.h"
#include "dtpUIDBFacade.h"
#include "imageSearchFakes.h"
#include "inVORNImageSearchWidgetData.h"
#include "inVORNUIImageSearchID.h"
#include "inVORNUIResources.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// With three columns, 150 items make 50 rows, and 50 x 112 = 5600 is the grid frame's height
// below; a larger count needs taller frames to keep every picture shown.
constexpr int kItems = 150;

// A file that can't be opened raises no error here: the iterators meet at once and the vector
// comes back empty.
std::vector<uint8_t> picture() {
    std::ifstream in(std::string(VORN_SOURCE_DIR) + "/tools/testserver/data/assets/range/hammer-1.png", std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void BM_DrawGrid(benchmark::State& state) {
    // mkdtemp writes the generated name over the X's, so this must be a writable array, not a
    // pointer to a literal.
    char pattern[] = "/tmp/vorn-grid-bench-XXXXXX";
    const std::string home = ::mkdtemp(pattern);
    // Set before HostApp is constructed, so that the host starts with the temporary home.
    setenv("HOME", home.c_str(), 1);
    // The fakes are declared outside the inner block so that they outlive the app, which is
    // destroyed at its end.
    ImageSearchLogic logic;
    FakeLogicSession::Installation installed(logic);
    objectTreeFakes::ObjectTreeHost images;
    dtpUIDBFacade::installHost(&images);
    {
        HostApp app;
        if (!app.LoadPlugIn(LOGIC_PLUGIN)) {
            state.SkipWithError("the logic plug-in does not load");
            return;
        }
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
        // Three columns of 90 in 300; 50 rows of 112.
        WidgetSpec root{.kind = WidgetKind::kPanel, .frame = {0, 0, 320, 5700}};
        root.children = {
            {.kind = WidgetKind::kPanel, .id = kinVORNImageSearchGridWidgetID, .frame = {0, 0, 300, 5600},
             .cls = kinVORNImageSearchGridWidgetBoss},
            {.kind = WidgetKind::kCounter, .id = kinVORNImageSearchScrollBarWidgetID, .frame = {300, 0, 316, 5600}},
            {.kind = WidgetKind::kNumberEdit, .id = kinVORNImageSearchSizeWidgetID, .frame = {0, 5610, 50, 5630}, .value = 90}};
        IControlView* panel = app.UI().MakeWidgets(root, nullptr);
        IControlView* grid = InterfacePtr<IPanelControlData>(panel, IID_IPANELCONTROLDATA)->FindWidget(kinVORNImageSearchGridWidgetID);
        InterfacePtr<IinVORNImageSearchWidgetData> data(grid, IID_IINVORNIMAGESEARCHWIDGETDATA);
        auto* impl = dynamic_cast<inVORNImageSearchWidgetData*>(data.get());
        const std::vector<uint8_t> bytes = picture();
        for (int i = 0; i < kItems; ++i) {
            // Starting at 1000 gives each item a distinct four-digit number, M-1000 to M-1149,
            // though all share the same image bytes.
            const std::string n = std::to_string(1000 + i);
            logic.addAsset(u"", u"M-" + std::u16string(n.begin(), n.end()), u"picture-" + std::u16string(n.begin(), n.end()) + u".png", bytes);
        }
        data->showClassification(dtpObjectDetail());
        int64_t draws = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(UIPainter::DisplayList(grid));
            ++draws;
        }
        state.counters["items"] = data->getItemCount();
        state.counters["draws"] = double(draws);
        // 150 decodes for 150 items give 1; decoding anew in each of the ten draws would give 1500
        // / 150 = 10.
        state.counters["decodes per thumbnail"] = double(impl->decodeCount()) / data->getItemCount();
        app.Shutdown();
    }
    // Takes back the pointer to the local images object before it goes out of scope.
    dtpUIDBFacade::installHost(nullptr);
    // With an error code, remove_all reports a failed removal there instead of throwing.
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}
// The fixed count keeps the number of draws the same on fast and slow machines.
BENCHMARK(BM_DrawGrid)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

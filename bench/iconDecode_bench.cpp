// The icon decoder: the time to decode each checked-in user-type GIF (tools/testserver/data/icons)
// and each built-in GIF; and the drawings per second of 1,000 rows of object-type icon views over
// the built-in images, whose icons the session front keeps decoded: each GIF is decoded once,
// whatever the number of drawings ("decoded" counts the icons holding pixels afterwards).

#include "HostApp.h"
#include "HostUI.h"
#include "PlugInRegistration.h"
#include "UIPainter.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNIconUtils.h"
#include "dtpVORNUIDataFactory.h"
#include "inVORNUIID.h"
#include "inVORNUIImages.h"
#include "inVORNUIResources.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using dtpVORNIconUtils::dtpVORNUIData;

constexpr int kRows = 1000;
constexpr double kRowHeight = 20;

std::vector<uint8_t> readIcon(const std::string& name) {
    std::ifstream in(std::string(VORN_SOURCE_DIR) + "/tools/testserver/data/icons/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The icons whose decoding is timed: the server's own, then the built-in GIFs.
std::vector<std::pair<std::string, std::vector<uint8_t>>> timedIcons() {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> icons;
    for (const char* name : {"productgroup-transparent.gif", "plannedpage-interlaced.gif", "asset-local-table.gif"})
        icons.emplace_back(name, readIcon(name));
    for (const dtpUIDBFacade::NamedImage& image : inVORNUIImages::all())
        if (image.name.size() > 4 && image.name.compare(image.name.size() - 4, 4, u".gif") == 0)
            icons.emplace_back(std::string(image.name.begin(), image.name.end()), image.bytes);
    return icons;
}

void BM_DecodeIcon(benchmark::State& state) {
    static const auto icons = timedIcons();
    const auto& [name, bytes] = icons[size_t(state.range(0))];
    state.SetLabel(name);
    for (auto _ : state) {
        dtpVORNUIData icon(bytes);
        benchmark::DoNotOptimize(dtpVORNIconUtils::decode(icon, {230, 230, 230}, {50, 110, 215}));
    }
}
BENCHMARK(BM_DecodeIcon)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// A panel of 1,000 rows, each an object-type icon view over the next built-in image.
struct RowsPanel {
    RowsPanel() {
        home = std::filesystem::temp_directory_path() / ("vorn-icon-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);  // PNG icons are written below the data folder
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
        root.kind = WidgetKind::kPanel;
        root.frame = {0, 0, 40, kRows * kRowHeight};
        const auto& images = inVORNUIImages::all();
        for (int row = 0; row < kRows; ++row) {
            const std::u16string& name = images[size_t(row) % images.size()].name;
            WidgetSpec& icon = root.children.emplace_back();
            icon.kind = WidgetKind::kStringData;
            icon.cls = kinVORNUIObjTypeIconWidgetBoss;
            icon.frame = {0, row * kRowHeight, 20, (row + 1) * kRowHeight};
            icon.text = names.emplace_back(name.begin(), name.end()).c_str();
        }
        panel = app.UI().MakeWidgets(root, nullptr);
    }
    ~RowsPanel() {
        getUIDBFacade().clearCache();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    std::filesystem::path home;
    HostApp app;
    std::deque<std::string> names;
    WidgetSpec root;
    IControlView* panel = nullptr;
};

void BM_DrawCachedRows(benchmark::State& state) {
    RowsPanel rows;
    UIPainter::DisplayList(rows.panel);  // the first drawing decodes the icons and writes the PNG ones
    for (auto _ : state) benchmark::DoNotOptimize(UIPainter::DisplayList(rows.panel).size());
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate);
    int decoded = 0, gifs = 0;
    dtpVORNIconUtils::dtpVORNUIDataFactory factory;
    for (const dtpUIDBFacade::NamedImage& image : inVORNUIImages::all()) {
        auto* icon = dynamic_cast<dtpVORNUIData*>(getUIDBFacade().getUIData(image.name, factory));
        gifs += image.bytes.size() > 3 && image.bytes[0] == 'G';
        decoded += icon && icon->getNormalPixels() ? 1 : 0;
    }
    state.counters["decoded"] = decoded;
    state.counters["gifs"] = gifs;
}
BENCHMARK(BM_DrawCachedRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Raises per second of a logic event with no handler script, with a trivial defaultHandler.jsx (run
// from its kept compiled form), and with that handler edited before every raise (so that it is
// compiled anew each time); a raise with the trivial handler should cost at most 0.5 ms.

#include "HostApp.h"
#include "PlugInRegistration.h"
#include "dtpProcessFolderChange.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "indtpVORNLogicEvent.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRaises = 2000;
constexpr double kBudgetMs = 0.5;

// The mean time of one raise, in milliseconds, with the preparation of each raise left out.
double measure(const char* label, const std::function<void()>& prepare) {
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    std::chrono::steady_clock::duration total{};
    for (int i = 0; i < kRaises; ++i) {
        if (prepare) prepare();
        const auto start = std::chrono::steady_clock::now();
        events.customEvent(nullptr, u"benchEvent");
        total += std::chrono::steady_clock::now() - start;
    }
    const double ms = std::chrono::duration<double, std::milli>(total).count() / kRaises;
    std::printf("raise %-22s raises_per_s=%-9.0f ms_per_raise=%.4f\n", label, 1e3 / ms, ms);
    return ms;
}

}  // namespace

int main() {
    const fs::path home = fs::temp_directory_path() / ("vorn-event-bench-" + std::to_string(getpid()));
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    {
        HostApp app;
        app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
        indtpVORNLogicEvent platform;
        dtpVORNLogicEvent::Platform::setInstance(&platform);

        measure("no_handler", {});
        const fs::path folder = dtpVORNStringUtils::toUTF8(
            dtpVORNUtils::getVORNAppDataHolder().getWorkingFolderPath(dtpVORNAppDataHolder::kScriptsFolder));
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
        const fs::path handler = folder / "defaultHandler.jsx";
        const std::string text = "var ev = app.vornLogicEvent;\nif (ev.getValue('event') == 'none') ev.setValue('mountX', '1');\n";
        std::ofstream(handler) << text;
        fs::permissions(handler, fs::perms::owner_read | fs::perms::owner_write);
        dtpProcessFolderChange::instance().notify();  // the folder is scanned again
        const double trivial = measure("trivial_handler", {});
        int edits = 0;
        measure("recompiled_handler", [&] { std::ofstream(handler) << text << "// edit " << ++edits << "\n"; });
        std::printf("budget trivial_handler ms_per_raise=%.4f limit=%.1f %s\n", trivial, kBudgetMs,
                    trivial <= kBudgetMs ? "met" : "MISSED");
        dtpVORNLogicEvent::Platform::setInstance(nullptr);
    }
    fs::remove_all(home);
    return 0;
}

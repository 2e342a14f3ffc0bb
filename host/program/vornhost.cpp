// The headless host: loads the plug-ins, starts them, runs one job, writes what it did, and shuts
// them down. Exit status 0 means every step succeeded.

#include "CAlert.h"
#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "HostApp.h"
#include "HostText.h"
#include "IPlugIn.h"
#include "InterfacePtr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const char* kUsage =
    "usage: vornhost [options] JOB [arguments]\n"
    "\n"
    "Loads the plug-ins, runs their start-up services, runs the job, and shuts them down.\n"
    "\n"
    "Jobs:\n"
    "  new FILE [--pages N] [--width PT] [--height PT] [--columns N] [--facing]\n"
    "                      create a document and save it to FILE\n"
    "  info FILE           open the document FILE and list its layers, master spreads,\n"
    "                      spreads, pages (number, side, master, bounds, margins, columns),\n"
    "                      page items and sections\n"
    "  resave IN OUT       open the document IN and save it to OUT\n"
    "  plugins             list the loaded plug-ins and their implementations\n"
    "\n"
    "Options:\n"
    "  --plugins DIR       load the plug-ins (*.so) of DIR (default: ../plugins beside the\n"
    "                      program, when it exists)\n"
    "  --no-plugins        load no plug-in\n"
    "  --workspace FILE    read the session's workspace from FILE (when it exists) and save it\n"
    "                      back at the end\n"
    "  --server            run as the server edition\n"
    "  --instance N        run as host instance N (the plug-ins keep their data apart per instance)\n"
    "  --answer N          answer the next question with button N (repeatable)\n"
    "  --help              show this text\n"
    "\n"
    "Exit status 0 means every step succeeded.\n";

bool number(const std::vector<std::string>& args, size_t& i, double& value) {
    if (i + 1 >= args.size()) return false;
    char* end = nullptr;
    value = std::strtod(args[++i].c_str(), &end);
    return end && *end == '\0' && value > 0;
}

int jobNew(const std::vector<std::string>& args) {
    if (args.empty()) return 2;
    DocumentSetup setup;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--facing") {
            setup.facingPages = true;
            continue;
        }
        double value = 0;
        if (!number(args, i, value)) return 2;
        if (args[i - 1] == "--pages")
            setup.pages = static_cast<int32_t>(value);
        else if (args[i - 1] == "--width")
            setup.pageWidth = value;
        else if (args[i - 1] == "--height")
            setup.pageHeight = value;
        else if (args[i - 1] == "--columns")
            setup.columns = static_cast<int32_t>(value);
        else
            return 2;
    }
    IDataBase* db = DocumentModel::NewDocument(setup);
    if (!DocumentModel::SaveAs(db, args[0])) {
        std::fprintf(stderr, "vornhost: cannot save %s\n", args[0].c_str());
        return 1;
    }
    std::printf("created %s with %d page(s), saved to %s\n", HostText::ToUTF8(db->GetName()).c_str(), setup.pages,
                args[0].c_str());
    return 0;
}

int jobInfo(const std::vector<std::string>& args) {
    if (args.size() != 1) return 2;
    IDataBase* db = DocumentModel::Open(args[0]);
    if (!db) {
        std::fprintf(stderr, "vornhost: cannot open %s\n", args[0].c_str());
        return 1;
    }
    std::fputs(DocumentStructure::Describe(db).c_str(), stdout);
    return 0;
}

int jobResave(const std::vector<std::string>& args) {
    if (args.size() != 2) return 2;
    IDataBase* db = DocumentModel::Open(args[0]);
    if (!db) {
        std::fprintf(stderr, "vornhost: cannot open %s\n", args[0].c_str());
        return 1;
    }
    std::printf("opened %s%s\n", args[0].c_str(), db->IsModified() ? " (its data was brought up to date)" : "");
    if (!DocumentModel::SaveAs(db, args[1])) {
        std::fprintf(stderr, "vornhost: cannot save %s\n", args[1].c_str());
        return 1;
    }
    std::printf("saved to %s\n", args[1].c_str());
    return 0;
}

int jobPlugins(HostApp& app) {
    for (IPlugIn* plugIn : app.PlugIns()) {
        std::printf("plug-in %s (0x%x)\n", plugIn->GetName(), plugIn->GetPluginID().Get());
        for (ImplementationID id : app.Registry().Implementations(plugIn->GetPluginID()))
            std::printf("  implementation 0x%x %s\n", id.Get(), app.Registry().FindNode(id)->name);
    }
    return 0;
}

const char* kindName(AlertRecord::Kind kind) {
    switch (kind) {
        case AlertRecord::kError: return "error";
        case AlertRecord::kWarning: return "warning";
        case AlertRecord::kInformation: return "information";
        case AlertRecord::kModal: return "question";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string plugins;
    bool noPlugins = false, server = false;
    int32_t instance = -1;
    std::string workspace;
    std::vector<int16_t> answers;
    size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        const std::string& option = args[i];
        bool hasValue = i + 1 < args.size();
        if (option == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (option == "--plugins" && hasValue) {
            plugins = args[++i];
        } else if (option == "--no-plugins") {
            noPlugins = true;
        } else if (option == "--workspace" && hasValue) {
            workspace = args[++i];
        } else if (option == "--server") {
            server = true;
        } else if (option == "--instance" && hasValue) {
            instance = std::atoi(args[++i].c_str());
        } else if (option == "--answer" && hasValue) {
            answers.push_back(static_cast<int16_t>(std::atoi(args[++i].c_str())));
        } else {
            std::fprintf(stderr, "vornhost: unknown option %s\n%s", option.c_str(), kUsage);
            return 2;
        }
    }
    if (i >= args.size()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string job = args[i];
    std::vector<std::string> jobArgs(args.begin() + static_cast<long>(i) + 1, args.end());

    HostApp app;
    app.SetServerEdition(server);
    app.SetInstanceNumber(instance);
    for (int16_t answer : answers) app.Alerts().QueueAnswer(answer);
    if (!workspace.empty() && std::filesystem::exists(workspace) && !app.OpenWorkspace(workspace)) {
        std::fprintf(stderr, "vornhost: cannot read the workspace %s\n", workspace.c_str());
        return 1;
    }
    if (plugins.empty() && !noPlugins) {
        std::filesystem::path beside = std::filesystem::path(argv[0]).parent_path().parent_path() / "plugins";
        if (std::filesystem::is_directory(beside)) plugins = beside.string();
    }
    if (!plugins.empty() && !noPlugins) {
        int loaded = app.LoadPlugIns(plugins);
        std::printf("loaded %d plug-in(s) from %s\n", loaded, plugins.c_str());
    }
    app.Startup();

    int status = 2;
    if (job == "new")
        status = jobNew(jobArgs);
    else if (job == "info")
        status = jobInfo(jobArgs);
    else if (job == "resave")
        status = jobResave(jobArgs);
    else if (job == "plugins")
        status = jobPlugins(app);
    if (status == 2) std::fprintf(stderr, "vornhost: wrong job or arguments\n%s", kUsage);

    app.Shutdown();
    for (const AlertRecord& alert : app.Alerts().Records())
        std::printf("%s alert: %s (answer %d)\n", kindName(alert.kind), HostText::ToUTF8(alert.message).c_str(),
                    alert.answer);
    if (!workspace.empty() && !app.SaveWorkspace(workspace)) {
        std::fprintf(stderr, "vornhost: cannot save the workspace %s\n", workspace.c_str());
        if (status == 0) status = 1;
    }
    return status;
}

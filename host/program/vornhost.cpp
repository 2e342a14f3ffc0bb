// The headless host: loads the plug-ins, starts them, runs one job, writes what it did, and shuts
// them down. Exit status 0 means every step succeeded.

#include "CAlert.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "HostText.h"
#include "IDocumentLayer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "IMasterSpread.h"
#include "IMasterSpreadList.h"
#include "IPlugIn.h"
#include "ISpread.h"
#include "ISpreadList.h"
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
    "  new FILE [--pages N] [--width PT] [--height PT] [--columns N]\n"
    "                      create a document and save it to FILE\n"
    "  info FILE           open the document FILE and list its layers, master spreads,\n"
    "                      spreads, pages and page items\n"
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

std::string utf8(const PMString& text) { return text.GetPlatformString(); }

void listItems(IDataBase* db, UID parent, int depth) {
    InterfacePtr<IHierarchy> hierarchy(db, parent, IID_IHIERARCHY);
    for (int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i) {
        UID item = hierarchy->GetChildUID(i);
        InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
        PMRect b = geometry ? geometry->GetBounds() : PMRect();
        std::printf("%*spage item %u class 0x%x bounds %g %g %g %g\n", depth * 2, "", item,
                    db->GetClass(item).Get(), b.left, b.top, b.right, b.bottom);
        listItems(db, item, depth + 1);
    }
}

void listSpread(IDataBase* db, UID spread, const char* what, int32_t index) {
    InterfacePtr<ISpread> pages(db, spread, IID_ISPREAD);
    InterfacePtr<IMasterSpread> master(db, spread, IID_IMASTERSPREAD);
    std::printf("  %s %d (uid %u)%s%s\n", what, index + 1, spread, master ? " " : "",
                master ? utf8(master->GetName()).c_str() : "");
    for (int32_t p = 0; pages && p < pages->GetNumPages(); ++p) {
        InterfacePtr<IGeometry> geometry(db, pages->GetNthPageUID(p), IID_IGEOMETRY);
        PMRect b = geometry ? geometry->GetBounds() : PMRect();
        std::printf("    page %u bounds %g %g %g %g\n", pages->GetNthPageUID(p), b.left, b.top, b.right, b.bottom);
    }
    listItems(db, spread, 2);
}

void listDocument(IDataBase* db) {
    UID root = db->GetRootUID();
    std::printf("document %s: %zu objects\n", HostText::ToUTF8(db->GetName()).c_str(), db->GetUIDs().size());
    InterfacePtr<ILayerList> layers(db, root, IID_ILAYERLIST);
    for (int32_t i = 0; layers && i < layers->GetCount(); ++i) {
        InterfacePtr<IDocumentLayer> layer(db, layers->GetNthLayerUID(i), IID_IDOCUMENTLAYER);
        if (layer)
            std::printf("  layer %s%s%s\n", utf8(layer->GetName()).c_str(), layer->IsVisible() ? "" : " hidden",
                        layer->IsLocked() ? " locked" : "");
    }
    InterfacePtr<IMasterSpreadList> masters(db, root, IID_IMASTERSPREADLIST);
    for (int32_t i = 0; masters && i < masters->GetMasterSpreadCount(); ++i)
        listSpread(db, masters->GetNthMasterSpreadUID(i), "master spread", i);
    InterfacePtr<ISpreadList> spreads(db, root, IID_ISPREADLIST);
    for (int32_t i = 0; spreads && i < spreads->GetSpreadCount(); ++i)
        listSpread(db, spreads->GetNthSpreadUID(i), "spread", i);
}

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
    listDocument(db);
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

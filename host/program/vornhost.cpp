// The headless host: reads its command line, loads the plug-ins, starts them, runs one job, writes
// what it did, and shuts them down. Exit status 0 means every step succeeded.

#include "BrowserLauncher.h"
#include "CAlert.h"
#include "DocumentModel.h"
#include "FileReplacement.h"
#include "IBoolData.h"
#include "IDialogMgr.h"
#include "IPanelMgr.h"
#include "IWindow.h"
#include "UIFlow.h"
#include "UIPainter.h"
#include "UISnapshot.h"
#include "DocumentStructure.h"
#include "PageRender.h"
#include "HostAllocator.h"
#include "HostApp.h"
#include "HostFolders.h"
#include "HostSession.h"
#include "HostJobs.h"
#include "HostText.h"
#include "IDocumentUtils.h"
#include "IPlugIn.h"
#include "InterfacePtr.h"
#include "TextListing.h"
#include "HostLoop.h"
#include "JobDeadline.h"
#include "JobOutcome.h"
#include "LoopSteps.h"
#include "ManualClock.h"
#include "NumberOption.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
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
    "                      create a document and save it to FILE (the options may also come\n"
    "                      before FILE); an existing FILE must be a regular file or a link to one\n"
    "  info FILE           open the document FILE and list its layers, master spreads,\n"
    "                      spreads, pages (number, side, master, bounds, margins, columns),\n"
    "                      page items and sections\n"
    "  resave IN OUT       open the document IN and save it to OUT\n"
    "  text FILE           open the document FILE and list its stories (paragraphs, runs, frame\n"
    "                      ranges and composed lines) and its XML elements\n"
    "  plugins             list the loaded plug-ins and their implementations\n"
    "  dialog RES [--title KEY] [--value N]\n"
    "                      open a plug-in's dialog of view resource RES modally (the UI flow\n"
    "                      answers it; unanswered, it is cancelled and the run fails)\n"
    "  snapshot dialog RES OUT.html | snapshot panel ID OUT.html  [--png OUT.png]\n"
    "                      write a plug-in's dialog (opened, not run) or palette panel (shown)\n"
    "                      as one HTML file a person can open, and drawn as a PNG picture\n"
    "  render FILE OUT.pdf | render FILE --png DIR\n"
    "                      draw the document FILE's pages as the page previews do: into one\n"
    "                      PDF with a page per document page, or page-N.png files in DIR\n"
    "  run JOB.jsx [name=value ...] [--timeout S]\n"
    "                      run the JavaScript job as the server edition does, its arguments\n"
    "                      readable through app.scriptArgs.getValue(name); prints what the job\n"
    "                      writes, its result and its alerts, and closes the documents it left\n"
    "                      open without saving them; stopped after S seconds when given\n"
    "  (the plug-ins' jobs are listed at the end)\n"
    "\n"
    "Options:\n"
    "  --plugins DIR       load the plug-ins (*.so) of DIR (default: ../plugins beside the\n"
    "                      program, when it exists)\n"
    "  --no-plugins        load no plug-in (the help still lists their jobs)\n"
    "  --scripts DIR       the host's scripts folder, where the plug-ins look for scripts\n"
    "  --workspace FILE    read the session's workspace from FILE (when it exists) and save it\n"
    "                      back at the end\n"
    "  --server            run as the server edition\n"
    "  --instance N        run as host instance N (the plug-ins keep their data apart per instance)\n"
    "  --answer N          answer the next question with button N (repeatable)\n"
    "  --cancel-progress N cancel the next progress bar once it reaches N (0 to 100; repeatable)\n"
    "  --ui-flow FILE      play the user of the run from the flow FILE (below)\n"
    "  --browser PROGRAM   open web pages (the browser log-in) with PROGRAM URL (default xdg-open)\n"
    "  --clock KIND        the host's clock: system (the default), or manual, which stands still\n"
    "                      until the host waits and then moves at once to the wait's end, so that\n"
    "                      idle steps and idle tasks take no real time and run exactly when due\n"
    "                      whatever the machine's load (its date starts at the system's); the\n"
    "                      plug-ins' network and the job's --timeout stay on real time\n"
    "  --documents DIR     the folder of the documents the plug-ins make (page plans, automatic\n"
    "                      pagination's parts and templates); default: the setting\n"
    "                      VORN_DOCUMENTS_FOLDER, else the user's documents folder (XDG_DOCUMENTS_DIR,\n"
    "                      else ~/Documents; the server edition's: the data folder's tmp)\n"
    "  --db-server URL     log in to the VORN server at URL through the logic plug-in before\n"
    "                      a plug-in's job (the password is read from VORN_DB_PASSWORD)\n"
    "  --db-user NAME      the user of that log-in\n"
    "  --timeout S         stop the job after S seconds, scripts and event handlers included: it\n"
    "                      fails, writes no file it has not written yet (nor the workspace), and\n"
    "                      its documents are closed without saving; one that has not stopped 3\n"
    "                      seconds later is ended\n"
    "  --help              show this text; after a job, that job's usage\n"
    "\n"
    "The last lines name each step that failed (error alerts and the errors of the plug-ins' log\n"
    "included), sum up the warnings, and end with \"result: ...\" (the job's result, \"done\" for\n"
    "most jobs) only when nothing failed.\n"
    "Exit status: 0 every step succeeded (warnings allowed), 1 a step failed, 2 the command line is\n"
    "wrong (nothing ran).\n";

// Exit statuses.
enum ExitStatus : int {
    kExitSuccess = 0,  // every step succeeded
    kExitFailure = 1,  // a step failed (a file that does not open or save, ...)
    kExitUsage = 2,    // the command line is wrong; nothing ran
};

// The longest and the shortest deadline of a job or a job script, in seconds (a day, a millisecond).
constexpr double kMaxTimeout = 86400;
constexpr double kShortestTimeout = 1e-3;

// The last position of the plug-ins' progress bars.
constexpr int32_t kLastProgressPosition = 100;

// Limits of the job new.
constexpr int32_t kMaxPages = 9999;
constexpr int32_t kMaxColumns = 40;
constexpr double kMaxPageLength = 15552;  // points (216 inches)

enum class Job { kNew, kInfo, kResave, kText, kPlugins, kDialog, kSnapshot, kRun, kMenu, kRender, kPlugIn };

struct Options {
    bool help = false;
    std::string jobHelp;  // JOB --help: the job whose usage is asked for
    std::string plugins;
    bool noPlugins = false;
    double timeout = 0;  // --timeout: the job's time limit in seconds; 0 for none
    bool server = false;
    int32_t instance = -1;
    std::string workspace;
    std::string scripts;
    std::vector<int16_t> answers;
    std::vector<int32_t> progressCancels;
    std::string flow;
    std::string dbServer;  // the log-in of the plug-ins' jobs; empty for none
    std::string dbUser;
    bool manualClock = false;  // --clock manual
    Job job = Job::kPlugins;
    std::vector<std::string> files;  // of the job
    DocumentSetup setup;             // of the job new
    int32_t resource = 0;            // of the jobs dialog and snapshot: a view's number or a panel's ID
    std::string title;               // of the job dialog
    int32_t value = -1;              // of the job dialog; -1 when none was given
    std::string png;                 // of the job snapshot: the picture's file, when asked for
    RunScriptParams script;          // of the job run
    bool pngPages = false;           // of the job render: page images into a folder instead of a PDF
    std::string plugInJob;            // a job a plug-in adds (HostJobs.h), with its arguments
    std::vector<std::string> plugInArguments;
};

// Writes why the command line is wrong; false, for the caller to return.
bool usageError(const std::string& why) {
    std::fprintf(stderr, "vornhost: %s\n(vornhost --help lists the jobs and options)\n", why.c_str());
    return false;
}

// The option's number, or the usage error saying why the text is none.
template <class T>
bool readNumber(const std::string& option, const std::string& text, T min, T max, T& value, const char* unit = "points") {
    std::string why;
    return NumberOption::Read(option, text, min, max, value, why, unit) || usageError(why);
}

// The arguments of the job new: its file and its options, in any order.
bool parseNewArguments(const std::vector<std::string>& args, Options& options) {
    constexpr double kSmallestLength = 1e-3;
    DocumentSetup& setup = options.setup;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option.rfind("--", 0) != 0) {
            if (!options.files.empty()) return usageError("the job new takes no argument " + option);
            options.files.push_back(option);
            continue;
        }
        if (option == "--facing") {
            setup.facingPages = true;
            continue;
        }
        if (i + 1 >= args.size()) return usageError(option + " needs a value");
        const std::string& value = args[++i];
        bool read = option == "--pages"     ? readNumber(option, value, 1, kMaxPages, setup.pages)
                    : option == "--columns" ? readNumber(option, value, 1, kMaxColumns, setup.columns)
                    : option == "--width"   ? readNumber(option, value, kSmallestLength, kMaxPageLength, setup.pageWidth)
                    : option == "--height" ? readNumber(option, value, kSmallestLength, kMaxPageLength, setup.pageHeight)
                                           : usageError("the job new has no option " + option);
        if (!read) return false;
    }
    if (options.files.empty()) return usageError("the job new needs 1 file name(s)");
    return true;
}

// A view's number or a widget ID: decimal or 0x hexadecimal.
bool readResource(const std::string& text, int32_t& value) {
    bool hex = text.rfind("0x", 0) == 0;
    const char* begin = text.data() + (hex ? 2 : 0);
    const char* end = text.data() + text.size();
    auto [at, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
    if (begin != end && ec == std::errc() && at == end && value > 0) return true;
    return usageError("not a resource number or widget ID: \"" + text + "\"");
}

bool parseDialogOptions(const std::vector<std::string>& args, Options& options) {
    if (!readResource(args[0], options.resource)) return false;
    for (size_t i = 1; i < args.size(); i += 2) {
        const std::string& option = args[i];
        if (option != "--title" && option != "--value") return usageError("the job dialog has no option " + option);
        if (i + 1 >= args.size()) return usageError(option + " needs a value");
        if (option == "--title")
            options.title = args[i + 1];
        else if (!readNumber(option, args[i + 1], 0, std::numeric_limits<int32_t>::max(), options.value))
            return false;
    }
    return true;
}

// The job's arguments name=value and its deadline.
bool parseRunArguments(const std::vector<std::string>& args, size_t first, RunScriptParams& script) {
    script.timeoutSeconds = RunScriptParams::kNoTimeout;
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--timeout") {
            if (i + 1 >= args.size()) return usageError("--timeout needs a value");
            if (!readNumber(arg, args[++i], kShortestTimeout, kMaxTimeout, script.timeoutSeconds, "seconds"))
                return false;
            continue;
        }
        size_t equals = arg.find('=');
        if (equals == std::string::npos || equals == 0)
            return usageError("the job run takes arguments name=value, not " + arg);
        script.arguments[HostText::FromUTF8(arg.substr(0, equals))] = HostText::FromUTF8(arg.substr(equals + 1));
    }
    return true;
}

bool parseSnapshot(const std::vector<std::string>& args, Options& options) {
    if (args[0] != "dialog" && args[0] != "panel") return usageError("snapshot takes dialog RES or panel ID");
    if (args.size() == 5 && args[3] == "--png") options.png = args[4];
    else if (args.size() > 3) return usageError("the job snapshot takes no argument " + args[3]);
    return readResource(args[1], options.resource);
}

// Reads the command line into options; false (the reason written) when it is wrong.
bool parseOptions(const std::vector<std::string>& args, Options& options) {
    size_t i = 0;
    for (; i < args.size() && args[i].rfind("--", 0) == 0; ++i) {
        const std::string& option = args[i];
        if (option == "--help") {
            options.help = true;
            return true;
        }
        if (option == "--no-plugins") {
            options.noPlugins = true;
            continue;
        }
        if (option == "--server") {
            options.server = true;
            continue;
        }
        bool takesValue = option == "--plugins" || option == "--workspace" || option == "--scripts" ||
                          option == "--instance" || option == "--answer" || option == "--cancel-progress" ||
                          option == "--ui-flow" || option == "--db-server" || option == "--db-user" ||
                          option == "--documents" || option == "--timeout" || option == "--browser" ||
                          option == "--clock";
        if (!takesValue) return usageError("unknown option " + option);
        if (i + 1 >= args.size()) return usageError(option + " needs a value");
        const std::string& value = args[++i];
        if (option == "--plugins") {
            options.plugins = value;
        } else if (option == "--documents") {
            // The plug-ins read the folder from their setting, named here for this run.
            std::error_code ec;
            const std::filesystem::path folder = std::filesystem::absolute(value, ec);
            if (value.empty() || ec) return usageError("--documents needs a folder, not \"" + value + "\"");
            setenv(kHostDocumentsFolderVariable, folder.c_str(), 1);
        } else if (option == "--workspace") {
            options.workspace = value;
        } else if (option == "--ui-flow") {
            options.flow = value;
        } else if (option == "--browser") {
            if (value.empty()) return usageError("--browser needs a program");
            BrowserLauncher::SetProgram(value);
        } else if (option == "--clock") {
            if (value != "system" && value != "manual")
                return usageError("--clock takes system or manual, not \"" + value + "\"");
            options.manualClock = value == "manual";
        } else if (option == "--db-server" || option == "--db-user") {
            (option == "--db-server" ? options.dbServer : options.dbUser) = value;
        } else if (option == "--scripts") {
            options.scripts = value;
        } else if (option == "--timeout") {
            if (!readNumber(option, value, kShortestTimeout, kMaxTimeout, options.timeout, "seconds")) return false;
        } else if (option == "--instance") {
            if (!readNumber(option, value, 0, std::numeric_limits<int32_t>::max(), options.instance)) return false;
        } else if (option == "--cancel-progress") {
            int32_t position = 0;
            if (!readNumber(option, value, 0, kLastProgressPosition, position)) return false;
            options.progressCancels.push_back(position);
        } else {
            int16_t answer = 0;
            if (!readNumber(option, value, int16_t(0), std::numeric_limits<int16_t>::max(), answer)) return false;
            options.answers.push_back(answer);
        }
    }
    if (i >= args.size()) return usageError("no job given");
    const std::string& job = args[i];
    std::vector<std::string> rest(args.begin() + static_cast<long>(i) + 1, args.end());
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        options.help = true;
        options.jobHelp = job;
        return true;
    }
    struct JobForm {
        const char* name;
        Job job;
        size_t files;
    };
    static const JobForm kJobs[] = {{"new", Job::kNew, 1}, {"info", Job::kInfo, 1}, {"resave", Job::kResave, 2},
                                    {"text", Job::kText, 1},
                                    {"plugins", Job::kPlugins, 0},
                                    {"dialog", Job::kDialog, 1},
                                    {"snapshot", Job::kSnapshot, 3},
                                    {"run", Job::kRun, 1},
                                    {"menu", Job::kMenu, 2},
                                    {"render", Job::kRender, 2}};
    for (const JobForm& form : kJobs) {
        if (job != form.name) continue;
        options.job = form.job;
        if (form.job == Job::kNew) return parseNewArguments(rest, options);
        if (rest.size() < form.files)
            return usageError("the job " + job + " needs " + std::to_string(form.files) + " file name(s)");
        options.files.assign(rest.begin(), rest.begin() + static_cast<long>(form.files));
        if (form.job == Job::kDialog) return parseDialogOptions(rest, options);
        if (form.job == Job::kSnapshot) return parseSnapshot(rest, options);
        if (form.job == Job::kRun) return parseRunArguments(rest, form.files, options.script);
        if (form.job == Job::kRender && rest[1] == "--png") {
            if (rest.size() != 3) return usageError("--png needs a folder");
            options.files[1] = rest[2];
            options.pngPages = true;
            return true;
        }
        if (rest.size() > form.files) return usageError("the job " + job + " takes no argument " + rest[form.files]);
        return true;
    }
    // Any other job may be a plug-in's: known once the plug-ins are loaded.
    options.job = Job::kPlugIn;
    options.plugInJob = job;
    options.plugInArguments = rest;
    return true;
}

// The folder to load plug-ins from: the option's, else ../plugins beside the program when it
// exists; empty for none. The program is found through the process itself, so that a program
// started from the PATH (named without its folder) finds its plug-ins too.
std::string plugInFolder(const Options& options, const char* program) {
    if (options.noPlugins) return {};
    if (!options.plugins.empty()) return options.plugins;
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = program;
    std::filesystem::path beside = self.parent_path().parent_path() / "plugins";
    return std::filesystem::is_directory(beside) ? beside.string() : std::string();
}

int jobNew(const Options& options) {
    IDataBase* db = DocumentModel::NewDocument(options.setup);
    const std::string& file = options.files[0];
    if (!DocumentModel::SaveAs(db, file)) {
        JobOutcome::Fail("cannot save the document to " + file);
        return kExitFailure;
    }
    std::printf("created %s with %d page(s), saved to %s\n", HostText::ToUTF8(db->GetName()).c_str(),
                options.setup.pages, file.c_str());
    return kExitSuccess;
}

IDataBase* open(const std::string& file) {
    IDataBase* db = DocumentModel::Open(file);
    if (!db) JobOutcome::Fail("cannot open " + file);
    return db;
}

int jobInfo(const Options& options) {
    IDataBase* db = open(options.files[0]);
    if (!db) return kExitFailure;
    std::fputs(DocumentStructure::Describe(db).c_str(), stdout);
    return kExitSuccess;
}

int jobRender(const Options& options) {
    IDataBase* db = open(options.files[0]);
    if (!db) return kExitFailure;
    const std::string& out = options.files[1];
    int32_t pages = 0;
    if (!(options.pngPages ? PageRender::WritePNGs(db, out, pages) : PageRender::WritePDF(db, out, pages))) {
        JobOutcome::Fail("cannot draw the pages into " + out);
        return kExitFailure;
    }
    std::printf("rendered %d page(s) to %s\n", pages, out.c_str());
    return kExitSuccess;
}

int jobText(const Options& options) {
    IDataBase* db = open(options.files[0]);
    if (!db) return kExitFailure;
    ListText(db, stdout);
    return kExitSuccess;
}

int jobResave(const Options& options) {
    const std::string &in = options.files[0], &out = options.files[1];
    IDataBase* db = open(in);
    if (!db) return kExitFailure;
    std::printf("opened %s%s\n", in.c_str(), db->IsModified() ? " (its data was brought up to date)" : "");
    if (!DocumentModel::SaveAs(db, out)) {
        JobOutcome::Fail("cannot save the document to " + out);
        return kExitFailure;
    }
    std::printf("saved to %s\n", out.c_str());
    return kExitSuccess;
}

int jobPlugins(HostApp& app) {
    for (IPlugIn* plugIn : app.PlugIns()) {
        std::printf("plug-in %s (0x%x)\n", plugIn->GetName(), plugIn->GetPluginID().Get());
        for (ImplementationID id : app.Registry().Implementations(plugIn->GetPluginID()))
            std::printf("  implementation 0x%x %s\n", id.Get(), app.Registry().FindNode(id)->name);
    }
    return kExitSuccess;
}

// A plug-in's dialog of the view, made and set up as the plug-ins open theirs; null (said why) when
// no plug-in has the view.
IDialog* newDialog(HostApp& app, int32_t number) {
    PluginID owner;
    if (!app.UI().FindView(PluginID(), number, &owner)) {
        std::fprintf(stderr, "vornhost: no plug-in has the view %d\n", number);
        return nullptr;
    }
    InterfacePtr<IDialogMgr> dialogs(app.ApplicationBoss(), IID_IDIALOGMGR);
    return dialogs->CreateNewDialog({LocaleSetting::GetLocale(), owner, kViewRsrcType, number}, IDialog::kMovableModal);
}

int jobDialog(HostApp& app, const Options& options) {
    IDialog* dialog = newDialog(app, options.resource);
    if (!dialog) return kExitFailure;
    if (options.value >= 0) {
        InterfacePtr<IBoolData> value(dialog->GetDialogPanel(), IID_IBOOLDATA);
        if (value) value->Set(options.value != 0);
    }
    if (!options.title.empty()) {
        InterfacePtr<IWindow> window(dialog, IID_IWINDOW);
        window->SetTitle(PMString(options.title.c_str()));
    }
    dialog->Open();
    dialog->WaitForDialog();
    std::printf("dialog %d %s\n", options.resource, dialog->WasConfirmed() ? "confirmed" : "cancelled");
    return kExitSuccess;
}

int jobSnapshot(HostApp& app, const Options& options) {
    const std::string& out = options.files[2];
    IControlView* root = nullptr;
    IDialog* dialog = nullptr;
    if (options.files[0] == "dialog") {
        dialog = newDialog(app, options.resource);
        if (!dialog) return kExitFailure;
        dialog->Open();
        root = dialog->GetDialogPanel();
    } else if (app.UI().ShowPanel(WidgetID(static_cast<uint32_t>(options.resource)), true)) {
        root = app.UI().Panel(WidgetID(static_cast<uint32_t>(options.resource)));
    } else {
        std::fprintf(stderr, "vornhost: no plug-in has the panel %s\n", options.files[1].c_str());
        return kExitFailure;
    }
    bool written = UISnapshot::WriteHTML(root, out);
    bool drawn = options.png.empty() || UIPainter::WritePNG(root, options.png);
    if (dialog) dialog->Close(false);
    if (!written || !drawn) {
        std::fprintf(stderr, "vornhost: cannot write %s\n", (written ? options.png : out).c_str());
        return kExitFailure;
    }
    std::printf("snapshot written to %s\n", out.c_str());
    if (!options.png.empty()) std::printf("picture written to %s\n", options.png.c_str());
    return kExitSuccess;
}

// Closes the open documents without saving them, saying which had changes.
void closeDocuments(HostApp& app) {
    std::vector<IDataBase*> open = app.Documents();
    for (IDataBase* db : open) {
        std::string name = HostText::ToUTF8(db->GetName());
        bool modified = db->IsModified();
        Utils<IDocumentUtils>()->Close(UIDRef(db, db->GetRootUID()), false, 0, 0);
        std::printf("closed %s%s\n", name.c_str(), modified ? " without saving its changes" : "");
    }
}

// Ends the program once the grace after the job's deadline has passed: the host's --timeout, or
// the job script's own when that comes first. A script that does not stop at its deadline (one
// that keeps the engine collecting at its memory cap, catching every failure) is ended so too.
void startJobWatchdog(const Options& options) {
    using Clock = JobDeadline::Clock;
    std::optional<double> limit;
    std::string overrun;
    if (options.timeout > 0) {
        limit = options.timeout;
        overrun = JobDeadline::Overrun();
    }
    const double script = options.script.timeoutSeconds;
    if (options.job == Job::kRun && script > 0 && (!limit || script < *limit)) {
        limit = script;
        char text[80];
        std::snprintf(text, sizeof text, "the script ran past its deadline of %g s", script);
        overrun = text;
    }
    if (!limit) return;
    const std::chrono::duration<double> grace(*limit + JobDeadline::kGraceSeconds);
    HostLoop::StartJobWatchdog(Clock::now() + std::chrono::duration_cast<Clock::duration>(grace),
                               "failed: " + overrun + ", and it was ended when it did not stop\n"
                                                      "result: failed (1 failed step)\n");
}

// Runs the job script; its uncaught error fails the job. What the job leaves open is closed unsaved.
// The script's result becomes the job's, told last when nothing failed.
int jobRun(HostApp& app, const Options& options, std::string& jobResult) {
    RunScriptParams params = options.script;
    params.showErrorAlert = false;  // the error is written below
    params.output = [](const std::string& text) {
        std::fputs(text.c_str(), stdout);
        std::fflush(stdout);
    };
    ScriptResult result = app.Scripting().RunFile(options.files[0], params);
    if (result.succeeded)
        jobResult = HostText::ToUTF8(result.value);
    else
        JobOutcome::Fail("the script: " + result.error);
    closeDocuments(app);
    return result.succeeded ? kExitSuccess : kExitFailure;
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

int jobMenu(const Options& options) {
    std::string error;
    if (!LoopSteps::WriteMenu(HostText::FromUTF8(options.files[0]), options.files[1], error)) {
        std::fprintf(stderr, "vornhost: %s\n", error.c_str());
        return kExitFailure;
    }
    std::printf("menu written to %s\n", options.files[1].c_str());
    return kExitSuccess;
}

// Runs the job inside a started host and reports what it did.
int run(const Options& options, UIFlow& flow, const char* program) {
    // Declared before the host, so that it outlives the loop that reads it.
    ManualClock manualClock;
    HostApp app;
    if (options.manualClock) {
        manualClock.SetEpochSeconds(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
        app.Events().SetClock(&manualClock);
    }
    app.Scripting().SetScriptsFolder(options.scripts);
    app.SetInstanceNumber(options.instance);
    for (int16_t answer : options.answers) app.Alerts().QueueAnswer(answer);
    for (int32_t position : options.progressCancels) app.ProgressBars().QueueCancelAt(position);
    const std::string& workspace = options.workspace;
    // Refused before anything runs when it could not be saved back at the end.
    std::string unsaved;
    if (!workspace.empty() && !FileReplacement::Check(workspace, unsaved)) {
        std::fprintf(stderr, "vornhost: cannot keep the workspace in %s: %s\n", workspace.c_str(), unsaved.c_str());
        return kExitFailure;
    }
    if (!workspace.empty() && std::filesystem::exists(workspace) && !app.OpenWorkspace(workspace)) {
        std::fprintf(stderr, "vornhost: cannot read the workspace %s\n", workspace.c_str());
        return kExitFailure;
    }
    const std::string plugins = plugInFolder(options, program);
    if (!plugins.empty()) {
        int loaded = app.LoadPlugIns(plugins);
        if (loaded < 0) {
            std::fprintf(stderr, "vornhost: cannot read the plug-in folder %s\n", plugins.c_str());
            return kExitFailure;
        }
        std::printf("loaded %d plug-in(s) from %s\n", loaded, plugins.c_str());
    }
    // The plug-ins' jobs and flow steps are known now: the flow and the job are checked before
    // anything starts.
    std::string error;
    if (!options.flow.empty() && !flow.Load(options.flow, error)) {
        usageError(error);
        return kExitUsage;
    }
    const HostJobDefinition* plugInJob = nullptr;
    if (options.job == Job::kPlugIn && !(plugInJob = HostJobs::FindJob(app, options.plugInJob))) {
        usageError("unknown job " + options.plugInJob);
        return kExitUsage;
    }
    if (plugInJob && plugInJob->check && !plugInJob->check(options.plugInArguments, error)) {
        usageError(error);
        return kExitUsage;
    }
    app.SetServerEdition(options.server || options.job == Job::kRun || (plugInJob && plugInJob->serverEdition));
    if (options.timeout > 0) JobDeadline::Start(options.timeout);
    startJobWatchdog(options);
    app.Startup();

    int status = kExitFailure;
    std::string jobResult = "done";
    HostLoop loop(flow, [&] {
        switch (options.job) {
            case Job::kNew: status = jobNew(options); break;
            case Job::kInfo: status = jobInfo(options); break;
            case Job::kResave: status = jobResave(options); break;
            case Job::kText: status = jobText(options); break;
            case Job::kPlugins: status = jobPlugins(app); break;
            case Job::kDialog: status = jobDialog(app, options); break;
            case Job::kSnapshot: status = jobSnapshot(app, options); break;
            case Job::kRun: status = jobRun(app, options, jobResult); break;
            case Job::kMenu: status = jobMenu(options); break;
            case Job::kRender: status = jobRender(options); break;
            case Job::kPlugIn:
                status = plugInJob->run(
                    HostJobRequest::FromEnvironment(options.plugInArguments, options.dbServer, options.dbUser));
                break;
        }
        return status == kExitSuccess;
    });
    if (!options.flow.empty()) HostLoop::StartWatchdog(flow.TimeLimitSeconds());
    bool played = loop.Run();
    HostLoop::StopJobWatchdog();
    // A job stopped at its deadline fails, and what it left open is not saved.
    if (JobDeadline::Passed()) {
        JobOutcome::Fail(JobDeadline::Overrun());
        closeDocuments(app);
    }
    // Unused answers fail a flow; the options' answers may go unused, as before flows.
    if (!options.flow.empty()) played = flow.Finish() && played;
    if (!played && status == kExitSuccess) status = kExitFailure;
    // The plug-ins' logs are read while the plug-ins are there.
    JobOutcome::Account account;
    account.result = jobResult;
    HostLogTally tally = HostJobs::LogTally(app);
    account.loggedErrors = tally.errors;
    account.loggedWarnings = tally.warnings;
    account.loggedErrorTexts = std::move(tally.firstErrors);
    account.loggedWarningTexts = std::move(tally.firstWarnings);

    app.Shutdown();
    // What the user did (secret text masked where it was done), and why the flow failed.
    for (const std::string& line : app.UI().User().Log()) std::printf("user: %s\n", line.c_str());
    for (const std::string& why : app.UI().User().Failures()) std::fprintf(stderr, "vornhost: the user flow failed: %s\n", why.c_str());
    for (const ChooserRecord& chooser : app.UI().Choosers())
        std::printf("%s chooser: %s\n", chooser.kind.c_str(),
                    chooser.chosen ? HostText::ToUTF8(chooser.path).c_str() : "cancelled");
    for (const AlertRecord& alert : app.Alerts().Records()) {
        const std::string message = HostText::ToUTF8(alert.message);
        std::printf("%s alert: %s (answer %d)\n", kindName(alert.kind), message.c_str(), alert.answer);
        if (alert.kind == AlertRecord::kError) account.errorAlerts.push_back(message);
        if (alert.kind == AlertRecord::kWarning) account.warningAlerts.push_back(message);
    }
    for (const ProgressRecord& bar : app.ProgressBars().Records())
        std::printf("progress bar %s: last position %d%s%s\n", HostText::ToUTF8(bar.title).c_str(), bar.positions.back(),
                    bar.cancelled ? ", cancelled" : "", bar.aborted ? ", aborted" : "");
    // A job stopped part-way leaves the workspace file as it was, as it does its documents.
    if (!workspace.empty() && !JobDeadline::Passed() && !app.SaveWorkspace(workspace))
        JobOutcome::Fail("cannot save the workspace " + workspace);
    account.failedSteps = JobOutcome::FailedSteps();
    // A job that failed without naming its step has said why above.
    if (status != kExitSuccess && account.failedSteps.empty()) account.failedSteps.push_back("the job (see above)");
    const JobOutcome::Report report = JobOutcome::Summarise(account);
    std::fflush(stderr);
    for (const std::string& line : report.lines) std::printf("%s\n", line.c_str());
    // A plug-in's job that found its command line wrong keeps saying so.
    if (status == kExitUsage) return kExitUsage;
    return report.failed ? kExitFailure : kExitSuccess;
}

// The usage of one job: its lines of the help text. Empty when the help has none.
std::string jobUsage(const std::string& help, const std::string& job) {
    std::string usage;
    bool inJob = false;
    for (size_t start = 0; start < help.size();) {
        size_t end = help.find('\n', start);
        if (end == std::string::npos) end = help.size();
        const std::string line = help.substr(start, end - start);
        start = end + 1;
        const bool continuation = line.rfind("                ", 0) == 0;
        if (!continuation) inJob = line.rfind("  " + job + " ", 0) == 0 || line == "  " + job;
        if (inJob) usage += line + "\n";
    }
    return usage;
}

}  // namespace

int main(int argc, char** argv) {
    applyHostAllocatorSettings();
    Options options;
    if (!parseOptions(std::vector<std::string>(argv + 1, argv + argc), options)) return kExitUsage;
    if (options.help) {
        // The plug-ins' own jobs and steps: loaded to be listed, never started, so that the help
        // names every job there is even with --no-plugins.
        HostApp app;
        Options listed = options;
        listed.noPlugins = false;
        const std::string plugins = plugInFolder(listed, argv[0]);
        if (!plugins.empty()) app.LoadPlugIns(plugins);
        if (options.jobHelp.empty()) {
            std::fputs(kUsage, stdout);
            std::fputs(UIFlow::Syntax(), stdout);
            std::fputs(HostJobs::Usage(app).c_str(), stdout);
            return kExitSuccess;
        }
        const std::string usage = jobUsage(kUsage + HostJobs::Usage(app), options.jobHelp);
        if (usage.empty()) {
            usageError("unknown job " + options.jobHelp);
            return kExitUsage;
        }
        std::printf("usage: vornhost [options] %s", usage.substr(2).c_str());
        return kExitSuccess;
    }
    UIFlow flow;
    return run(options, flow, argv[0]);
}

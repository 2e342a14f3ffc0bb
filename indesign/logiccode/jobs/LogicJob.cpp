// The job "logic": one slot of the plug-in's session façade, called through the utilities boss, and
// its result printed; and the log-in that every job of the plug-in does first.
#include "LogicJob.h"

#include "HostApp.h"
#include "HostSession.h"
#include "HostText.h"
#include "IDataBase.h"
#include "IinVORNLogicCmd.h"
#include "JobOutcome.h"

#include <cstdio>
#include <functional>

namespace LogicJob {
namespace {

using Arguments = std::vector<std::string>;
using std::u16string;

u16string wide(const std::string& text) { return HostText::FromUTF8(text); }
std::string narrow(const u16string& text) { return HostText::ToUTF8(text); }

// Prints a document the façade made or opened; false for the null reference.
bool printDocument(const UIDRef& document) {
    // The null reference has no database, which is how a document that was not made or opened is
    // recognised.
    IDataBase* db = document.GetDataBase();
    if (!db) {
        std::printf("no document\n");
        return false;
    }
    std::printf("document %s\n", narrow(db->GetName()).c_str());
    // The path is printed only when there is one; a document without a file gets just its name
    // line.
    if (!db->GetFilePath().empty()) std::printf("written to %s\n", db->GetFilePath().c_str());
    return true;
}

// Returns true when the fetch succeeded, despite the name, so an operation can return it directly.
// The operations print the values before calling it, so whatever arrived is shown ahead of the
// "failed" line.
template <class T>
bool printFailure(const dtpFetchResult<T>& result) {
    if (result.failed) std::printf("failed: %s\n", result.reason.text().c_str());
    return !result.failed;
}

// One row of the operation table. The arguments text does double duty: Usage prints it and Check
// counts its words, so changing the wording changes what is accepted. In run, args[0] is the first
// word after the operation's name, and a word in brackets must be tested by size before it is
// read.
struct Operation {
    const char* name;
    const char* arguments;  // for the usage; the count of its words is the count required
    std::function<bool(IinVORNLogicCmd& logic, const Arguments& args)> run;
};

// The table is built on the first call and then kept, so pointers into it stay valid. Usage lists
// the operations in this order.
const std::vector<Operation>& operations() {
    static const std::vector<Operation> table = {
        {"isConnected", "",
         [](IinVORNLogicCmd& logic, const Arguments&) {
             // The answer is only printed: "false" here is still a successful operation, since the
             // question was answered.
             std::printf("%s\n", logic.isConnected() ? "true" : "false");
             return true;
         }},
        {"getContextDetail", "",
         [](IinVORNLogicCmd& logic, const Arguments&) {
             for (const dtpContextDetail& context : logic.getContextDetail())
                 std::printf("%s\t%s\n", narrow(context.id.id).c_str(), narrow(context.name).c_str());
             return true;
         }},
        {"getWorkspaceDetail", "",
         [](IinVORNLogicCmd& logic, const Arguments&) {
             for (const dtpWorkspaceDetail& workspace : logic.getWorkspaceDetail())
                 std::printf("%s\t%s\n", narrow(workspace.id.id).c_str(), narrow(workspace.name).c_str());
             return true;
         }},
        {"getContextName", "CONTEXT",
         [](IinVORNLogicCmd& logic, const Arguments& args) {
             std::printf("%s\n", narrow(logic.getContextName(dtpContextID(wide(args[0])))).c_str());
             return true;
         }},
        {"getWorkspaceName", "WORKSPACE",
         [](IinVORNLogicCmd& logic, const Arguments& args) {
             std::printf("%s\n", narrow(logic.getWorkspaceName(dtpWorkspaceID(wide(args[0])))).c_str());
             return true;
         }},
        {"getObjectTypeKind", "NAME",
         [](IinVORNLogicCmd& logic, const Arguments& args) {
             std::printf("%d\n", logic.getObjectTypeKind(wide(args[0])));
             return true;
         }},
        {"getMainWorkspaceID", "",
         [](IinVORNLogicCmd& logic, const Arguments&) {
             std::printf("%s\n", narrow(logic.getMainWorkspaceID().id).c_str());
             return true;
         }},
        {"getBuildString", "",
         [](IinVORNLogicCmd& logic, const Arguments&) {
             std::printf("%s\n", logic.getBuildString().c_str());
             return true;
         }},
        {"getAssetPath", "",
         [](IinVORNLogicCmd& logic, const Arguments&) {
             std::printf("%s\n", narrow(logic.getAssetPath()).c_str());
             return true;
         }},
        {"getConfigValue", "NAME",
         [](IinVORNLogicCmd& logic, const Arguments& args) {
             std::printf("%s\n", narrow(logic.getConfigValue(wide(args[0]))).c_str());
             return true;
         }},
        {"getNodeFilters", "",
         [](IinVORNLogicCmd& logic, const Arguments&) {
             // The result is kept whole, not just its value, because printFailure needs the failed
             // flag and the reason after the loop.
             const dtpFetchResult<std::vector<u16string>> filters = logic.getNodeFilters();
             for (const u16string& filter : filters.value) std::printf("%s\n", narrow(filter).c_str());
             return printFailure(filters);
         }},
        {"getTaskList", "VERSION",
         [](IinVORNLogicCmd& logic, const Arguments& args) {
             const dtpFetchResult<std::vector<dtpTaskInfo>> tasks = logic.getTaskList(wide(args[0]));
             for (const dtpTaskInfo& task : tasks.value)
                 std::printf("%s\t%s\n", narrow(task.id.id).c_str(), narrow(task.description).c_str());
             return printFailure(tasks);
         }},
        {"getVersionDetail", "VERSION",
         [](IinVORNLogicCmd& logic, const Arguments& args) {
             const dtpVersionDetail version = logic.getVersionDetail(wide(args[0]));
             std::printf("version %s context %s workspace %s, %zu layer mapping(s)\n",
                         narrow(version.versionID).c_str(), narrow(version.context.id).c_str(),
                         narrow(version.workspace.id).c_str(), version.mappings.size());
             // An empty version ID is taken as not found. The line above is printed even then,
             // with its fields as they came.
             return !version.versionID.empty();
         }},
        {"getPathsToObject", "OBJECT TYPE CONTEXT",
         [](IinVORNLogicCmd& logic, const Arguments& args) {
             // The context fills both context places of the request, while the workspace is the
             // main one and cannot be chosen here.
             const dtpContextID context(wide(args[2]));
             const auto paths = logic.getPathsToObject(
                 dtpObjectDetailRequest(logic.getMainWorkspaceID(), context,
                                        dtpVORNObjectRef(wide(args[0]), wide(args[1])), context, u"", u""));
             for (const std::vector<dtpObjectDetail>& path : paths.value) {
                 std::string line;
                 // Joins the steps of one path on a line: the IDs A, B and C become "A > B > C".
                 // The separator is left out while the line is still empty.
                 for (const dtpObjectDetail& step : path)
                     line += (line.empty() ? "" : " > ") + narrow(step.objectRef.objectID);
                 std::printf("%s\n", line.c_str());
             }
             return printFailure(paths);
         }},
        {"createDocFromPlan", "PLAN CONTEXT WORKSPACE",
         [](IinVORNLogicCmd& logic, const Arguments& args) {
             // Unlike getPathsToObject, this takes the workspace from the command line, and uses
             // it both to look up the plan and to make the document.
             const dtpContextID context(wide(args[1]));
             const dtpWorkspaceID workspace(wide(args[2]));
             const std::vector<dtpObjectDetail> plans = logic.getObjectList({dtpObjectDetailRequest(
                 workspace, context, dtpVORNObjectRef::Factory::createPlannedPageRef(wide(args[0])), context, u"",
                 u"")});
             // One request was sent, so any count other than one means there is no plan to work
             // from, and front() below would be invalid on an empty list.
             if (plans.size() != 1) {
                 std::printf("plan %s not found\n", args[0].c_str());
                 return false;
             }
             return printDocument(logic.createDocFromPlan(plans.front(), context, workspace));
         }},
        {"openDBDocument", "OBJECT TYPE CONTEXT",
         [](IinVORNLogicCmd& logic, const Arguments& args) {
             return printDocument(
                 logic.openDBDocument(dtpVORNObjectRef(wide(args[0]), wide(args[1])), dtpContextID(wide(args[2]))));
         }},
        {"autoPlaceBelow", "OBJECT VERSION [TYPE]",
         [](IinVORNLogicCmd& logic, const Arguments& args) {
             const dtpVersionDetail version = logic.getVersionDetail(wide(args[1]));
             // The type is the optional third word, so the size is tested before args[2] is read;
             // Publication stands in when it is missing.
             const dtpVORNObjectRef object(wide(args[0]), args.size() > 2 ? wide(args[2]) : u"Publication");
             logic.autoPlaceBelow(object, version);
             std::printf("placed below %s\n", args[0].c_str());
             return true;
         }},
        {"runRecordedMessages", "FOLDER",
         [](IinVORNLogicCmd& logic, const Arguments& args) {
             // The folder is passed on as the narrow string it came in, not widened as IDs and
             // names are.
             logic.runRecordedMessages(args[0]);
             std::printf("replayed %s\n", args[0].c_str());
             return true;
         }},
        {"clearDocumentCache", "",
         [](IinVORNLogicCmd& logic, const Arguments&) {
             logic.clearDocumentCache();
             return true;
         }},
    };
    return table;
}

// How many arguments the usage words ask for: the words in brackets may be left out.
void argumentCounts(const char* usage, size_t& least, size_t& most) {
    // For "OBJECT VERSION [TYPE]" this gives least 2 and most 3; for the empty text both stay 0. A
    // word is counted at its first character only, which inWord keeps track of. Each optional word
    // needs its own bracket: in "[A B]" the B would count as required.
    least = most = 0;
    for (bool inWord = false; *usage; ++usage) {
        const bool space = *usage == ' ';
        if (!space && !inWord) {
            ++most;
            if (*usage != '[') ++least;
        }
        inWord = !space;
    }
}

// Null means an unknown name. The comparison is exact, including upper and lower case.
const Operation* find(const std::string& name) {
    for (const Operation& operation : operations())
        if (name == operation.name) return &operation;
    return nullptr;
}

}  // namespace

// The text is assembled once and kept in a static string, because the returned pointer must remain
// valid after the call.
const char* Usage() {
    static const std::string text = [] {
        std::string usage =
            "logic OPERATION [ARGS]\n"
            "                      call one operation of the logic plug-in's session facade, after\n"
            "                      the log-in of --db-server, and print its result; operations:";
        // Each operation goes on its own indented line, taken from the table, so a new row shows
        // up in the help by itself. One without arguments gets no trailing space.
        for (const Operation& operation : operations())
            usage += std::string("\n                        ") + operation.name +
                     (*operation.arguments ? std::string(" ") + operation.arguments : "");
        return usage;
    }();
    return text.c_str();
}

// Run relies on this having passed, as the operations index their arguments unchecked.
bool Check(const Arguments& arguments, std::string& error) {
    // This test must come first: arguments[0] is read below, and size() - 1 would wrap round to a
    // huge number on an empty list.
    if (arguments.empty()) {
        error = "the job logic needs an operation";
        return false;
    }
    const Operation* operation = find(arguments[0]);
    if (!operation) {
        error = "unknown logic operation " + arguments[0];
        return false;
    }
    size_t least = 0;
    size_t most = 0;
    argumentCounts(operation->arguments, least, most);
    // The operation's own name is the first element, hence the minus one. "autoPlaceBelow O V T X"
    // has four words after the name against a most of 3, and is refused.
    if (arguments.size() - 1 < least || arguments.size() - 1 > most) {
        error = "the logic operation " + arguments[0] + " takes " +
                (*operation->arguments ? std::string(operation->arguments) : "no arguments");
        return false;
    }
    return true;
}

bool LogIn(const HostJobRequest& login) {
    // Without a server there is nothing to log in to. That counts as success, so jobs that need no
    // server can run, and the façade is not even asked for.
    if (login.dbServer.empty()) return true;
    Utils<IinVORNLogicCmd> logic;
    if (!logic) {
        std::fprintf(stderr, "vornhost: the logic plug-in is not loaded\n");
        return false;
    }
    // Handed on as given, as the scripts' connectToDatabase does: the server compares it so.
    const bool accepted =
        logic->authenticate(wide(login.dbServer), wide(login.dbUser), login.dbPassword, u"", 0, u"", "");
    if (accepted) {
        std::printf("log-in to %s as %s accepted\n", login.dbServer.c_str(), login.dbUser.c_str());
        return true;
    }
    // The façade keeps the reason for the refusal, as authenticate itself only answers yes or no.
    std::string why = narrow(logic->getLoginFailure());
    // The hint appears only when no password was supplied; a wrong one gets just the façade's
    // reason.
    if (login.dbPassword.empty()) why += " (set the environment variable VORN_DB_PASSWORD to the user's password)";
    std::printf("log-in to %s as %s failed: %s\n", login.dbServer.c_str(), login.dbUser.c_str(), why.c_str());
    // Worded as the plug-in's log has it, so that the account lists it once.
    JobOutcome::Fail("Log-in to " + login.dbServer + " as " + login.dbUser + " refused: " + why);
    return false;
}

// Meant to be read twice and compared, as the job doc does around its operation: a difference
// shows that something went wrong in between. The sum is not a count of distinct faults, since one
// that raises an alert and is also logged would add two.
uint64_t ErrorsSoFar() {
    uint64_t errors = 0;
    // The comparison adds 1 for an error alert and 0 for any other kind, so warnings and messages
    // do not make a step fail.
    for (const AlertRecord& alert : HostApp::Current()->Alerts().Records()) errors += alert.kind == AlertRecord::kError;
    Utils<IinVORNLogicCmd> logic;
    // When the plug-in is not loaded there is no log to ask, and the alerts alone make up the
    // number.
    return errors + (logic ? logic->getLogTally().errors : 0);
}

IinVORNLogicCmd* Facade() {
    Utils<IinVORNLogicCmd> logic;
    if (!logic) std::fprintf(stderr, "vornhost: the logic plug-in is not loaded\n");
    return logic.get();
}

bool Run(const Arguments& arguments) {
    // Facade has already printed why when it returns null, so nothing more is said here.
    IinVORNLogicCmd* logic = Facade();
    if (!logic) return false;
    const Operation* operation = find(arguments.at(0));
    // The name is cut off before the call, so that args[0] is the first real argument. An unknown
    // operation and one that returned false both fall through to the same failure entry below.
    if (operation && operation->run(*logic, Arguments(arguments.begin() + 1, arguments.end()))) return true;
    JobOutcome::Fail("the logic operation " + arguments.at(0));
    return false;
}

}  // namespace LogicJob

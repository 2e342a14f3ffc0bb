// The job xmlaction: one XML action through the scripting objects, as a server job sends it.
#include "XmlActionJob.h"

#include "DocumentModel.h"
#include "HostApp.h"
#include "HostText.h"
#include "JobOutcome.h"
#include "JobOutput.h"
#include "ScriptManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace XmlActionJob {

namespace {

// The request and the document's place in the document list reach the script as its arguments,
// so that no request text is ever pasted into script source.
const char* const kScript =
    "var request = app.scriptArgs.getValue('request');\n"
    "var index = app.scriptArgs.getValue('document');\n"
    "(index === '' ? app.vornLogicPlugin : app.documents[Number(index)]).xmlAction(request);\n";

// The dispatchers' replies that say the action did not run.
bool isFailureReply(const std::u16string& reply) {
    // The first reply must match exactly, the second only at its start: "Error: no object" is a
    // failure, "No Error" is not.
    return reply == u"Action not mapped" || reply.rfind(u"Error", 0) == 0;
}

// How much of a failed reply the failed step quotes (the reply itself is printed whole).
constexpr size_t kShownReply = 200;

// A folder of its own for the job file, removed with its owner.
class JobFolder {
public:
    // mkdtemp writes the real name over the X's in the string's own buffer, so the pattern is the
    // folder's path afterwards. On failure the path stays empty, which Run tests before it writes.
    JobFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vornhost-xmlaction-XXXXXX").string();
        if (mkdtemp(pattern.data())) fPath = pattern;
    }
    ~JobFolder() {
        // The error_code form reports a file-system failure without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        if (!fPath.empty()) std::filesystem::remove_all(fPath, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other owner still uses
    // it.
    JobFolder(const JobFolder&) = delete;
    JobFolder& operator=(const JobFolder&) = delete;
    const std::filesystem::path& path() const { return fPath; }

private:
    std::filesystem::path fPath;
};

// Compares the pointer with the list and never follows it, so it can be asked about a document
// that may already be gone.
bool isOpen(IDataBase* db) {
    const std::vector<IDataBase*>& open = HostApp::Current()->Documents();
    return std::find(open.begin(), open.end(), db) != open.end();
}

}  // namespace

const char* Usage() {
    return "xmlaction TEXT [--document FILE [--save OUT]]\n"
           "                      send one XML action as a script does (a global action, or with\n"
           "                      --document a document action on FILE) and print its reply, logged\n"
           "                      in first with the log-in options; --save writes the document to OUT";
}

// The XML text comes first, then options in pairs of name and value.
bool Parse(const std::vector<std::string>& arguments, Request& request, std::string& error) {
    // The comma operator sets the reason and then yields false, which is what gets returned.
    if (arguments.empty()) return error = "the job xmlaction needs the action's XML text", false;
    request.text = arguments[0];
    // Options sit at 1, 3 and so on, each with its value one place later, hence the step of 2.
    for (size_t i = 1; i < arguments.size(); i += 2) {
        const std::string& option = arguments[i];
        if (option != "--document" && option != "--save")
            return error = "the job xmlaction has no option " + option, false;
        if (i + 1 >= arguments.size()) return error = option + " needs a file", false;
        (option == "--document" ? request.document : request.save) = arguments[i + 1];
    }
    // Checked after the loop, so --save may come before --document on the command line.
    if (!request.save.empty() && request.document.empty()) return error = "--save needs --document", false;
    return true;
}

bool Run(const Request& request) {
    IDataBase* db = nullptr;
    // Left empty for a global action; the script then takes the plug-in's application object
    // instead of a document.
    std::u16string index;
    if (!request.document.empty()) {
        db = DocumentModel::Open(request.document);
        if (!db) {
            JobOutcome::Fail("cannot open " + request.document);
            return false;
        }
        const std::vector<IDataBase*>& open = HostApp::Current()->Documents();
        // The script finds the document by its position in the open list: the third open document
        // gives "2".
        index = HostText::FromUTF8(std::to_string(std::find(open.begin(), open.end(), db) - open.begin()));
    }
    // Must live until the script has run. Its destructor removes the job file on each way out of
    // this function.
    JobFolder folder;
    const std::filesystem::path job = folder.path() / "xmlaction.jsx";
    // The stream is a temporary that is closed at the end of this condition, so the script text
    // has been written out before RunFile reads it.
    if (folder.path().empty() || !(std::ofstream(job) << kScript)) {
        JobOutcome::Fail("cannot write the job file for the action");
        return false;
    }
    RunScriptParams params;
    // A failing script is reported through the result's error below rather than in an alert.
    params.showErrorAlert = false;
    params.timeoutSeconds = RunScriptParams::kNoTimeout;
    params.arguments[u"request"] = HostText::FromUTF8(request.text);
    params.arguments[u"document"] = index;
    const ScriptResult result = HostApp::Current()->Scripting().RunFile(job.string(), params);
    if (!result.succeeded) {
        JobOutcome::Fail("the action: " + result.error);
        return false;
    }
    std::printf("%s\n", HostText::ToUTF8(result.value).c_str());
    // A script call can succeed and still return a reply that says the action failed, so the reply
    // itself is judged too.
    const bool done = !isFailureReply(result.value) && !JobOutcome::ReplyLoggedAnError(result.value);
    // Replies of up to 200 UTF-16 units are quoted in full, longer ones are cut.
    if (!done) JobOutcome::Fail("the action: it answered " + HostText::ToUTF8(result.value.substr(0, kShownReply)));
    if (request.save.empty()) return done;
    // The action may have closed the document, which would leave db dangling, so this must come
    // before Save uses it.
    if (!isOpen(db)) {
        JobOutcome::Fail("cannot save the document to " + request.save + ": the action closed it");
        return false;
    }
    // The save goes ahead after a failed action as well; the job then still answers false.
    return JobOutput::Save(db, request.save) && done;
}

}  // namespace XmlActionJob

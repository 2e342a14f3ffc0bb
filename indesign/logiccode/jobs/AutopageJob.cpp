// The jobs "autopage" and "autopage-template" through the logic plug-in's session façade.
#include "AutopageJob.h"

#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "HostSession.h"
#include "HostText.h"
#include "IDataBase.h"
#include "IinVORNLogicCmd.h"
#include "JobOutcome.h"
#include "JobOutput.h"
#include "LogicJob.h"
#include "NumberOption.h"
#include "dtpBoundedRead.h"

#include <cstdio>
#include <filesystem>
#include <iterator>

namespace AutopageJob {
namespace {

// The largest page count the template job adds up to.
constexpr int32_t kMaxPages = 9999;

// Gives false so that a caller can report the failure and return in one statement.
bool openFailed(const std::string& file) {
    JobOutcome::Fail("cannot open " + file);
    return false;
}

// OUT.pdf for the first part, OUT-2.pdf, OUT-3.pdf, ... for the next: the number goes before the
// file name's extension, if it has one.
std::string partPDF(const std::string& pdf, size_t index) {
    if (index == 0) return pdf;
    std::filesystem::path part(pdf);
    // Only the last path component changes, so the part stays in the folder given: out/run.pdf
    // with index 1 becomes out/run-2.pdf, since the index counts from 0 and the file names from 1.
    part.replace_filename(part.stem().string() + "-" + std::to_string(index + 1) + part.extension().string());
    return part.string();
}

// Draws each saved part, opened from its file and closed again.
bool drawParts(const std::vector<std::string>& parts, const std::string& pdf) {
    bool drawn = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::printf("saved part %s\n", parts[i].c_str());
        if (pdf.empty()) continue;
        IDataBase* db = DocumentModel::Open(parts[i]);
        if (!db) {
            drawn = openFailed(parts[i]);
            // One part that cannot be opened makes the result false but does not keep the later
            // ones from being drawn.
            continue;
        }
        // DrawPDF stands before the && so that it runs even after an earlier failure.
        drawn = JobOutput::DrawPDF(db, partPDF(pdf, i)) && drawn;
        DocumentModel::Close(db);
    }
    if (!pdf.empty() && parts.empty()) std::printf("no part saved, nothing rendered\n");
    return drawn;
}

// Reads the request, opens the document if one is named, hands both to the plug-in and prints its
// reply. An empty reply or one with a logged error makes the result false, yet saving and drawing
// still go on after it.
bool runRequest(IinVORNLogicCmd& logic, const Request& request) {
    std::string text, error;
    if (!dtpBoundedRead::readFile(request.request, dtpLimits::kXMLActionFile, text, error)) {
        JobOutcome::Fail(error);
        return false;
    }
    IDataBase* db = nullptr;
    if (!request.document.empty() && !(db = DocumentModel::Open(request.document))) return openFailed(request.document);
    std::vector<std::string> parts;
    // Without a document the null reference goes in, and the files the run saved come back through
    // parts.
    const std::u16string reply =
        logic.autopage(HostText::FromUTF8(text), db ? UIDRef(db, db->GetRootUID()) : UIDRef(), 0, parts);
    std::fputs(HostText::ToUTF8(reply).c_str(), stdout);
    bool done = !reply.empty() && !JobOutcome::ReplyLoggedAnError(reply);
    if (!done) JobOutcome::Fail(reply.empty() ? "the \"autopage2\" request: no reply" : "the \"autopage2\" request: its reply logged an error");
    // The parts are drawn first and done is joined afterwards, as a short circuit would otherwise
    // skip the drawing after a failed reply.
    if (!db) return drawParts(parts, request.pdf) && done;
    if (!request.save.empty()) done = JobOutput::Save(db, request.save) && done;
    if (!request.pdf.empty()) done = JobOutput::DrawPDF(db, request.pdf) && done;
    return done;
}

// A reference without a database counts as failure. The description and the path are printed
// before the save, so they show the document as the plug-in made it, whatever becomes of the save.
bool makeTemplateDocument(IinVORNLogicCmd& logic, const Request& request) {
    const UIDRef made = logic.makeAutopageDocument(HostText::FromUTF8(request.version),
                                                   HostText::FromUTF8(request.section), request.firstPage,
                                                   request.pages);
    IDataBase* db = made.GetDataBase();
    if (!db) {
        JobOutcome::Fail("make a document from the publication template of " + request.version);
        return false;
    }
    std::fputs(DocumentStructure::Describe(db).c_str(), stdout);
    // The copy the plug-in wrote into the documents folder, before it is saved to OUT.
    if (!db->GetFilePath().empty()) std::printf("written to %s\n", db->GetFilePath().c_str());
    return JobOutput::Save(db, request.save);
}

}  // namespace

// The options named here and those accepted by Parse have to be kept in step by hand.
const char* Usage(bool makeTemplate) {
    if (makeTemplate)
        return "autopage-template --version V --first-page N [--section S] [--pages K] OUT\n"
               "                      make the destination a run makes from the publication template of\n"
               "                      version V (section S's spreads), first page numbered N, K pages;\n"
               "                      save it to OUT";
    return "autopage [DOCUMENT] REQUEST.xml [--save OUT] [--pdf OUT.pdf]\n"
           "                      run the \"autopage2\" request of the file: into DOCUMENT from its\n"
           "                      first page (saved to OUT, drawn into OUT.pdf), else as a document\n"
           "                      run that saves its own parts (each drawn, OUT.pdf, OUT-2.pdf, ...);\n"
           "                      prints the reply";
}

// Splits the arguments into options with a value and plain arguments, which may be mixed in any
// order, and then checks the plain ones for the job chosen. A repeated option keeps its last
// value. On false the request may be partly filled and should not be run.
bool Parse(bool makeTemplate, const std::vector<std::string>& arguments, Request& request, std::string& error) {
    request.makeTemplate = makeTemplate;
    std::vector<std::string> given;
    bool firstPageGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind("--", 0) != 0) {
            given.push_back(argument);
            continue;
        }
        const bool known = makeTemplate ? argument == "--version" || argument == "--section" ||
                                              argument == "--first-page" || argument == "--pages"
                                        : argument == "--save" || argument == "--pdf";
        if (!known) {
            error = std::string("the job ") + (makeTemplate ? "autopage-template" : "autopage") + " has no option " +
                    argument;
            return false;
        }
        if (i + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return false;
        }
        // Stepping past the value here keeps it from being taken for a plain argument in the next
        // round.
        const std::string& value = arguments[++i];
        if (argument == "--first-page") {
            if (!NumberOption::Read(argument, value, 1, kMaxPages, request.firstPage, error)) return false;
            // A flag of its own tells a missing --first-page from one given, whatever number the
            // request started with.
            firstPageGiven = true;
        } else if (argument == "--pages") {
            if (!NumberOption::Read(argument, value, 1, kMaxPages, request.pages, error)) return false;
        } else {
            (argument == "--save" ? request.save : argument == "--pdf" ? request.pdf
                                               : argument == "--version" ? request.version
                                                                         : request.section) = value;
        }
    }
    if (makeTemplate) {
        if (given.size() != 1 || request.version.empty() || !firstPageGiven) {
            error = "the job autopage-template takes --version V --first-page N and OUT";
            return false;
        }
        request.save = given[0];
        return true;
    }
    if (given.empty() || given.size() > 2) {
        error = "the job autopage takes [DOCUMENT] REQUEST.xml";
        return false;
    }
    // The request file comes last in both forms: with in.doc and run.xml the first is the
    // document, with run.xml alone the document stays empty and a document run follows.
    if (given.size() == 2) request.document = given[0];
    request.request = given.back();
    if (request.document.empty() && !request.save.empty()) {
        error = "--save needs a DOCUMENT (a document run saves its own parts)";
        return false;
    }
    return true;
}

// Expects a request that Parse accepted. Without a facade no job starts and the result is false.
bool Run(const Request& request) {
    IinVORNLogicCmd* logic = LogicJob::Facade();
    return logic && (request.makeTemplate ? makeTemplateDocument(*logic, request) : runRequest(*logic, request));
}

}  // namespace AutopageJob

// The jobs "plan" and "mount-plan" through the logic plug-in's session and document façades.
#include "PlanJob.h"

#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "HostSession.h"
#include "HostText.h"
#include "IDataBase.h"
#include "IinVORNLogicCmd.h"
#include "IinVORNLogicDocCmd.h"
#include "JobOutcome.h"
#include "JobOutput.h"
#include "LogicJob.h"

#include <cstdio>

namespace PlanJob {
namespace {

// The planned page as the server gives it; empty (printed) when it does not.
std::vector<dtpObjectDetail> fetchPlan(IinVORNLogicCmd& logic, const Request& request, const dtpContextID& context,
                                       const dtpWorkspaceID& workspace) {
    // One request goes out, so a usable answer is one detail. The planned page is looked up by its
    // object ID, and both callers treat an empty vector as "stop here".
    const std::vector<dtpObjectDetail> plans = logic.getObjectList({dtpObjectDetailRequest(
        workspace, context, dtpVORNObjectRef::Factory::createPlannedPageRef(HostText::FromUTF8(request.plan)), context,
        u"", u"")});
    // No detail, two or more details, or one detail without an object ID all count as not found.
    // The failure is recorded here, so callers need not report it again.
    if (plans.size() != 1 || plans.front().objectRef.objectID.empty())
        JobOutcome::Fail("page plan " + request.plan + " not found on the server");
    return plans.size() == 1 && !plans.front().objectRef.objectID.empty() ? plans : std::vector<dtpObjectDetail>();
}

// Saves and draws the document as asked.
bool finish(IDataBase* db, const Request& request) {
    // Both jobs end here once they have a document, even when its mounting had errors, so that the
    // user can look at what was made.
    std::printf("document %s\n", HostText::ToUTF8(db->GetName()).c_str());
    // Where the plug-in wrote it, when it did.
    if (!db->GetFilePath().empty()) std::printf("written to %s\n", db->GetFilePath().c_str());
    // The structure is printed before saving and drawing, so the listing appears even if one of
    // those fails.
    std::fputs(DocumentStructure::Describe(db).c_str(), stdout);
    // An option that was not given counts as success. A failed save ends the expression, so no PDF
    // is drawn after it.
    return (request.save.empty() || JobOutput::Save(db, request.save)) &&
           (request.pdf.empty() || JobOutput::DrawPDF(db, request.pdf));
}

// Makes a new document through the session façade. A document with some failed cells is still
// listed, saved and drawn, but the job then answers false.
bool makeDocument(IinVORNLogicCmd& logic, const Request& request) {
    const dtpContextID context(HostText::FromUTF8(request.context));
    const dtpWorkspaceID workspace(HostText::FromUTF8(request.workspace));
    const std::vector<dtpObjectDetail> plans = fetchPlan(logic, request, context, workspace);
    if (plans.empty())
        return false;
    // The log's count runs on through the whole program, so the difference is what matters: 2
    // errors before and 5 after mean 3 from this plan. It is read after the plan was fetched, so
    // errors of the fetch are not counted as cells.
    const uint64_t errorsBefore = LogicJob::ErrorsSoFar();
    IDataBase* db = logic.createDocFromPlan(plans.front(), context, workspace).GetDataBase();
    if (!db) {
        JobOutcome::Fail("make a document from the page plan " + request.plan + " (no document)");
        return false;
    }
    // A cell that did not mount is an error of the plug-in's log, listed at the end.
    const uint64_t errors = LogicJob::ErrorsSoFar() - errorsBefore;
    // This records the failure without returning, because the document exists and is still worth
    // writing out.
    if (errors)
        JobOutcome::Fail("mount every cell of the page plan " + request.plan + ": " + std::to_string(errors) +
                         " error(s), listed below");
    // finish stands first in the condition so that it runs whatever the error count is; swapping
    // the operands would skip the listing, the save and the PDF after an error.
    return finish(db, request) && errors == 0;
}

// Mounts the plan into an existing file through the façade on the document's root object, where
// makeDocument uses the session's.
bool mountIntoFile(IinVORNLogicCmd& logic, const Request& request) {
    IDataBase* db = DocumentModel::Open(request.file);
    if (!db) {
        JobOutcome::Fail("cannot open " + request.file);
        return false;
    }
    dtpContextID context(HostText::FromUTF8(request.context));
    // Without --context the first context the server lists is used. If it lists none, the ID stays
    // empty and the plan is asked for with that.
    if (context.id.empty()) {
        const std::vector<dtpContextDetail> contexts = logic.getContextDetail();
        if (!contexts.empty())
            context = contexts.front().id;
    }
    // The workspace comes from the server here; Parse leaves request.workspace empty for
    // mount-plan.
    const std::vector<dtpObjectDetail> plans = fetchPlan(logic, request, context, logic.getMainWorkspaceID());
    InterfacePtr<IinVORNLogicDocCmd> document(UIDRef(db, db->GetRootUID()), IID_IINVORNLOGICDOCCMD);
    if (plans.empty() || !document)
        return false;
    const uint64_t errorsBefore = LogicJob::ErrorsSoFar();
    // A true answer is not enough: an error logged during the mount also makes it "not mounted".
    // When the call answers false, the log is not compared.
    const bool mounted = document->mountPlannedPage(plans.front()) && LogicJob::ErrorsSoFar() == errorsBefore;
    std::printf("plan %s %s\n", request.plan.c_str(), mounted ? "mounted" : "not mounted");
    if (!mounted) JobOutcome::Fail("mount the page plan " + request.plan + " into " + request.file);
    // As in makeDocument, finish runs first, so a partly mounted document is still listed and
    // written.
    return finish(db, request) && mounted;
}

}  // namespace

const char* Usage(bool mount) {
    if (mount)
        return "mount-plan FILE PLAN [--context C] [--save OUT] [--pdf OUT.pdf]\n"
               "                      mount the page plan PLAN into the document FILE (the plan read in\n"
               "                      context C, else the server's first, of the main workspace)";
    return "plan PLAN CONTEXT WORKSPACE [--save OUT] [--pdf OUT.pdf]\n"
           "                      make a document from the server's page plan PLAN (context and\n"
           "                      workspace IDs) through the logic plug-in, after the log-in of\n"
           "                      --db-server; list it, save it to OUT, draw it into OUT.pdf";
}

// Options and positional arguments may be mixed in any order, since the positional ones are
// gathered first and assigned at the end. An option given twice keeps its last value.
bool Parse(bool mount, const std::vector<std::string>& arguments, Request& request, std::string& error) {
    request.mount = mount;
    // mount-plan takes 2 (file and plan), plan takes 3 (plan, context and workspace).
    const size_t positional = 3 - (mount ? 1 : 0);
    std::vector<std::string> given;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool option = argument == "--save" || argument == "--pdf" || (mount && argument == "--context");
        if (!option) {
            given.push_back(argument);
            continue;
        }
        // An option in last place has nothing after it to take.
        if (i + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return false;
        }
        // Stepping the index here consumes the value, so it is never tested as an option itself:
        // "--save --pdf" saves to a file called "--pdf".
        const std::string& value = arguments[++i];
        (argument == "--save" ? request.save : argument == "--pdf" ? request.pdf : request.context) = value;
    }
    if (given.size() != positional) {
        error = mount ? "the job mount-plan takes FILE PLAN" : "the job plan takes PLAN CONTEXT WORKSPACE";
        return false;
    }
    // The same positions mean different fields in the two jobs, so the count had to be checked
    // before indexing.
    if (mount) {
        request.file = given[0];
        request.plan = given[1];
    } else {
        request.plan = given[0];
        request.context = given[1];
        request.workspace = given[2];
    }
    return true;
}

// A missing façade gives false before either job starts. The flag that Parse stored picks the job.
bool Run(const Request& request) {
    IinVORNLogicCmd* logic = LogicJob::Facade();
    return logic && (request.mount ? mountIntoFile(*logic, request) : makeDocument(*logic, request));
}

}  // namespace PlanJob

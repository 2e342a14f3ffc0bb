#pragma once
// The jobs "plan" and "mount-plan": a document made from a page plan of the server (the session
// façade's createDocFromPlan), or a plan mounted into a document file (the document façade's
// mountPlannedPage); each can save what it made and draw it into a PDF.

#include <string>
#include <vector>

namespace PlanJob {

struct Request {
    bool mount = false;     // mount-plan, else plan
    std::string file;       // mount-plan: the document
    std::string plan;       // the planned page's object ID
    std::string context;    // plan: given; mount-plan: --context, else the server's first
    std::string workspace;  // plan: given; mount-plan: the main workspace
    std::string save;       // --save OUT
    std::string pdf;        // --pdf OUT.pdf
};

// The lines of the help text of mount-plan, or of plan.
const char* Usage(bool mount);
// Reads the job's arguments (after its name); false with the reason.
bool Parse(bool mount, const std::vector<std::string>& arguments, Request& request, std::string& error);
// Runs it after the log-in; false when no document was made or mounted, or saving or drawing failed.
bool Run(const Request& request);

}  // namespace PlanJob

// The plug-in's host-program jobs: each reads its arguments, logs in and runs.
#include "inVORNLogicJobs.h"

#include "AutopageJob.h"
#include "DocJob.h"
#include "LogicJob.h"
#include "PlanJob.h"
#include "XmlActionJob.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"

#include <cstdio>

namespace inVORNLogicJobs {
namespace {

using Arguments = std::vector<std::string>;

// One job: how it reads its arguments and how it runs them after the log-in.
template <class Request, bool (*Parse)(const Arguments&, Request&, std::string&), bool (*Run)(const Request&)>
struct Job {
    // Parses into a request that is thrown away; what the host gets is the verdict and the reason.
    static bool check(const Arguments& arguments, std::string& error) {
        Request request;
        return Parse(arguments, request, error);
    }
    // Parses again because check keeps nothing. Wrong arguments have their own return code, apart
    // from a job that started and failed.
    static int run(const HostJobRequest& host) {
        Request request;
        std::string error;
        // The host checked the arguments before anything started; this only keeps the runner whole.
        if (!Parse(host.arguments, request, error)) {
            std::fprintf(stderr, "vornhost: %s\n", error.c_str());
            return kHostJobWrongArguments;
        }
        // Run is reached only after a successful log-in. A refused log-in and a failed job give
        // the same code.
        return LogicJob::LogIn(host) && Run(request) ? kHostJobSucceeded : kHostJobFailed;
    }
    // Both callbacks are static members of this instantiation, so the definition holds plain
    // functions and no Job object is ever needed. The values are positional and must follow the
    // field order of HostJobDefinition.
    static HostJobDefinition definition(const char* name, const char* usage, bool serverEdition = false) {
        return {name, usage, run, check, serverEdition};
    }
};

// This job has no request struct; the argument list itself is handed on to LogicJob::Run once
// checked.
bool parseLogic(const Arguments& arguments, Arguments& request, std::string& error) {
    request = arguments;
    return LogicJob::Check(arguments, error);
}
// Job takes a parser of exactly three parameters, so the flag that tells the two plan jobs apart
// is fixed in a small function for each.
bool parsePlan(const Arguments& arguments, PlanJob::Request& request, std::string& error) {
    return PlanJob::Parse(false, arguments, request, error);
}
// The flag is stored in the request, which lets plan and mount-plan share PlanJob::Run.
bool parseMountPlan(const Arguments& arguments, PlanJob::Request& request, std::string& error) {
    return PlanJob::Parse(true, arguments, request, error);
}
// Fixes the flag to false for autopage, in the same way as for the plan jobs.
bool parseAutopage(const Arguments& arguments, AutopageJob::Request& request, std::string& error) {
    return AutopageJob::Parse(false, arguments, request, error);
}
// The true variant, with the same request type and the same Run as autopage.
bool parseAutopageTemplate(const Arguments& arguments, AutopageJob::Request& request, std::string& error) {
    return AutopageJob::Parse(true, arguments, request, error);
}

// The log keeps UTF-16 texts and the host's tally takes UTF-8; order and number of the entries
// stay the same.
std::vector<std::string> utf8(const std::vector<std::u16string>& texts) {
    std::vector<std::string> converted;
    for (const std::u16string& text : texts) converted.push_back(dtpVORNStringUtils::toUTF8(text));
    return converted;
}

}  // namespace

// A new job needs a parser and a runner of the shapes Job expects. The last argument of definition
// is given just for xmlaction; the other jobs keep its default of false.
std::vector<HostJobDefinition> jobs() {
    return {
        Job<Arguments, parseLogic, LogicJob::Run>::definition("logic", LogicJob::Usage()),
        Job<DocJob::Request, DocJob::Parse, DocJob::Run>::definition("doc", DocJob::Usage()),
        Job<PlanJob::Request, parsePlan, PlanJob::Run>::definition("plan", PlanJob::Usage(false)),
        Job<PlanJob::Request, parseMountPlan, PlanJob::Run>::definition("mount-plan", PlanJob::Usage(true)),
        // An XML action is sent as a server's job sends it.
        Job<XmlActionJob::Request, XmlActionJob::Parse, XmlActionJob::Run>::definition(
            "xmlaction", XmlActionJob::Usage(), true),
        Job<AutopageJob::Request, parseAutopage, AutopageJob::Run>::definition("autopage", AutopageJob::Usage(false)),
        Job<AutopageJob::Request, parseAutopageTemplate, AutopageJob::Run>::definition("autopage-template",
                                                                                       AutopageJob::Usage(true)),
    };
}

// The fields are filled by position, errors before warnings in both the counts and the texts, so
// the order must match HostLogTally.
HostLogTally logTally() {
    const dtpLog::Tally tally = dtpLog::getInstance().getTally();
    return {tally.errors, tally.warnings, utf8(tally.firstErrors), utf8(tally.firstWarnings)};
}

}  // namespace inVORNLogicJobs

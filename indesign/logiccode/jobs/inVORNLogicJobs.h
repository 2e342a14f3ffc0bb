#pragma once
// The jobs this plug-in adds to the host program (HostJobs.h): one operation of the session or the
// document façade, page plans, XML actions and automatic pagination, each logged in first with the
// program's log-in options; and its log's tally for the account that ends every job.

#include "HostJobs.h"

#include <vector>

namespace inVORNLogicJobs {

// The jobs, in the order the help lists them.
std::vector<HostJobDefinition> jobs();
// What the plug-in's log took so far in the run.
HostLogTally logTally();

}  // namespace inVORNLogicJobs

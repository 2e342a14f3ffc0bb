#pragma once
// The host-program jobs' route into this plug-in's session façade, as the user-interface plug-in
// takes it: the log-in of the program's options --db-server and --db-user (password from the
// environment variable VORN_DB_PASSWORD, never from the command line), and the job
// "logic OPERATION [ARGS]", which calls one slot through the utilities boss and prints its result.

#include "HostJobs.h"

#include <cstdint>
#include <string>
#include <vector>

class IinVORNLogicCmd;

namespace LogicJob {

// The job's lines of the help text.
const char* Usage();
// Checks the operation and its argument count before anything runs; false with the reason.
bool Check(const std::vector<std::string>& arguments, std::string& error);
// Logs in through the façade when a server was given; false when the façade is missing or the
// server refused, the refusal's reason printed and named as the failed step.
bool LogIn(const HostJobRequest& login);
// The errors raised so far in the run: error alerts and the errors of the plug-in's log. A step
// that raised some did not do all it was asked, whatever it answered.
uint64_t ErrorsSoFar();
// The session façade on the utilities boss, which keeps it for the session; null (said so) when
// the logic plug-in is not loaded.
IinVORNLogicCmd* Facade();
// Runs the operation (checked) and prints its result; false when it failed or the façade is missing.
bool Run(const std::vector<std::string>& arguments);

}  // namespace LogicJob

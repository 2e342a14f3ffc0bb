#pragma once
// The job xmlaction of the host program: one XML action, sent as a script sends it (the plug-in's
// application object for a global action, the document object for a document action), with the
// reply printed; the document can be saved afterwards.
//
//     vornhost --db-server http://127.0.0.1:8080 --db-user alice xmlaction '<relinkAssets/>' --document a.vdoc

#include <string>
#include <vector>

namespace XmlActionJob {

struct Request {
    std::string text;      // the action's XML element
    std::string document;  // --document FILE: a document action on it; empty: a global action
    std::string save;      // --save OUT, only with a document
};

// The job's lines of the help text.
const char* Usage();
// Reads TEXT [--document FILE [--save OUT]]; false with the reason.
bool Parse(const std::vector<std::string>& arguments, Request& request, std::string& error);
// Runs the action after the log-in and prints its reply; false when the document does not open,
// the script call fails, the action is not mapped or replies "Error", or the document cannot be
// saved.
bool Run(const Request& request);

}  // namespace XmlActionJob

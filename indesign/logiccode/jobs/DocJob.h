#pragma once
// The job doc of the host program: one operation of the plug-in's document façade on an opened
// document, with the result printed and the document saved on request; the log-in is the session
// façade's (LogicJob).
//
//     vornhost --db-server http://127.0.0.1:8080 --db-user alice doc shelf.vdoc place request.xml --save out.vdoc

#include <string>
#include <vector>

namespace DocJob {

struct Request {
    std::string file;
    std::string operation;
    std::vector<std::string> arguments;
    std::string save;
};

// The job's lines of the help text.
const char* Usage();
// Reads FILE OPERATION [ARGS] [--save OUT]; false with the reason when the line is wrong (an
// unknown operation or the wrong number of arguments).
bool Parse(const std::vector<std::string>& args, Request& request, std::string& error);
// Runs the operation; false when the document does not open, the operation fails or the document
// cannot be saved.
bool Run(const Request& request);

}  // namespace DocJob

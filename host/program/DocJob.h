#pragma once
// The job doc of the host program: one operation of the logic plug-in's document façade on an
// opened document, with the result printed and the document saved on request. The program takes
// the records the façade reads and fills from the plug-ins' one record library, as the
// user-interface plug-in does; the log-in is the session façade's (LogicJob).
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

// Reads FILE OPERATION [ARGS] [--save OUT]; false with the reason when the line is wrong (an
// unknown operation or the wrong number of arguments).
bool Parse(const std::vector<std::string>& args, Request& request, std::string& error);
// Runs the operation; false when the document does not open, the operation fails or the document
// cannot be saved.
bool Run(const Request& request);

}  // namespace DocJob

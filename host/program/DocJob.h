#pragma once
// The job doc of the host program: one operation of the logic plug-in's document façade on an
// opened document, after an optional log-in to the server, with the result printed and the
// document saved on request. The program takes the records the façade reads and fills from the
// plug-ins' one record library, as the user-interface plug-in does.
//
//     vornhost doc shelf.vdoc place request.xml --login http://127.0.0.1:8080 alice --save out.vdoc

#include <string>
#include <vector>

namespace DocJob {

struct Request {
    std::string file;
    std::string operation;
    std::vector<std::string> arguments;
    std::string save;
    // Log-in: the server and the user; the password comes from the environment (kPasswordVariable).
    std::string server;
    std::string user;
};

constexpr const char* kPasswordVariable = "VORN_PASSWORD";

// Reads FILE OPERATION [ARGS] [--login SERVER USER] [--save OUT]; false with the reason when the
// line is wrong (an unknown operation or the wrong number of arguments).
bool Parse(const std::vector<std::string>& args, Request& request, std::string& error);
// Runs the operation; false when the document does not open, the log-in or the operation fails,
// or the document cannot be saved.
bool Run(const Request& request);

}  // namespace DocJob

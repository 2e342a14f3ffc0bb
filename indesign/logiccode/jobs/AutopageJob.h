#pragma once
// The jobs "autopage" and "autopage-template" through the logic plug-in's session façade: an
// "autopage2" request run into a document file or as a document run (the reply printed, the
// parts it saved drawn into a PDF), and the destination a run makes from a version's
// publication template, saved to a file.
//
//     vornhost --db-server http://127.0.0.1:8080 --db-user demo autopage request.xml --pdf parts.pdf
//     vornhost --db-server http://127.0.0.1:8080 --db-user demo autopage-template --version V-AP --first-page 5 out.vdoc

#include <cstdint>
#include <string>
#include <vector>

namespace AutopageJob {

struct Request {
    bool makeTemplate = false;  // autopage-template, else autopage
    std::string document;       // autopage: the document to place into; empty for a document run
    std::string request;        // autopage: the request's file
    std::string save;           // autopage --save OUT (with a document); autopage-template: OUT
    std::string pdf;            // autopage --pdf OUT.pdf
    std::string version;        // autopage-template --version
    std::string section;        // autopage-template --section
    int32_t firstPage = 1;      // autopage-template --first-page
    int32_t pages = 1;          // autopage-template --pages
};

// The lines of the help text of autopage-template, or of autopage.
const char* Usage(bool makeTemplate);
// Reads the job's arguments (after its name); false with the reason.
bool Parse(bool makeTemplate, const std::vector<std::string>& arguments, Request& request, std::string& error);
// Runs it after the log-in; false when the request cannot be read, the run's reply carries an
// error, nothing was made, or saving or drawing failed.
bool Run(const Request& request);

}  // namespace AutopageJob

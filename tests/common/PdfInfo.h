#pragma once
// What poppler's pdfinfo reads from a PDF file: tests check exported PDFs with a reader of their own.

#include "ProgramRun.h"

#include <cstdlib>
#include <sstream>
#include <string>

struct PdfInfo {
    bool read = false;    // pdfinfo opened the file
    int pages = -1;
    std::string pageSize;  // "W x H pts" of the first page, as pdfinfo writes it
    std::string version;   // "1.4"
    std::string title;
    std::string output;    // all pdfinfo wrote, for failure messages
};

inline PdfInfo ReadPdfInfo(const std::string& path) {
    PdfInfo info;
    const ProgramOutcome run = RunProgram("pdfinfo '" + path + "'");
    info.output = run.output;
    info.read = run.status == 0;
    // Lines "Name:   value".
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string name = line.substr(0, colon);
        const size_t at = line.find_first_not_of(' ', colon + 1);
        const std::string value = at == std::string::npos ? std::string() : line.substr(at);
        if (name == "Pages") info.pages = std::atoi(value.c_str());
        else if (name == "Page size") info.pageSize = value;
        else if (name == "PDF version") info.version = value;
        else if (name == "Title") info.title = value;
    }
    return info;
}

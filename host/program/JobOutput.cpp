// The jobs' saved documents and drawn PDFs.
#include "JobOutput.h"

#include "DocumentModel.h"
#include "PageRender.h"

#include <cstdio>

namespace JobOutput {

// Writes a job's result, either the saved document or a PDF of its pages, and tells the user the
// outcome: success on standard output, failure on standard error with false for the caller.
bool Save(IDataBase* db, const std::string& path) {
    if (!DocumentModel::SaveAs(db, path)) {
        std::fprintf(stderr, "vornhost: cannot save %s\n", path.c_str());
        return false;
    }
    std::printf("saved to %s\n", path.c_str());
    return true;
}

bool DrawPDF(IDataBase* db, const std::string& path) {
    // Handed to WritePDF for the page count and printed only on success.
    int32_t pages = 0;
    if (!PageRender::WritePDF(db, path, pages)) {
        std::fprintf(stderr, "vornhost: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("rendered %d page(s) to %s\n", pages, path.c_str());
    return true;
}

}  // namespace JobOutput

// The jobs' saved documents and drawn PDFs.
#include "JobOutput.h"

#include "DocumentModel.h"
#include "JobOutcome.h"
#include "PageRender.h"

#include <cstdio>

namespace JobOutput {

bool Save(IDataBase* db, const std::string& path) {
    // The host has said why on standard error; the job's account names the step.
    if (!DocumentModel::SaveAs(db, path)) {
        JobOutcome::Fail("cannot save the document to " + path);
        return false;
    }
    std::printf("saved to %s\n", path.c_str());
    return true;
}

bool DrawPDF(IDataBase* db, const std::string& path) {
    int32_t pages = 0;
    if (!PageRender::WritePDF(db, path, pages)) {
        JobOutcome::Fail("cannot draw the pages into " + path);
        return false;
    }
    std::printf("rendered %d page(s) to %s\n", pages, path.c_str());
    return true;
}

}  // namespace JobOutput

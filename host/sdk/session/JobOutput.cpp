// The jobs' saved documents and drawn PDFs.
#include "JobOutput.h"

#include "DocumentModel.h"
#include "JobDeadline.h"
#include "JobOutcome.h"
#include "PageRender.h"

#include <cstdio>

namespace JobOutput {
namespace {

// A job past its deadline was stopped part-way: what it made is not written.
bool refusedPastDeadline(const char* what, const std::string& path) {
    if (!JobDeadline::Passed()) return false;
    JobOutcome::Fail(std::string(what) + path + " left out: " + JobDeadline::Overrun());
    return true;
}

}  // namespace

bool Save(IDataBase* db, const std::string& path) {
    if (refusedPastDeadline("the document's save to ", path)) return false;
    // The host has said why on standard error; the job's account names the step.
    if (!DocumentModel::SaveAs(db, path)) {
        JobOutcome::Fail("cannot save the document to " + path);
        return false;
    }
    std::printf("saved to %s\n", path.c_str());
    return true;
}

bool DrawPDF(IDataBase* db, const std::string& path) {
    if (refusedPastDeadline("the drawing into ", path)) return false;
    int32_t pages = 0;
    if (!PageRender::WritePDF(db, path, pages)) {
        JobOutcome::Fail("cannot draw the pages into " + path);
        return false;
    }
    std::printf("rendered %d page(s) to %s\n", pages, path.c_str());
    return true;
}

}  // namespace JobOutput

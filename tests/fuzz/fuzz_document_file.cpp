// Fuzz target: a document file opened, listed as `vornhost info` and `text` list it, and saved.
#include "FuzzHost.h"
#include "FuzzTarget.h"

#include "DocumentStructure.h"
#include "TextListing.h"

#include <cstdio>

VORN_FUZZ_TARGET(document_file) {
    FuzzHost& host = FuzzHost::get();
    IDataBase* db = DocumentModel::Open(host.file("input.vdoc", data, size));
    if (!db) return;
    (void)DocumentStructure::Describe(db);
    if (std::FILE* sink = std::fopen("/dev/null", "w")) {
        ListText(db, sink);
        std::fclose(sink);
    }
    (void)DocumentModel::SaveAs(db, host.path("saved.vdoc"));
    DocumentModel::Close(db);
}

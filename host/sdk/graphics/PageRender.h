#pragma once
// Renders a document's pages as they print (non-printing layers left out): into one PDF with a page
// per document page, or into one PNG per page. The same document gives the same bytes: the PDF's
// dates are fixed and it holds no random identifier.

#include "HostTypes.h"

#include <string>
#include <vector>

class IDataBase;

namespace PageRender {
struct PDFOptions {
    std::vector<UID> pages;     // drawn in this order, one PDF page each
    int32_t version = 15;       // the PDF version to keep to: 14 (1.4) or 15 (1.5)
    std::u16string title;       // none when empty
};

// The document's pages in page-list order.
std::vector<UID> AllPages(IDataBase* db);
// Written as FileReplacement::Write writes: a path that is no regular file is refused before any
// page is drawn. False (logged with the reason) when the file cannot be written; the number of
// pages drawn goes to pages. The pages are drawn and written on a thread of their own while the
// caller waits.
bool WritePDF(IDataBase* db, const std::string& path, const PDFOptions& options, int32_t& pages);
// All pages, as PDF 1.5 without a title.
bool WritePDF(IDataBase* db, const std::string& path, int32_t& pages);
// Files "page-1.png", "page-2.png", ... in the folder, which must exist (else refused before any
// page is drawn), each written as FileReplacement::Write writes; 72 pixels per inch.
bool WritePNGs(IDataBase* db, const std::string& folder, int32_t& pages);
}  // namespace PageRender

#pragma once
// Renders a document's pages as the page previews draw them: into one PDF with a page per
// document page, or into one PNG per page.

#include <string>

class IDataBase;

namespace PageRender {
// False (logged) when a file cannot be written; the number of pages drawn goes to pages.
bool WritePDF(IDataBase* db, const std::string& path, int32_t& pages);
// Files "page-1.png", "page-2.png", ... in the folder, which must exist; 72 pixels per inch.
bool WritePNGs(IDataBase* db, const std::string& folder, int32_t& pages);
}  // namespace PageRender

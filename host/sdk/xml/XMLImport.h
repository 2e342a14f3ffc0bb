#pragma once
// Importing an XML document into a text-range element: the document element's attributes go to the
// element and its content replaces the element's text, each nested element becoming a range
// element of the same tag and attributes over its text. No DTD is read and no entity but the five
// predefined ones and character references is expanded, so a file cannot reach other files.

#include "HostTypes.h"

#include <cstddef>
#include <string>

class IDataBase;

namespace XMLImport {
// Files above dtpLimits::kXMLImportFile are refused unread.
// Elements nested deeper than this below the document element are refused.
constexpr int kMaxDepth = 64;

// False (the story unchanged) when the element is no text range, the XML is not well formed or
// nests too deep.
bool ImportInto(IDataBase* db, UID element, const std::string& xml, bool keepWhiteSpace);
}  // namespace XMLImport

#pragma once
// The test server's product template as the interface tests change it: one text of the file
// replaced, most often its name reference made to show P-100's name from a version, and written
// under a path of the test's.

#include "FileContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace productFile {

// The template's name reference, which points at no object.
inline const std::string kNameReference = "&lt;VORNREF A=&quot;name&quot; />";

// The name reference pointing at P-100's name in the version, in the workspace and, when one is
// given, a context of its own.
inline std::string nameFrom(const std::string& version, const std::string& workspace = "ws-main",
                            const std::string& context = "") {
    return "&lt;VORNREF A=&quot;name&quot; O=&quot;P-100&quot; OT=&quot;Product&quot; " +
           (context.empty() ? std::string() : "C=&quot;" + context + "&quot; ") + "W=&quot;" + workspace +
           "&quot; VO=&quot;" + version + "&quot; />";
}

// Writes the template with its first from replaced by to as the file path (a failed check when
// the template holds no from).
inline void write(const std::string& path, const std::string& from, const std::string& to) {
    std::string text = ReadFile(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc");
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(path, std::ios::trunc) << text;
}

}  // namespace productFile

// The host's folder traverser: name order by UTF-16 code units, the flags, links never entered.
#include "TestFolder.h"

#include "WFolderTraverser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each entry below the folder; "/" marks a folder, "@" a link.
std::vector<std::string> walk(const fs::path& folder, bool includeFolders, bool recurse, bool includeHidden, bool dots) {
    // The folder must be given without a trailing separator, because the shown name is cut one
    // character after its length.
    WFolderTraverser traverser(folder.string(), includeFolders, recurse, includeHidden, dots);
    std::vector<std::string> seen;
    WFolderTraverser::Entry entry;
    while (traverser.Next(entry)) {
        std::string shown = entry.path.substr(folder.string().size() + 1);
        if (entry.name == "." || entry.name == "..") shown = entry.name;  // not below the folder
        EXPECT_EQ(fs::path(entry.path).filename().string(), entry.name);
        // A link to a folder gets both marks, as in "linked/@", and a link to a file only "@".
        seen.push_back(shown + (entry.isFolder ? "/" : "") + (entry.isLink ? "@" : ""));
    }
    return seen;
}

TEST(WFolderTraverser, YieldsEntriesInCodeUnitOrderAsTheFlagsAsk) {
    const fs::path root = TestFolder() / "walk";
    fs::create_directories(root / "sub" / "deeper");
    for (const char* name : {"b.jsx", "B.jsx", "a.jsx", ".hidden", "sub/x.dat", "sub/deeper/y.dat",
                             // U+FF21 sorts before U+1F600 by UTF-16 code units, after it by UTF-8 bytes
                             "\xEF\xBC\xA1.txt", "\xF0\x9F\x98\x80.txt"})
        std::ofstream(root / name) << "x";
    // The link to a folder tests that recursion stops there: no expected list has an entry below
    // "linked".
    fs::create_directory_symlink(root / "sub", root / "linked");
    fs::create_symlink(root / "a.jsx", root / "c.jsx");

    struct Case {
        bool folders, recurse, hidden, dots;
        std::vector<std::string> expected;
    };
    // The emoji comes before U+FF21 because its first UTF-16 unit is the surrogate 0xD83D, which
    // is less than 0xFF21. Capital B (0x42) precedes a (0x61) likewise. Without folders, "sub" is
    // still entered when recursing but not listed, and the dot entries and "linked" vanish too.
    // With folders, each one comes directly before its contents.
    const Case cases[] = {
        {true, false, true, true,
         {"./", "../", ".hidden", "B.jsx", "a.jsx", "b.jsx", "c.jsx@", "linked/@", "sub/", "\xF0\x9F\x98\x80.txt", "\xEF\xBC\xA1.txt"}},
        {false, false, false, true, {"B.jsx", "a.jsx", "b.jsx", "c.jsx@", "\xF0\x9F\x98\x80.txt", "\xEF\xBC\xA1.txt"}},
        {false, true, false, false,
         {"B.jsx", "a.jsx", "b.jsx", "c.jsx@", "sub/deeper/y.dat", "sub/x.dat", "\xF0\x9F\x98\x80.txt", "\xEF\xBC\xA1.txt"}},
        {true, true, false, false,
         {"B.jsx", "a.jsx", "b.jsx", "c.jsx@", "linked/@", "sub/", "sub/deeper/", "sub/deeper/y.dat", "sub/x.dat",
          "\xF0\x9F\x98\x80.txt", "\xEF\xBC\xA1.txt"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walk(root, c.folders, c.recurse, c.hidden, c.dots), c.expected)
            << c.folders << c.recurse << c.hidden << c.dots;
}

TEST(WFolderTraverser, AMissingFolderOrAFileYieldsNothing) {
    std::ofstream(TestFile("plain")) << "x";
    // All flags are on, so even the dot entries, which need no files in the folder, must not
    // appear.
    for (const fs::path& folder : {TestFolder() / "missing", TestFolder() / "plain"})
        EXPECT_TRUE(walk(folder, true, true, true, true).empty()) << folder;
}

}  // namespace

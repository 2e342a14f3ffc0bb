// The safe file replacement in process: what the path names is looked at again before the rename, so
// that a pipe or a file put there while the bytes were made is neither replaced nor lost; a producer
// that fails leaves the path as it was; and the checks say what a path is without writing it.
#include "TestFolder.h"

#include "FileReplacement.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// The temporary files left in the folder.
std::string leftovers(const fs::path& folder) {
    std::string left;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".tmp") left += entry.path().filename().string() + " ";
    return left;
}

// Whatever the producer does to the path while the bytes are made, only a regular file is replaced.
TEST(FileReplacement, WhatThePathBecameWhileWrittenIsLookedAtAgain) {
    const fs::path dir = TestFolder();
    struct Case {
        const char* name;
        bool existed;                       // a regular file "old" before the write
        std::function<void(const fs::path&)> meanwhile;
        bool written;
        const char* why;
        std::function<bool(const fs::path&)> left;
    };
    const auto makeFifo = [](const fs::path& path) {
        fs::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    };
    const Case cases[] = {
        {"file-became-pipe", true, makeFifo, false, "it is now a pipe", [](const fs::path& p) { return fs::is_fifo(p); }},
        {"new-became-pipe", false, makeFifo, false, "it is now a pipe", [](const fs::path& p) { return fs::is_fifo(p); }},
        {"new-became-folder", false, [](const fs::path& p) { fs::create_directory(p); }, false, "it is now a folder",
         [](const fs::path& p) { return fs::is_directory(p); }},
        {"new-became-file", false, [](const fs::path& p) { std::ofstream(p) << "other"; }, true, "",
         [](const fs::path& p) { return ReadFile(p) == "new"; }},
        {"file-removed", true, [](const fs::path& p) { fs::remove(p); }, true, "",
         [](const fs::path& p) { return ReadFile(p) == "new"; }},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        if (c.existed) std::ofstream(path) << "old";
        std::string why;
        const bool written = FileReplacement::Write(
            path.string(),
            [&](std::ostream& out, std::string&) {
                c.meanwhile(path);
                out << "new";
                return true;
            },
            why);
        EXPECT_EQ(written, c.written) << c.name << ": " << why;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        EXPECT_TRUE(c.left(path)) << c.name;
    }
    EXPECT_EQ(leftovers(dir), "");
}

TEST(FileReplacement, AProducerThatFailsLeavesThePathAsItWas) {
    const fs::path dir = TestFolder();
    std::ofstream(dir / "kept.txt") << "old";
    std::string why;
    EXPECT_FALSE(FileReplacement::Write(
        (dir / "kept.txt").string(),
        [](std::ostream& out, std::string& cause) {
            out << "half";
            cause = "the pages cannot be drawn";
            return false;
        },
        why));
    EXPECT_EQ(why, "the pages cannot be drawn");
    EXPECT_EQ(ReadFile(dir / "kept.txt"), "old");
    EXPECT_EQ(leftovers(dir), "");
}

// Check answers what Write would, and CheckFolder whether files can go into a folder; neither opens
// the path, so that a pipe is answered at once.
TEST(FileReplacement, TheChecksSayWhatAPathIsWithoutOpeningIt) {
    const fs::path dir = TestFolder();
    std::ofstream(dir / "file") << "old";
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(dir / "file", dir / "link-to-file");
    fs::create_symlink(dir / "folder", dir / "link-to-folder");
    fs::create_symlink(dir / "nothing", dir / "dangling");
    struct Case {
        const char* name;
        const char* check;        // Check's reason; empty when it takes the path
        const char* checkFolder;  // CheckFolder's
    };
    const Case cases[] = {
        {"file", "", "it is a file"},
        {"new", "", "No such file or directory"},
        {"missing/new", "No such file or directory", "No such file or directory"},
        {"folder", "it is a folder", ""},
        {"pipe", "it is a pipe", "it is a pipe"},
        {"link-to-file", "", "it is a symbolic link to a file"},
        {"link-to-folder", "it is a symbolic link to a folder", ""},
        {"dangling", "it is a symbolic link to nothing", "No such file or directory"},
        {"file/below", "Not a directory", "Not a directory"},
    };
    for (const Case& c : cases) {
        const std::string path = (dir / c.name).string();
        std::string why;
        EXPECT_EQ(FileReplacement::Check(path, why), *c.check == '\0') << c.name << ": " << why;
        EXPECT_NE(why.find(c.check), std::string::npos) << c.name << ": " << why;
        why.clear();
        EXPECT_EQ(FileReplacement::CheckFolder(path, why), *c.checkFolder == '\0') << c.name << ": " << why;
        EXPECT_NE(why.find(c.checkFolder), std::string::npos) << c.name << ": " << why;
    }
    EXPECT_FALSE(fs::exists(dir / "new"));
    EXPECT_EQ(ReadFile(dir / "file"), "old");
}

}  // namespace

#pragma once
// A folder of the running test's own below the temporary folder, so that tests running side by side
// never share a file.

#include "FileContent.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

// The process number keeps two runs of the same test (two checkouts tested at once) apart.
inline std::filesystem::path TestFolderOf(const ::testing::TestInfo& info) {
    return std::filesystem::path(::testing::TempDir()) / "vornhost-tests" /
           (std::string(info.test_suite_name()) + "." + info.name() + "." + std::to_string(::getpid()));
}

// Removes a passed test's folder when the test ends (a failed one's stays for a look), so that the
// suite leaves nothing behind in the temporary folder but the shared parent: removing that while
// another test program makes its folder in it would make that program's creation fail.
class TestFolderCleaner : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (!info.result()->Passed()) return;
        std::error_code ignored;
        std::filesystem::remove_all(TestFolderOf(info), ignored);
    }
};

inline std::filesystem::path TestFolder() {
    static const bool cleanerInstalled = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new TestFolderCleaner);  // gtest owns it
        return true;
    }();
    (void)cleanerInstalled;
    std::filesystem::path folder = TestFolderOf(*::testing::UnitTest::GetInstance()->current_test_info());
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::string TestFile(const char* name) { return (TestFolder() / name).string(); }

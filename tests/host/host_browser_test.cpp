// Tests of the host's browser launcher: the address reaches the program as one argument, untouched
// by any shell, and a program that does not start is reported.
#include "BrowserLauncher.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

bool appearsWithin(const std::filesystem::path& path, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Puts the default program back whatever the test did.
struct BrowserProgramReset {
    ~BrowserProgramReset() { BrowserLauncher::SetProgram(""); }
};

}  // namespace

TEST(HostBrowser, TheAddressIsOneArgumentThatNoShellReads) {
    BrowserProgramReset reset;
    EXPECT_EQ(BrowserLauncher::Program(), BrowserLauncher::kDefaultProgram);
    BrowserLauncher::SetProgram("touch");
    const std::filesystem::path folder = TestFolder();
    // Quotes, a semicolon, a dollar and an ampersand stay part of the one file name.
    const std::filesystem::path target = folder / "a \"b\"; $HOME & c";
    ASSERT_TRUE(BrowserLauncher::Open(target.string()));
    EXPECT_TRUE(appearsWithin(target, std::chrono::seconds(5)));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST(HostBrowser, AProgramThatDoesNotStartIsAFailure) {
    BrowserProgramReset reset;
    BrowserLauncher::SetProgram("vorn-no-such-browser-program");
    EXPECT_FALSE(BrowserLauncher::Open("https://127.0.0.1/"));
    BrowserLauncher::SetProgram("");
    EXPECT_EQ(BrowserLauncher::Program(), BrowserLauncher::kDefaultProgram);
}

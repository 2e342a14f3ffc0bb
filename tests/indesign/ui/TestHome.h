#pragma once
// A home folder of the test's own for runs of the host program, so that the plug-ins' data folder
// is fresh; removed with everything in it when the test ends.

#include <cstdlib>
#include <filesystem>
#include <string>

struct Home {
    Home() {
        char pattern[] = "/tmp/vorn-ui-home-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~Home() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;
    std::string path;
};

#pragma once
// A temporary home for tests of the log and the working folders: HOME and XDG_CONFIG_HOME point
// into a fresh folder, the process clock is a plain number, and the log starts unconfigured.

#include "FileContent.h"
#include "ScopedInstall.h"
#include "dtpLog.h"
#include "dtpProcessClock.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

class dtpLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/vorn-log-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        home = root + "/home";
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        dtpVORNUtils::setInstanceNumber(-1);
        dtpVORNUtils::setSessionService(false);
        dtpLog::getInstance().reset();
    }

    void TearDown() override {
        // Default settings again first: a changed data folder would reconfigure the log there.
        dtpVORNUtils::setVORNAppDataHolder(dtpVORNAppDataHolder());
        dtpLog::getInstance().reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string dataFolder() const { return home + "/vorn-dtp/indesign/"; }
    std::string logsFolder() const { return dataFolder() + "logs/"; }
    std::string optionsFile() const { return dataFolder() + "inVORNLogOptions.xml"; }
    std::string mainLog() const { return logsFolder() + "inVORN.0.log"; }

    static void writeFile(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    // An options file with the default target (no rollover trouble) and the given entries.
    void writeOptions(const std::string& entries) {
        writeFile(optionsFile(), "<dtpLogOptions>\n\t<dtpLogFile file=\"" + mainLog() +
                                     "\" targetName=\"dtpLog\" maxsize=\"10M\" />\n" + entries + "</dtpLogOptions>\n");
    }

    // Touches a file so that its modification time surely differs from the remembered one.
    static void bumpModificationTime(const std::string& path) {
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
    }

    std::string root;
    std::string home;
    int64_t now = 0;
    ScopedSetting<std::function<int64_t()>> clock{dtpProcessClock::setSource, [this] { return now; }};
};

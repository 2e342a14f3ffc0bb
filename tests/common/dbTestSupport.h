#pragma once
// Shared fixture pieces of the connection tests: a private data folder, a log configured with
// chosen rules into one file of that folder, and the text of that file.

#include "FileContent.h"
#include "dtpContextID.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpWorkspaceID.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace dbtest {

// The sample data's contexts and workspaces, one definition for every fixture that names them.
inline const dtpContextID kGerman(u"ctx-de");
inline const dtpContextID kEnglish(u"ctx-en");
inline const dtpWorkspaceID kMain(u"ws-main");
inline const dtpWorkspaceID kDraft(u"ws-draft");

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Changes a file of the suite's sample data for one test and puts it back afterwards.
class SampleEdit {
public:
    explicit SampleEdit(const std::string& path) : path_(path), original_(ReadFile(path_)) {}
    ~SampleEdit() { writeFile(path_, original_); }
    SampleEdit(const SampleEdit&) = delete;
    SampleEdit& operator=(const SampleEdit&) = delete;
    void replace(const std::string& from, const std::string& to) {
        std::string text = ReadFile(path_);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        writeFile(path_, text.replace(at, from.size(), to));
    }
    void write(const std::string& bytes) { writeFile(path_, bytes); }

private:
    const std::string path_;
    const std::string original_;
};

using Settings = std::vector<std::pair<std::string, std::string>>;

// A fresh data folder (the setting PF) for one test, removed afterwards, with the log
// configured there: every category named in `rules` at its level into "logs/test.log", plus
// the dynamic values given. Everything else stays unlogged.
class DataFolder {
public:
    explicit DataFolder(const Settings& rules = {}, const Settings& dynamicValues = {}) {
        char pattern[] = "/tmp/vorn-conn-XXXXXX";
        path = ::mkdtemp(pattern);
        path += "/";
        dtpVORNAppDataHolder settings;
        settings.PF = dtpVORNStringUtils::fromUTF8(path);
        dtpVORNUtils::setVORNAppDataHolder(settings);
        std::filesystem::create_directories(path + "logs");
        std::string options = "<dtpLogOptions>\n\t<dtpLogFile targetName=\"test\" file=\"" + logFile() + "\" maxsize=\"10485760\" />\n";
        for (const auto& [category, level] : rules)
            options += "\t<dtpLogRule category=\"" + category + "\" level=\"" + level + "\" target=\"test\" />\n";
        for (const auto& [name, value] : dynamicValues)
            options += "\t<dtpDynamicConfig name=\"" + name + "\" value=\"" + value + "\" />\n";
        options += "</dtpLogOptions>\n";
        writeFile(path + "inVORNLogOptions.xml", options);
        dtpLog::getInstance().reset();
        dtpLog::getInstance().configure();
    }
    ~DataFolder() {
        dtpLog::getInstance().reset();
        dtpVORNUtils::setVORNAppDataHolder(dtpVORNAppDataHolder());
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    std::string logFile() const { return path + "logs/test.log"; }
    std::string log() const { return ReadFile(logFile()); }
    // Changes one application setting of the data folder's record.
    template <typename F>
    void changeSettings(F change) const {
        dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
        change(settings);
        dtpVORNUtils::setVORNAppDataHolder(settings);
    }

    std::string path;
};

inline size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

}  // namespace dbtest

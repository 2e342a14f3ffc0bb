// The logic plug-in's string table: every string key the plug-in's code and the shared code raise
// has an English text, and no text is itself a key.
#include "inVORNLogicResources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The string keys written in the sources below the folders, each with the first file naming it.
std::map<std::string, std::string> keysInSources(const std::vector<fs::path>& folders) {
    static const std::regex key("\"(0x[0-9a-f]{5}k[A-Za-z0-9_]+)\"");
    std::map<std::string, std::string> keys;
    for (const fs::path& folder : folders)
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), key), end; it != end; ++it)
                keys.emplace((*it)[1].str(), entry.path().string());
        }
    return keys;
}

TEST(LogicStringTable, EveryKeyTheCodeRaisesHasAText) {
    const fs::path top = fs::path(VORN_TEST_DIR) / ".." / ".." / "..";
    const std::map<std::string, std::string> keys =
        keysInSources({top / "generic", top / "indesign" / "logiccode", top / "indesign" / "common"});
    ASSERT_GT(keys.size(), 50u) << "the walk found the sources";
    std::map<std::string, std::string> texts;
    for (const StringTableEntry& entry : inVORNLogicResources().strings) {
        EXPECT_TRUE(texts.emplace(entry.key, entry.text).second) << "twice in the table: " << entry.key;
        EXPECT_FALSE(std::regex_search(entry.text, std::regex("0x[0-9a-f]{5}k|k[A-Z][A-Za-z]+Key")))
            << entry.key << " reads as a key: " << entry.text;
        EXPECT_NE(std::string(entry.text), "") << entry.key;
    }
    for (const auto& [key, file] : keys) EXPECT_TRUE(texts.count(key)) << key << " (" << file << ") has no text";
}

}  // namespace

#pragma once
// The string keys ("0xa7a00k…", "0xa7b00k…") written in source files, for the tests that check a
// plug-in's string table holds a text for every key its code raises.

#include "PlugInResources.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace sourcekeys {

// The keys with the prefix written in the sources below the folders, each with the first file
// naming it.
inline std::map<std::string, std::string> keysInSources(const std::vector<std::filesystem::path>& folders,
                                                        const std::string& prefix) {
    static const std::regex key("\"(0x[0-9a-f]{5}k[A-Za-z0-9_]+)\"");
    std::map<std::string, std::string> keys;
    for (const std::filesystem::path& folder : folders)
        for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator it(source.begin(), source.end(), key), end; it != end; ++it)
                if ((*it)[1].str().rfind(prefix, 0) == 0) keys.emplace((*it)[1].str(), entry.path().string());
        }
    return keys;
}

// Every key has exactly one non-empty text in the table, and no text reads as a key.
inline void expectTextsForKeys(const PlugInResources& resources, const std::map<std::string, std::string>& keys) {
    std::map<std::string, std::string> texts;
    for (const StringTableEntry& entry : resources.strings) {
        EXPECT_TRUE(texts.emplace(entry.key, entry.text).second) << "twice in the table: " << entry.key;
        EXPECT_FALSE(std::regex_search(entry.text, std::regex("0x[0-9a-f]{5}k|k[A-Z][A-Za-z]+Key")))
            << entry.key << " reads as a key: " << entry.text;
        EXPECT_NE(std::string(entry.text), "") << entry.key;
    }
    for (const auto& [key, file] : keys) EXPECT_TRUE(texts.count(key)) << key << " (" << file << ") has no text";
}

}  // namespace sourcekeys

// The logic plug-in's string table: every string key the plug-in's code and the shared code raise
// has an English text, and no text is itself a key.
#include "SourceStringKeys.h"
#include "inVORNLogicResources.h"

#include <filesystem>

namespace {

TEST(LogicStringTable, EveryKeyTheCodeRaisesHasAText) {
    const std::filesystem::path top = std::filesystem::path(VORN_TEST_DIR) / ".." / ".." / "..";
    // The user-interface plug-in's keys ("0xa7b00k…") are its own table's.
    const std::map<std::string, std::string> keys = sourcekeys::keysInSources(
        {top / "generic", top / "indesign" / "logiccode", top / "indesign" / "common"}, "0xa7a");
    ASSERT_GT(keys.size(), 50u) << "the walk found the sources";
    sourcekeys::expectTextsForKeys(inVORNLogicResources(), keys);
}

}  // namespace

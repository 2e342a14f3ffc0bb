// The user-interface plug-in's string table: every string key its code and its models raise has an
// English text, and no text is itself a key.
#include "SourceStringKeys.h"
#include "inVORNUIResources.h"

#include <filesystem>

namespace {

TEST(UIStringTable, EveryKeyTheCodeRaisesHasAText) {
    const std::filesystem::path top = std::filesystem::path(VORN_TEST_DIR) / ".." / ".." / ".." / "..";
    const std::map<std::string, std::string> keys = sourcekeys::keysInSources(
        {top / "generic" / "uimodels", top / "indesign" / "uicode", top / "indesign" / "common"}, "0xa7b");
    ASSERT_FALSE(keys.empty()) << "the walk found the sources";
    sourcekeys::expectTextsForKeys(inVORNUIResources(), keys);
}

}  // namespace

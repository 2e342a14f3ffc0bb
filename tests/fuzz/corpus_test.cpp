// Every fuzz target's entry run once over each input of its corpus: the inputs that once crashed
// or stalled a reader, and small sound ones. Each must end without a crash (the sanitizer build
// also without a report); what the readers answer is checked by the tests of their own folders.
#include "FuzzTarget.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

std::vector<uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzCorpus, EveryTargetHasACorpusAndRunsThroughIt) {
    const std::filesystem::path corpora = std::filesystem::path(VORN_TEST_DIR) / "corpus";
    const std::vector<std::string> expected = {
        "app_settings",     "autopage_request",  "document_file",       "gif_icon",   "image_header",
        "json",             "log_options",       "object_reply",        "page_plan",  "place_data",
        "redirect_request", "reference_tags",    "script_preprocessor", "table_mount_reply",
        "tagged_text",      "task_link",         "ui_flow",             "xml_action", "xml_element",
        "xml_import"};
    std::vector<std::string> registered;
    for (const auto& [name, entry] : FuzzTargets()) registered.push_back(name);
    EXPECT_EQ(registered, expected);
    for (const auto& [name, entry] : FuzzTargets()) {
        std::vector<std::filesystem::path> inputs;
        for (const auto& file : std::filesystem::directory_iterator(corpora / name)) inputs.push_back(file.path());
        std::sort(inputs.begin(), inputs.end());
        EXPECT_FALSE(inputs.empty()) << name;
        for (const std::filesystem::path& input : inputs) {
            SCOPED_TRACE(input.filename().string());
            const std::vector<uint8_t> bytes = bytesOf(input);
            entry(bytes.data(), bytes.size());
        }
    }
}

}  // namespace

// Tests of the bounded reading of named files: the limit and one past it, files that are no
// regular files (never blocked on), and a file that grows while it is read.
#include "dtpBoundedRead.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Checks the bounded file reader against real files in a temporary folder that is made for each
// test and removed after it. Each case hands a path and a limit to readFile and looks at the
// returned flag, the bytes and the exact error text. The files range from plain ones around the
// limit to a pipe, devices, a folder and a /proc file.
class BoundedRead : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vorn-bounded-read-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure there and does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    std::string write(const std::string& name, size_t size) {
        const std::string path = (fs::path(folder) / name).string();
        // The stream is a temporary, closed at the end of the statement, so the content is in the
        // file before the path is returned.
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path;
    }

    std::string folder;
};

constexpr dtpFileLimit kSmall{100, "a test file"};

TEST_F(BoundedRead, SizesAtTheLimitAndPastIt) {
    // The limit is inclusive: 100 bytes are read, 101 are refused.
    const struct {
        size_t size;
        bool read;
    } cases[] = {{0, true}, {1, true}, {99, true}, {100, true}, {101, false}, {100000, false}};
    for (const auto& c : cases) {
        const std::string path = write("f" + std::to_string(c.size), c.size);
        std::string bytes, error;
        EXPECT_EQ(dtpBoundedRead::readFile(path, kSmall, bytes, error), c.read) << c.size;
        if (c.read) {
            EXPECT_EQ(bytes.size(), c.size);
        } else {
            EXPECT_EQ(error, "'" + path + "' is larger than 100 bytes, the limit for a test file");
        }
        // The overload for byte vectors has to accept and refuse the same sizes as the one for
        // strings.
        std::vector<uint8_t> raw;
        EXPECT_EQ(dtpBoundedRead::readFile(path, kSmall, raw, error), c.read) << c.size;
    }
}

TEST_F(BoundedRead, OnlyRegularFilesAndNothingBlocks) {
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    const std::string fifo = (fs::path(folder) / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {fifo, "'" + fifo + "' is not a regular file"},  // no writer: opening must not wait for one
        {"/dev/zero", "'/dev/zero' is not a regular file"},
        {"/dev/null", "'/dev/null' is not a regular file"},
        {folder, "'" + folder + "' is not a regular file"},
        {folder + "/missing", "cannot open '" + folder + "/missing': No such file or directory"},
    };
    // The steady clock is immune to changes of the system time. The bound catches slow refusals; a
    // call that never returned would hang the test before reaching it.
    const auto start = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        std::string bytes, error;
        EXPECT_FALSE(dtpBoundedRead::readFile(c.path, dtpLimits::kScriptFile, bytes, error)) << c.path;
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(bytes.empty());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// /proc files announce no size: the limit holds while reading as well.
TEST_F(BoundedRead, AFileLargerThanItsAnnouncedSizeStopsAtTheLimit) {
    std::string bytes, error;
    // The real content has to fit this limit, as the call must succeed.
    ASSERT_TRUE(dtpBoundedRead::readFile("/proc/self/maps", dtpLimits::kScriptFile, bytes, error)) << error;
    EXPECT_GT(bytes.size(), 0u);
    // The string still holds the map from the first call, so the last check also shows that a
    // refused read empties it.
    EXPECT_FALSE(dtpBoundedRead::readFile("/proc/self/maps", dtpFileLimit{16, "a map"}, bytes, error));
    EXPECT_EQ(error, "'/proc/self/maps' is larger than 16 bytes, the limit for a map");
    EXPECT_TRUE(bytes.empty());
}

}  // namespace

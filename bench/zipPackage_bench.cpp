// Packing time of a package folder of 10, 100 and 1,000 files (a document and 4 KB files in a
// subfolder), best of three, with the cost per file and its growth exponent: one archive handle
// for the package keeps the cost per file flat.

#include "growthFit.h"
#include "zipUtils.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 3;
constexpr size_t kFileSize = 4096;

void writeFile(const fs::path& path, size_t index) {
    std::string bytes(kFileSize, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 31 + index * 7) % 251);
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / ("vorn-zip-bench-" + std::to_string(getpid()));
    std::vector<double> sizes, costs;
    for (const int files : {10, 100, 1000}) {
        const fs::path folder = root / std::to_string(files);
        fs::create_directories(folder / "Links");
        for (int i = 1; i < files; ++i) writeFile(folder / "Links" / ("file" + std::to_string(i) + ".png"), i);
        writeFile(folder / "Package.indd", 0);  // packing keeps it: only a successful upload removes it
        double best = -1;
        for (int run = 0; run < kRuns; ++run) {
            zipUtils::Packed archive;
            const auto start = std::chrono::steady_clock::now();
            const bool packed = zipUtils::zipFolder(folder, archive);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!packed) {
                std::fprintf(stderr, "zipPackage_bench: packing %d files failed\n", files);
                fs::remove_all(root);
                return 1;
            }
            fs::remove(archive.archive);
            best = best < 0 ? seconds : std::min(best, seconds);
        }
        std::printf("size pack files=%-5d ms=%.1f us_per_file=%.1f\n", files, best * 1e3, best * 1e6 / files);
        sizes.push_back(files);
        costs.push_back(best);
    }
    std::printf("fit  pack exponent=%.2f files=10..1000 (1: flat cost per file)\n", growthExponent(sizes, costs));
    fs::remove_all(root);
    return 0;
}

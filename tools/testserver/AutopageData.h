#pragma once
// Generated data for automatic pagination at scale: a section of N products whose descriptions
// have seeded mixed lengths, written into a copy of the sample data folder.

#include <cstdint>
#include <string>

namespace vorntest {

// The section that the generated products form, under the sample publication PUB-AP.
inline constexpr const char* kGeneratedSection = "S-GEN";

// Adds the section, its page settings, its mount rule and its products ("G-00001" on) to the data
// folder's catalogue and object retrieval data. The same seed gives the same products. False when
// a data file cannot be read or written.
bool writeGeneratedSection(const std::string& dataDir, int32_t products, uint32_t seed);

}  // namespace vorntest

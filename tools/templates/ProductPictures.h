#pragma once
// The pictures of the test server's sample product range (tools/testserver/data/assets/range/): a
// studio-style shot of one tool per picture, drawn from simple shapes on a soft backdrop, three
// variants per family in other proportions and colours. Small PNGs (flat colours compress well)
// without a time stamp, so that the same program writes the same bytes.

#include <filesystem>

// Writes "<family>-<1..3>.png" for the six families into folder; false when one cannot be written.
bool writeProductPictures(const std::filesystem::path& folder);

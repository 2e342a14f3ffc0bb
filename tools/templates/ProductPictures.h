#pragma once
// The pictures of the test server's sample products (tools/testserver/data/assets/): a studio-style
// shot of one tool per picture, drawn from simple shapes on a soft backdrop; for the sample range
// (range/) three variants per family in other proportions and colours, and for the planned pages'
// fasteners the hex bolt, the washer and the hex nut. Small PNGs (flat colours compress well)
// without a time stamp, so that the same program writes the same bytes.

#include <filesystem>

// Writes "range/<family>-<1..3>.png" for the six families and the fasteners' pictures
// ("hexbolt-m8.png", "washer-m8.png", "hexnut-m8.png") into assets; false when one cannot be written.
bool writeProductPictures(const std::filesystem::path& assets);

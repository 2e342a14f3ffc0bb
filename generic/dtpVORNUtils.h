#pragma once
// Small process-wide utilities of the logic plug-in, as static members.

#include <cstdint>

class dtpVORNUtils {
public:
    // A size or text position as a signed 32-bit value; values from 2^31 on are logged as an
    // error and give 0.
    static int32_t asLong(uint64_t value);
};

#include "dtpVORNUtils.h"

#include "dtpLog.h"

int32_t dtpVORNUtils::asLong(uint64_t value) {
    if (value < (uint64_t{1} << 31)) return static_cast<int32_t>(value);
    DTP_LOG(0, "size_t too large for long %lu\n", static_cast<unsigned long>(value));
    return 0;
}

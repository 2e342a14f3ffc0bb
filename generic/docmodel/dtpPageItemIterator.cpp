// The default options of a walk over page items.
#include "dtpPageItemIterator.h"

dtpPageItemIteratorOptions& getDefaultIteratorOptions() {
    static dtpPageItemIteratorOptions options = [] {
        dtpPageItemIteratorOptions initial;
        for (size_t flag = 0; flag <= dtpPageItemIteratorOptions::kTableOnce; ++flag)
            initial.flags[flag] = true;
        return initial;
    }();
    for (size_t flag = dtpPageItemIteratorOptions::kTables; flag <= dtpPageItemIteratorOptions::kTableOnce; ++flag)
        options.flags[flag] = false;
    return options;
}

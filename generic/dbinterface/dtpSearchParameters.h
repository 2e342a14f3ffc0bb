#pragma once
// A search of the object tree, filled by the user-interface plug-in with its own build of this
// record: the field order is shared by both plug-ins.

#include "dtpContextID.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpSearchParameters {
public:
    std::vector<int32_t> searchTypes;
    std::u16string searchString;
    bool caseSensitive = false;
    dtpWorkspaceID workspace;
    dtpContextID context;
    int32_t firstResult = 0;
    int32_t resultCount = 0;
    bool searchFreeText = false;
    // Empty for the whole tree.
    dtpVORNObjectRef searchUnder;
};

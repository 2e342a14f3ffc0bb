#pragma once
// A type-ahead search, filled by the user-interface plug-in with its own build of this record:
// the field order is shared by both plug-ins.

#include "dtpContextID.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpTypeAheadParams {
public:
    std::u16string searchString;
    dtpWorkspaceID workspace;
    dtpContextID context;
    // Empty for the whole tree.
    std::u16string searchUnderObjectID;
    std::u16string searchUnderObjectTypeID;
    int32_t resultLimit = 0;
    // The kinds of object to search.
    bool product = false;
    bool asset = false;
    bool classification = false;
    bool entity = false;
    bool publishing = false;
    bool attributeGroup = false;
    bool attribute = false;
    bool reference = false;
    bool tableType = false;
    bool commercial = false;
    std::vector<std::u16string> filterObjectTypeIDs;
};

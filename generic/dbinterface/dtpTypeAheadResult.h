#pragma once
// One match of a type-ahead search, read by the user-interface plug-in with its own build of this
// record: the field order is shared by both plug-ins.

#include "dtpVORNObjectRef.h"

#include <string>
#include <vector>

class dtpTypeAheadResult {
public:
    // From a tree root down to the found object.
    std::vector<dtpVORNObjectRef> path;
    std::u16string name;
    std::u16string userType;
};

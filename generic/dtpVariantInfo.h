#pragma once
// One variant of a page plan, mounted on layers of its own; its operations come with the
// variant handling.

#include "dtpContextID.h"

#include <string>
#include <vector>

class dtpVariantInfo {
public:
    std::u16string versionObjectID;
    std::u16string name;
    dtpContextID contextID;
    bool isDefault = false;
    std::vector<dtpVariantInfo> priceVariants;
    std::vector<std::u16string> mountLayers;
    std::u16string info;
};

#pragma once
// The value of one attribute of a server object under its full key: plain text values and
// structured values (referenced assets).

#include "dtpAssetDetail.h"
#include "dtpAttribID.h"

#include <cstdio>
#include <string>
#include <vector>

class dtpAttributeValue {
public:
    // The plain values joined by the separator; with includeStructured, followed directly (no
    // separator in between) by the assets' printable forms joined by the separator.
    std::u16string getValueString(const std::u16string& separator, bool includeStructured) const;
    // Sort predicate, longest joined text (", ", assets included) first.
    static bool longerText(const dtpAttributeValue& a, const dtpAttributeValue& b);
    // Debug form: "dtpAttributeValue(" identifier text, joined values, ")".
    void print(FILE* file) const;

    dtpAttribID attribID;
    std::vector<std::u16string> values;
    std::vector<dtpAssetDetail> assets;
    std::u16string paraStyleName;
};

// The values of one attribute group; attributeGroupID's identifier text is the group's.
class dtpAttributeGroupValue {
public:
    dtpAttribID attributeGroupID;
    std::vector<dtpAttributeValue> values;
};

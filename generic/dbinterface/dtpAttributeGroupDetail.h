#pragma once
// One attribute group with its child groups and its own attributes, in the server's order; also
// the form of a path of groups that leads to an attribute or a group.

#include "dtpAttribID.h"
#include "dtpAttributeDetail.h"
#include "dtpServiceResult.h"

#include <string>
#include <vector>

class dtpAttributeGroupDetail final : public dtpServiceResult {
public:
    // The status line, the group line, then each child group and each attribute after a line
    // feed and 16 blanks.
    void print(FILE* file) const override;

    // The group identifier text only.
    dtpAttribID id;
    std::u16string name;
    std::vector<dtpAttributeGroupDetail> groups;
    std::vector<dtpAttributeDetail> attributes;
};

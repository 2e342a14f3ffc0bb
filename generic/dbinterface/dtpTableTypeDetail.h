#pragma once
// One table type below a parent, or a group of table types.

#include "dtpAttribID.h"
#include "dtpServiceResult.h"

#include <string>

class dtpTableTypeDetail : public dtpServiceResult {
public:
    dtpTableTypeDetail() = default;
    explicit dtpTableTypeDetail(const std::u16string& statusText) : dtpServiceResult(statusText) {}

    // "dtpTableTypeDetail(<status>, <id>, <name>)"; print adds a line feed.
    std::u16string toString() const override;

    // The identifier text only.
    dtpAttribID id;
    std::u16string name;
    bool isGroup = false;
};

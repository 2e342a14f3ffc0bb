#pragma once
// The icon of one object user type.

#include "dtpServiceResult.h"

#include <cstdint>
#include <string>
#include <vector>

class dtpObjectTypeDetail : public dtpServiceResult {
public:
    dtpObjectTypeDetail() = default;
    explicit dtpObjectTypeDetail(const std::u16string& statusText) : dtpServiceResult(statusText) {}

    // "dtpObjectTypeDetail(<userTypeID>, <iconName>)"; print adds a line feed.
    std::u16string toString() const override;

    std::u16string userTypeID;
    std::u16string iconName;
    // The image bytes; empty when the server sent none.
    std::vector<uint8_t> icon;
};

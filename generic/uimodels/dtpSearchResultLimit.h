#pragma once
// How many objects a search shows at most, and the count its status text gives: once the limit is
// reached the server may know more, so the count reads "50+".

#include "dtpVORNStringUtils.h"

#include <cstdint>
#include <string>

constexpr int32_t getSearchResultLimit() { return 50; }

inline std::u16string searchResultCountText(int32_t found) {
    std::u16string text = dtpVORNStringUtils::fromUTF8(std::to_string(found));
    if (found >= getSearchResultLimit()) text.push_back(u'+');
    return text;
}

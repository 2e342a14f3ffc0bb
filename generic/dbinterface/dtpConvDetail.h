#pragma once
// One entry of the server's conversion table: how a named tag or character of the server's
// markup becomes the host's tagged text.

#include "dtpServiceResult.h"

#include <cstdint>
#include <string>

class dtpConvDetail : public dtpServiceResult {
public:
    // "dtpConvDetail(<status>, <pubID>, <convNo>, <name>, <convStart>, <convStop>, true|false)"
    // and a line feed.
    void print(FILE* file) const override;

    int32_t pubID = 0;
    // The low 32 bits of the server's number.
    int32_t convNo = 0;
    std::u16string name;
    std::u16string convStart;
    std::u16string convStop;
    // A server entry without the flag has it false.
    bool wrapInTags = true;
};

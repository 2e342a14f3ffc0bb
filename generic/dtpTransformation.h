#pragma once
// A value transformation of the server, as its service client reports it.

#include "dtpDB_ID.h"
#include "dtpServiceResult.h"

#include <string>

class dtpTransformation final : public dtpServiceResult {
public:
    class ID : public dtpDB_ID {
    public:
        using dtpDB_ID::dtpDB_ID;
    };

    dtpTransformation() = default;
    dtpTransformation(const std::u16string& statusText, const ID& transformation, const std::u16string& displayName)
        : dtpServiceResult(statusText), id(transformation), name(displayName) {}

    // "Transformation <id>, <name>" and a line feed; print adds another.
    std::u16string toString() const override;
    // By identifier, then by name; negative, 0 or positive.
    int compare(const dtpTransformation& other) const;

    ID id;
    std::u16string name;
};

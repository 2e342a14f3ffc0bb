#pragma once
// One attribute as the server describes it: its identifier and display name. Also the form in
// which reference types are reported. The server's per-attribute status is not kept.

#include "dtpAttribID.h"
#include "dtpServiceResult.h"

#include <string>

class dtpAttributeDetail final : public dtpServiceResult {
public:
    dtpAttributeDetail() = default;
    dtpAttributeDetail(const dtpAttribID& attribute, const std::u16string& attributeName)
        : id(attribute), name(attributeName) {}

    // "dtpAttributeDetail(<id>, <name>)"; print adds a line feed.
    std::u16string toString() const override;

    // From a server reply only the identifier text is set.
    dtpAttribID id;
    std::u16string name;
};

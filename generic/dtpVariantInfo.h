#pragma once
// One variant of a page plan, mounted on layers of its own; its operations come with the
// variant handling.

#include "dtpContextID.h"

#include <string>
#include <vector>

class dtpVariantInfo {
public:
    // The translated key that marks the default variant of its context in display names.
    static constexpr const char* kDefaultVariantKey = "0xa7a00kVORNDefaultVariantKey";

    // The name the variant's layers and lists show: the name, then in parentheses the default
    // text (for a default variant) and the context's name, joined by " - " when both apply. A
    // variant neither default nor tied to a context shows its bare name.
    std::u16string getDisplayName() const;
    // The same from the default text and the context's name already at hand (inline: the user
    // interface, which has no server client of its own, formats with its session's names).
    std::u16string getDisplayName(const std::u16string& defaultText, const std::u16string& contextName) const {
        const bool hasContext = !contextID.isEmpty();
        if (!isDefault && !hasContext) return name;
        std::u16string display = name + u" (";
        if (isDefault) {
            display += defaultText;
            if (hasContext) display += u" - ";
        }
        if (hasContext) display += contextName;
        return display + u")";
    }

    std::u16string versionObjectID;
    std::u16string name;
    dtpContextID contextID;
    bool isDefault = false;
    std::vector<dtpVariantInfo> priceVariants;
    std::vector<std::u16string> mountLayers;
    std::u16string info;
};

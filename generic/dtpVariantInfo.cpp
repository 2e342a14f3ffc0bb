// Display names of plan variants, shared by both plug-ins' variant lists and the variant layers.

#include "dtpVariantInfo.h"

#include "dtpDBInterface.h"
#include "dtpUserMessageHandler.h"

std::u16string dtpVariantInfo::getDisplayName() const {
    const std::u16string defaultText =
        isDefault ? dtpUserMessageHandler::current().translate(kDefaultVariantKey) : std::u16string();
    const std::u16string contextName =
        contextID.isEmpty() ? std::u16string() : dtpDBInterface::getInstance().getContextName(contextID);
    return getDisplayName(defaultText, contextName);
}

std::u16string dtpVariantInfo::getDisplayName(const std::u16string& defaultText,
                                              const std::u16string& contextName) const {
    const bool hasContext = !contextID.isEmpty();
    if (!isDefault && !hasContext)
        return name;
    std::u16string display = name + u" (";
    if (isDefault) {
        display += defaultText;
        if (hasContext)
            display += u" - ";
    }
    if (hasContext)
        display += contextName;
    return display + u")";
}

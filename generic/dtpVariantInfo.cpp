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

// Display names of plan variants, as the variant layers and the variant lists show them.

#include "dtpVORNStringUtils.h"
#include "dtpVariantInfo.h"

#include <gtest/gtest.h>

TEST(VariantDisplayName, NameDefaultTextAndContext) {
    const struct {
        const char16_t* name;
        bool isDefault;
        const char16_t* context;
        const char16_t* expected;
    } cases[] = {
        {u"Spring", true, u"ctx-no", u"Spring (Default - Norway)"},
        {u"Spring", true, u"", u"Spring (Default)"},
        {u"Spring", false, u"ctx-no", u"Spring (Norway)"},
        {u"Spring", false, u"", u"Spring"},
        {u"", false, u"", u""},  // its layers are then named " - " and the template layer
        {u"", true, u"ctx-no", u" (Default - Norway)"},
    };
    for (const auto& c : cases) {
        dtpVariantInfo variant;
        variant.name = c.name;
        variant.isDefault = c.isDefault;
        variant.contextID = dtpContextID(c.context);
        EXPECT_EQ(variant.getDisplayName(u"Default", u"Norway"), c.expected) << dtpVORNStringUtils::toUTF8(variant.name) << " " << c.isDefault;
    }
}

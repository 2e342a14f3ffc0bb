// Boolean attributes: the words a person writes for yes and no, and an error naming the attribute
// for anything else.
#include "dtpLog.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

namespace {

// Sets one attribute per case, reads it as a boolean and checks both the answer and whether an
// error was logged. Letter case does not matter, but a leading space does. Empty and absent values
// read as false, and an empty one logs no error.
TEST(XMLElementBool, ReadsTheWordsForYesAndNoAndNamesAnythingElse) {
    const struct {
        const char16_t* value;
        bool read;
        bool error;
    } cases[] = {
        {u"1", true, false},     {u"true", true, false}, {u"TRUE", true, false}, {u"yes", true, false},
        {u"Yes", true, false},   {u"0", false, false},   {u"false", false, false}, {u"no", false, false},
        {u"NO", false, false},   {u"", false, false},    {u"2", false, true},    {u"maybe", false, true},
        {u" 1", false, true},    {u"truely", false, true},
    };
    for (const auto& c : cases) {
        dtpXMLElement element;
        element.setName(u"closeDocument", true);
        element.setAttribute(u"andDelete", c.value);
        // The tally may already hold errors from earlier cases, so only its growth counts.
        const uint64_t before = dtpLog::getInstance().getTally().errors;
        EXPECT_EQ(element.getBoolAttribute(u"andDelete"), c.read) << testing::PrintToString(std::u16string(c.value));
        const dtpLog::Tally after = dtpLog::getInstance().getTally();
        EXPECT_EQ(after.errors > before, c.error) << testing::PrintToString(std::u16string(c.value));
        // Once more errors are counted than kTallyTexts, the last kept text need not belong to
        // this case, so only the count is checked.
        if (c.error && !after.firstErrors.empty() && after.errors <= dtpLog::kTallyTexts) {
            EXPECT_NE(after.firstErrors.back().find(u"andDelete=\"" + std::u16string(c.value) + u"\" of <closeDocument>"),
                      std::u16string::npos);
        }
    }
    dtpXMLElement none;
    EXPECT_FALSE(none.getBoolAttribute(u"jpeg")) << "absent";
}

}  // namespace

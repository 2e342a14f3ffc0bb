// The limits of XML read whole, at the limit and one past it, and what the element reader makes
// of a text past them.
#include "dtpXMLReadLimit.h"

#include "dtpLimits.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An element of about n characters: <a>xxx…</a>.
std::u16string elementOfSize(size_t n) { return u"<a>" + std::u16string(n - 7, u'x') + u"</a>"; }

// n tags: <r> and </r> around empty elements <b/>.
std::u16string elementWithTags(size_t n) {
    std::u16string text = u"<r>";
    for (size_t i = 2; i < n; ++i) text += u"<b/>";
    return text + u"</r>";
}

TEST(dtpXMLReadLimit, AtTheLimitsAndOnePast) {
    const size_t bytes = dtpLimits::kMaxXMLTextBytes, tags = dtpLimits::kMaxXMLTags;
    const struct {
        const char* name;
        std::u16string text;
        bool admitted;
        const char* why;
    } cases[] = {
        {"size at the limit", elementOfSize(bytes), true, ""},
        {"size past it", elementOfSize(bytes + 1), false, "characters is larger than 33554432, the limit for XML read whole"},
        {"tags at the limit", elementWithTags(tags), true, ""},
        {"tags past it", elementWithTags(tags + 1), false, "holds more than 1000000 tags, the limit for XML read whole"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_EQ(dtpXMLReadLimit::admits(c.text, why), c.admitted);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        if (c.admitted) continue;  // (reading a million tags would take half a gigabyte here)
        dtpXMLElement element;
        element.fromString(c.text);
        EXPECT_TRUE(element.name.empty()) << "a text past the limits is not read at all";
    }
}

}  // namespace

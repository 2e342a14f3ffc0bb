// The size and element count of XML text read whole, checked before reading.
#include "dtpXMLReadLimit.h"

#include "dtpLimits.h"

#include <algorithm>

bool dtpXMLReadLimit::admits(const std::u16string& text, std::string& why) {
    // UTF-16 code units; each takes one to three bytes of UTF-8, and the limit counts those.
    if (text.size() > dtpLimits::kMaxXMLTextBytes) {
        why = "the XML text of " + std::to_string(text.size()) + " characters is larger than " +
              std::to_string(dtpLimits::kMaxXMLTextBytes) + ", the limit for XML read whole";
        return false;
    }
    // Every tag starts with "<" (so do comments and the like, which cost less).
    if (static_cast<size_t>(std::count(text.begin(), text.end(), u'<')) > dtpLimits::kMaxXMLTags) {
        why = "the XML text holds more than " + std::to_string(dtpLimits::kMaxXMLTags) +
              " tags, the limit for XML read whole";
        return false;
    }
    return true;
}

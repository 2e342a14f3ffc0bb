// One rule of the log options: which category up to which level goes to which target.
#include "dtpLogRule.h"

#include "dtpLog.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

namespace {
char folded(char c) {
    if (c == '\\') return '/';
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

bool dtpLogRule::matches(std::string_view otherCategory) const {
    if (category.size() != otherCategory.size()) return false;
    for (size_t i = 0; i < category.size(); ++i)
        if (folded(category[i]) != folded(otherCategory[i])) return false;
    return true;
}

std::string dtpLogRule::toXML() const {
    dtpXMLElement element;
    element.setName(u"dtpLogRule", true);
    // Category and target are written even when empty.
    element.attributes[u"category"] = dtpVORNStringUtils::fromUTF8(category);
    element.attributes[u"target"] = dtpVORNStringUtils::fromUTF8(target);
    if (const char* name = dtpLog::optionsLevelName(level)) element.setAttribute(u"level", dtpVORNStringUtils::fromUTF8(name));
    return dtpVORNStringUtils::toUTF8(element.toString(dtpXMLElement::kSingleTag));
}

// The persistent form of the character and paragraph attributes of a story's runs.
#include "TextAttributes.h"

#include "PropertySet.h"

#include <utility>
#include <vector>

namespace {
// The same code serves reading and writing: each attribute goes to the PropertySet by reference.
// The overrides pass through a vector of pairs, because a map's keys are const and could not be
// filled in on reading.
void overrideProperties(PropertySet& p, TextOverrides& overrides) {
    std::vector<std::pair<std::u16string, std::u16string>> list(overrides.begin(), overrides.end());
    p.List("override", list, [](PropertySet& o, std::pair<std::u16string, std::u16string>& entry) {
        o.Value("name", entry.first);
        o.Value("value", entry.second);
    });
    // Of two entries with the same name the first is kept.
    if (p.IsReading()) overrides = TextOverrides(list.begin(), list.end());
}
}  // namespace

void AttributeProperties(PropertySet& p, CharAttributes& attributes) {
    p.Value("style", attributes.style);
    p.Value("hyperlink", attributes.hyperlink);
    overrideProperties(p, attributes.overrides);
}

void AttributeProperties(PropertySet& p, ParaAttributes& attributes) {
    p.Value("style", attributes.style);
    overrideProperties(p, attributes.overrides);
}

// Streaming of the character and paragraph attributes of a story's runs.
#include "TextAttributes.h"

#include "IPMStream.h"

// The stream carries a count and then that many name and value pairs, an order both directions
// must share.
void XferOverrides(IPMStream* s, TextOverrides& overrides) {
    int32_t count = static_cast<int32_t>(overrides.size());
    s->XferInt32(count);
    if (s->IsWriting()) {
        for (const auto& [key, text] : overrides) {
            // Iteration yields const strings while the stream takes mutable references, so copies
            // are passed.
            std::u16string name = key, value = text;
            s->XferWideString(name);
            s->XferWideString(value);
        }
        return;
    }
    // Reading replaces what the map held. A repeated name keeps its last value.
    overrides.clear();
    for (int32_t i = 0; i < count && !s->Failed(); ++i) {
        std::u16string name, value;
        s->XferWideString(name);
        s->XferWideString(value);
        overrides[name] = value;
    }
}

// The hyperlink comes last, after the fields that paragraph attributes share.
void XferAttributes(IPMStream* s, CharAttributes& attributes) {
    s->XferUID(attributes.style);
    XferOverrides(s, attributes.overrides);
    s->XferUID(attributes.hyperlink);
}

void XferAttributes(IPMStream* s, ParaAttributes& attributes) {
    s->XferUID(attributes.style);
    XferOverrides(s, attributes.overrides);
}

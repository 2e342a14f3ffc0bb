// Reading an object link from its text.
#include "dtpVORNTaskPanelUtils.h"

#include <algorithm>

dtpVORNTaskURL dtpVORNTaskPanelUtils::parseURL(const std::u16string& text) {
    dtpVORNTaskURL link;
    const std::u16string_view prefix = dtpVORNTaskURL::kPrefix;
    if (!text.starts_with(prefix)) return link;
    const size_t question = text.find(u'?');
    if (question == std::u16string::npos) return link;
    // A link without a kind names nothing: its parameters would not survive its text form.
    if (question == prefix.size()) return link;
    link.kind = text.substr(prefix.size(), question - prefix.size());
    size_t start = question + 1;
    while (true) {
        const size_t amp = text.find(u'&', start);
        std::u16string parameter = text.substr(start, amp == std::u16string::npos ? std::u16string::npos : amp - start);
        std::replace(parameter.begin(), parameter.end(), u'+', u' ');
        link.addParameter(parameter);
        if (amp == std::u16string::npos) break;
        start = amp + 1;
    }
    return link;
}

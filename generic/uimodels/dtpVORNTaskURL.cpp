// The object link record, its text form and the process-wide link.
#include "dtpVORNTaskURL.h"

void dtpVORNTaskURL::addParameter(const std::u16string& text) {
    const size_t equals = text.find(u'=');
    if (equals == std::u16string::npos)
        parameters[text].clear();
    else
        parameters[text.substr(0, equals)] = text.substr(equals + 1);
}

std::u16string dtpVORNTaskURL::toString() const {
    std::u16string text = kPrefix;
    if (kind.empty()) return text;
    text += kind;
    text += u'?';
    bool first = true;
    for (const auto& [name, value] : parameters) {
        if (!first) text += u'&';
        first = false;
        text += name;
        if (!value.empty()) text += u'=' + value;
    }
    return text;
}

dtpVORNTaskURL& getTaskURL() {
    static dtpVORNTaskURL link;
    return link;
}

// Fuzz target: the host's JSON reader (the sign-in provider's configuration and token replies). A
// text it takes holds only valid UTF-8 strings, as a strict decoder of its own confirms.
#include "FuzzHost.h"
#include "FuzzTarget.h"

#include "JSON.h"
#include "dtpConvertUTF.h"

#include <string_view>

namespace {

bool strictUTF8(const std::string& text) {
    std::u16string wide(text.size(), u'\0');
    const auto* source = reinterpret_cast<const unsigned char*>(text.data());
    char16_t* target = wide.data();
    return convertUTF8toUTF16(&source, source + text.size(), &target, wide.data() + wide.size(),
                              dtpStrictConversion) == conversionOK;
}

void expectValidStrings(const JSON& value) {
    FuzzExpect(strictUTF8(value.GetString()), "every value read is valid UTF-8");
    for (const auto& [name, member] : value.Members()) {
        FuzzExpect(strictUTF8(name), "every member name read is valid UTF-8");
        expectValidStrings(member);
    }
    for (const JSON& element : value.Elements()) expectValidStrings(element);
}

}  // namespace

VORN_FUZZ_TARGET(json) {
    JSON document;
    std::string error;
    const bool read = JSON::Parse(std::string_view(reinterpret_cast<const char*>(data), size), document, error);
    FuzzExpect(read == error.empty(), "a refused text, and only a refused one, says why");
    if (read) expectValidStrings(document);
    else FuzzExpect(document.GetKind() == JSON::Kind::kNull && document.Members().empty(), "a refused text leaves no value");
}

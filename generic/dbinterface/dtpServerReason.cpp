// The reason of an HTTP error reply, readable on one line.
#include "dtpServerReason.h"

#include "dtpLimits.h"
#include "dtpVORNStringUtils.h"

namespace {

// The text of the first element whose name ends in "faultstring" (any prefix); empty when none.
std::string_view faultString(std::string_view reply) {
    static constexpr std::string_view name = "faultstring";
    for (size_t at = reply.find(name); at != std::string_view::npos; at = reply.find(name, at + name.size())) {
        const size_t open = reply.rfind('<', at);
        const size_t end = at + name.size();
        if (open == std::string_view::npos || reply[open + 1] == '/' || end >= reply.size() || reply[end] != '>')
            continue;
        const size_t close = reply.find('<', end + 1);
        return reply.substr(end + 1, close == std::string_view::npos ? std::string_view::npos : close - end - 1);
    }
    return {};
}

}  // namespace

std::string dtpServerReason::ofReply(std::string_view reply) {
    const std::string_view fault = faultString(reply);
    const std::string_view text = fault.empty() ? reply : fault;
    // Markup becomes a blank; white space runs become one blank.
    std::string line;
    bool inTag = false;
    for (const char c : text) {
        if (c == '<') inTag = true;
        const bool blank = inTag || c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (c == '>') inTag = false;
        if (blank) {
            if (!line.empty() && line.back() != ' ') line += ' ';
        } else {
            line += c;
        }
        if (line.size() > dtpLimits::kMaxServerReasonBytes) break;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.size() > dtpLimits::kMaxServerReasonBytes) {
        // Cut where a character begins, not inside one.
        size_t cut = dtpLimits::kMaxServerReasonBytes;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
        line.resize(cut);
    }
    return dtpVORNStringUtils::withoutXMLDisallowedUTF8(line);
}

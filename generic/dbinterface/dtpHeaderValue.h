#pragma once
// The check of a text from outside (an access token the server issued) before it becomes the
// value of an HTTP request header: visible characters, blanks and tabs only (RFC 9110 field
// value). A line break or another control character would end the header and let the text
// begin one of its own choosing, so such a text is refused, never sent.

#include <string_view>

namespace dtpHeaderValue {

// True when the text may stand as a header's value as it is.
bool isAllowed(std::string_view value);

}  // namespace dtpHeaderValue

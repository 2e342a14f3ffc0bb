#pragma once
// Form and query encoding as the test server's endpoints read it, and text escaped for XML and HTML.

#include <map>
#include <string>

namespace vorntest {

// "+" as a space and "%XX" as its byte; anything else as it stands.
std::string urlDecode(const std::string& text);
// The decoded fields of a form body or query ("a=1&b=2"); of a name given twice the last.
std::map<std::string, std::string> formFields(const std::string& body);
// "&", "<", ">" and the double quote as entities: text in an element or a quoted attribute.
std::string xmlEscaped(const std::string& text);

}  // namespace vorntest

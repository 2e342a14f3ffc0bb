#pragma once
// The reason a server gave with an HTTP error, as an alert or a log line tells it: the text of a
// SOAP fault's faultstring, or the reply's text without its markup, on one line, without control
// characters and at most dtpLimits::kMaxServerReasonBytes long; never the raw reply, whose XML or
// HTML says nothing to the user.
//
//     "<?xml ...><SOAP-ENV:Fault>...<faultstring>disk full</faultstring>..."  ->  "disk full"
//     "<html><h1>Bad Gateway</h1><p>upstream down</p></html>"                 ->  "Bad Gateway upstream down"

#include <string>
#include <string_view>

namespace dtpServerReason {

std::string ofReply(std::string_view reply);

}  // namespace dtpServerReason

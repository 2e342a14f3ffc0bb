// Fuzz target: the browser log-in's redirect request as the loopback listener reads it, and the
// page it answers with around a message. Only a request with the log-in's state gives a code, the
// provider's reason is short and clean, and the page's length is what its header says.
#include "FuzzTarget.h"

#include "dtpLimits.h"
#include "inVORNRedirectListener.h"

#include <algorithm>
#include <string>

VORN_FUZZ_TARGET(redirect_request) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    inVORNRedirectListener::Authorization result;
    const auto request = inVORNRedirectListener::parse(text, "st-7", result);
    FuzzExpect((request == inVORNRedirectListener::Request::kAuthorized) == result.isAuthorized(),
               "a code comes only with an authorized redirect");
    FuzzExpect(request != inVORNRedirectListener::Request::kRefused || result.sessionState.empty(),
               "a refused request gives nothing");
    const std::string reason = result.providerReason();
    FuzzExpect(reason.size() <= dtpLimits::kMaxServerReasonBytes, "the provider's reason is bounded");
    FuzzExpect(std::none_of(reason.begin(), reason.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }),
               "the provider's reason holds no control character");

    const std::string response = inVORNRedirectListener::makeBrowserResponse(text);
    const std::string length = "Content-Length: ";
    const size_t at = response.find(length);
    const size_t body = response.find("\r\n\r\n");
    FuzzExpect(at != std::string::npos && body != std::string::npos, "the answer has a length and a body");
    FuzzExpect(std::stoul(response.substr(at + length.size())) == response.size() - body - 4,
               "the answer's length is its body's");
    FuzzExpect(response.find('<', response.find("<p>") + 3) == response.find("</p>"),
               "the message cannot open a tag in the page");
}

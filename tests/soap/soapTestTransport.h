#pragma once
// A SOAP context without a network: what a stub sends is collected, and the reply it reads is a
// canned HTTP message. Lets tests see the exact bytes of a request and feed any reply.

#include "SoapContext.h"
#include "vornSoap.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

class SoapTestTransport {
public:
    SoapTestTransport() {
        soap_->user = this;
        soap_->fopen = &SoapTestTransport::open;
        soap_->fsend = &SoapTestTransport::send;
        soap_->frecv = &SoapTestTransport::recv;
        soap_->fpoll = [](struct soap*) { return SOAP_OK; };
    }
    SoapTestTransport(const SoapTestTransport&) = delete;
    SoapTestTransport& operator=(const SoapTestTransport&) = delete;

    struct soap* soap() { return soap_; }

    // The next reply: an HTTP response with status line and body (Content-Length is added).
    void reply(const std::string& status, const std::string& body,
               const std::string& contentType = "text/xml; charset=utf-8") {
        replyRaw("HTTP/1.1 " + status + "\r\nContent-Type: " + contentType +
                 "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    }
    void replyRaw(const std::string& bytes) {
        reply_ = bytes;
        readPos_ = 0;
    }

    const std::string& sent() const { return sent_; }
    std::string sentHeader() const { return sent_.substr(0, sent_.find("\r\n\r\n") + 2); }
    std::string sentBody() const {
        const auto end = sent_.find("\r\n\r\n");
        return end == std::string::npos ? std::string() : sent_.substr(end + 4);
    }
    const std::string& endpoint() const { return endpoint_; }
    void clearSent() { sent_.clear(); }

private:
    static SoapTestTransport& of(struct soap* soap) { return *static_cast<SoapTestTransport*>(soap->user); }
    static SOAP_SOCKET open(struct soap* soap, const char* endpoint, const char*, int) {
        of(soap).endpoint_ = endpoint;
        return ::open("/dev/null", O_RDWR);  // a descriptor that gSOAP may close
    }
    static int send(struct soap* soap, const char* data, size_t size) {
        of(soap).sent_.append(data, size);
        return SOAP_OK;
    }
    static size_t recv(struct soap* soap, char* buffer, size_t size) {
        auto& self = of(soap);
        const size_t n = std::min(size, self.reply_.size() - self.readPos_);
        std::memcpy(buffer, self.reply_.data() + self.readPos_, n);
        self.readPos_ += n;
        return n;
    }

    SoapContext owned_;
    struct soap* soap_ = owned_.get();
    std::string sent_, reply_, endpoint_;
    size_t readPos_ = 0;
};

// Envelope text of replies in tests: SOAP 1.1 under the prefix "soapenv", the service namespace
// under "a".
inline std::string soap11Reply(const std::string& bodyContent) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:a=\"urn:AuthenticationWS\"><soapenv:Body>" +
           bodyContent + "</soapenv:Body></soapenv:Envelope>";
}

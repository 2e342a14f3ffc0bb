#pragma once
// The one owner of a gSOAP context: it releases the data deserialised into the context, the
// context's temporary data and the context itself when it goes out of scope, also when an early
// return or a failed test assertion leaves the scope.
//
// @code
//   SoapContext context;  // UTF-8 string mode, as the whole system uses gSOAP
//   soap_call___auth__authenticate(context.get(), endpoint, nullptr, ...);
//
//   SoapContext connection = SoapContext::adopt(soap_copy(listener.get()));  // after soap_accept
//   if (!connection) return;
// @endcode

#include "stdsoap2.h"

#include <utility>

class SoapContext {
public:
    explicit SoapContext(soap_mode mode = SOAP_C_UTFSTRING) : soap_(soap_new1(mode)) {}
    // Takes over a context made elsewhere (soap_copy); a null context owns nothing.
    static SoapContext adopt(struct soap* context) { return SoapContext(Adopted{}, context); }
    ~SoapContext() { reset(); }
    SoapContext(SoapContext&& other) noexcept : soap_(std::exchange(other.soap_, nullptr)) {}
    SoapContext& operator=(SoapContext&& other) noexcept {
        if (this != &other) {
            reset();
            soap_ = std::exchange(other.soap_, nullptr);
        }
        return *this;
    }
    SoapContext(const SoapContext&) = delete;
    SoapContext& operator=(const SoapContext&) = delete;

    struct soap* get() const { return soap_; }
    struct soap* operator->() const { return soap_; }
    explicit operator bool() const { return soap_ != nullptr; }
    // Frees the data of the last message, keeping the context (and its connection) for the next.
    void clear() {
        if (!soap_) return;
        soap_destroy(soap_);  // the deserialised C++ objects
        soap_end(soap_);      // the temporary data
    }
    // Releases the context now; the owner then holds nothing.
    void reset() {
        if (!soap_) return;
        clear();
        soap_free(std::exchange(soap_, nullptr));  // the context, closing its connection
    }

private:
    struct Adopted {};
    SoapContext(Adopted, struct soap* context) : soap_(context) {}

    struct soap* soap_;
};

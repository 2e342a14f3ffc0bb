#pragma once
// What the SOAP tests share: fixture files beside them and a SOAP context that owns what it holds.

#include "vornSoap.h"

#include <fstream>
#include <sstream>
#include <string>

// The whole content of a fixture file beside the tests ("requests/getList.xml"); empty when missing.
inline std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(VORN_TEST_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A SOAP context in the system's UTF-8 mode that releases all it holds with itself.
class SoapContext {
public:
    explicit SoapContext(soap_mode mode = 0) : soap_(soap_new1(SOAP_C_UTFSTRING | mode)) {}
    ~SoapContext() {
        soap_destroy(soap_);
        soap_end(soap_);
        soap_free(soap_);
    }
    SoapContext(const SoapContext&) = delete;
    SoapContext& operator=(const SoapContext&) = delete;
    struct soap* get() const { return soap_; }

private:
    struct soap* soap_;
};

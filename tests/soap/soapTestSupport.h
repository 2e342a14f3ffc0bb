#pragma once
// What the SOAP tests share: fixture files beside them and the owner of their SOAP contexts.

#include "SoapContext.h"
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

#pragma once
// A certificate authority and a server certificate made on the spot, for https tests: nothing of
// it is kept in the sources, and the authority's private key never leaves memory.

#include <string>

namespace vorntest {

struct TestCertificates {
    std::string caFile;         // the authority's certificate (PEM): what a client trusts
    std::string serverKeyFile;  // the server's private key and certificate chain (PEM, mode 0600)
};

// Creates a new authority and a server certificate for 127.0.0.1 and localhost signed by it, as
// "ca.pem" and "server.pem" in the existing folder dir. False, with the reason on stderr, when
// that fails.
bool createTestCertificates(const std::string& dir, TestCertificates& out);

}  // namespace vorntest

#pragma once
// A certificate authority and a server certificate made on the spot, for https tests: nothing of
// it is kept in the sources, and the authority's private key never leaves memory.

#include <map>
#include <string>

namespace vorntest {

struct TestCertificates {
    std::string caFile;         // the authority's certificate (PEM): what a client trusts
    std::string serverKeyFile;  // the server's private key and certificate chain (PEM, mode 0600)
};

// How a server certificate is made: by default for the names a client reaches the test server by,
// valid from an hour ago for a week. Tests of a client's verification change either.
struct ServerCertificateOptions {
    std::string alternativeNames = "IP:127.0.0.1,DNS:localhost";
    long validFromSeconds = -3600;  // from now
    long validUntilSeconds = 7 * 86400;
};

// Creates a new authority and a server certificate for 127.0.0.1 and localhost signed by it, as
// "ca.pem" and "server.pem" in the existing folder dir, and one more server certificate of the
// same authority for each entry of more, in the file of its name there. False, with the reason
// on stderr, when that fails.
bool createTestCertificates(const std::string& dir, TestCertificates& out,
                            const std::map<std::string, ServerCertificateOptions>& more = {});

}  // namespace vorntest

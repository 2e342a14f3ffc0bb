// Tests of the transports' shared pieces: root certificates, CA files and credentials in the clear.
#include "dbTestSupport.h"
#include "dtpConnectionData.h"
#include "dtpInterfaceUtils.h"
#include "dtpTrustedRootCertificates.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <sys/stat.h>

using dbtest::DataFolder;
using dbtest::Settings;
using dbtest::readFile;
using dbtest::writeFile;

TEST(dtpTrustedRootCertificates, AreValidSelfSignedUnexpiredRootsInPEMLines) {
    ASSERT_GT(TrustedRootCertificatesCount, 0u);
    size_t begins = 0;
    for (size_t i = 0; i < TrustedRootCertificatesCount; ++i) {
        const std::string line = TrustedRootCertificates[i];
        ASSERT_FALSE(line.empty()) << i;
        ASSERT_LE(line.size(), 64u) << i;
        if (line == "-----BEGIN CERTIFICATE-----") ++begins;
    }
    const std::string& text = dtpInterfaceUtils::getBuiltInCertificates();
    BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
    size_t parsed = 0;
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        ++parsed;
        EXPECT_EQ(X509_check_issued(cert, cert), X509_V_OK) << parsed;
        EXPECT_EQ(X509_check_ca(cert), 1) << parsed;
        EXPECT_GT(X509_cmp_current_time(X509_get0_notAfter(cert)), 0) << parsed;
        X509_free(cert);
    }
    BIO_free(bio);
    EXPECT_EQ(parsed, begins);
}

TEST(dtpInterfaceUtils, CertificatesFileAlwaysHoldsTheBuiltInSet) {
    DataFolder data;
    const std::string file = data.path + "cacerts.pem";
    const std::string backup = file + ".old";
    const std::string& builtIn = dtpInterfaceUtils::getBuiltInCertificates();

    EXPECT_EQ(dtpInterfaceUtils::getCertificatesFile(false), file);
    EXPECT_EQ(readFile(file), builtIn);

    // A replaced file is written anew; the user's file is kept as the backup.
    writeFile(file, "my own authority\n");
    EXPECT_EQ(dtpInterfaceUtils::getCertificatesFile(false), file);
    EXPECT_EQ(readFile(file), builtIn);
    EXPECT_EQ(readFile(backup), "my own authority\n");

    // With a backup present, a second replaced file is rewritten and the backup stays.
    writeFile(file, "another\n");
    dtpInterfaceUtils::getCertificatesFile(false);
    EXPECT_EQ(readFile(file), builtIn);
    EXPECT_EQ(readFile(backup), "my own authority\n");

    // An explicit rewrite while a backup exists writes nothing.
    writeFile(file, "damaged\n");
    EXPECT_EQ(dtpInterfaceUtils::getCertificatesFile(true), file);
    EXPECT_EQ(readFile(file), "damaged\n");

    // After a successful set-up the backup goes; a rewrite then keeps the file as backup.
    dtpInterfaceUtils::removeOldCertificatesFile();
    EXPECT_FALSE(dtpVORNAppDataHolder::fileExists(dtpVORNStringUtils::fromUTF8(backup)));
    dtpInterfaceUtils::getCertificatesFile(true);
    EXPECT_EQ(readFile(file), builtIn);
    EXPECT_EQ(readFile(backup), "damaged\n");
}

TEST(dtpInterfaceUtils, LocalAuthoritiesAreOptional) {
    DataFolder data(Settings{{"generic/dbinterface/dtpInterfaceUtils.cpp", "debug"}});
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    EXPECT_FALSE(dtpInterfaceUtils::hasLocalCertificates());
    EXPECT_TRUE(dtpInterfaceUtils::addLocalCertificates(context));

    writeFile(data.path + "cacerts.local.pem", "not a certificate\n");
    EXPECT_TRUE(dtpInterfaceUtils::hasLocalCertificates());
    EXPECT_FALSE(dtpInterfaceUtils::addLocalCertificates(context));

    writeFile(data.path + "cacerts.local.pem", dtpInterfaceUtils::getBuiltInCertificates());
    EXPECT_TRUE(dtpInterfaceUtils::addLocalCertificates(context));
    SSL_CTX_free(context);
    EXPECT_NE(data.log().find("Could not load the local certificate authorities"), std::string::npos);
}

TEST(dtpInterfaceUtils, HostOfURLAndLoopback) {
    const struct {
        const char* url;
        const char* host;
        bool loopback;
    } cases[] = {
        {"http://localhost:8080/IntegrationAPI/x", "localhost", true},
        {"http://LOCALHOST/", "LOCALHOST", true},
        {"https://127.0.0.1:443/a", "127.0.0.1", true},
        {"http://127.8.9.10", "127.8.9.10", true},
        {"http://[::1]:80/a", "::1", true},
        {"http://user:pw@example.com:80/a?b", "example.com", false},
        {"http://128.0.0.1/", "128.0.0.1", false},
        {"http://localhost.example.com/", "localhost.example.com", false},
        {"server:8080/path", "server", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dtpInterfaceUtils::hostOfURL(c.url), c.host) << c.url;
        EXPECT_EQ(dtpInterfaceUtils::isLoopbackHost(c.host), c.loopback) << c.url;
    }
}

TEST(dtpInterfaceUtils, CredentialsInTheClearToAnotherHostAreWarnedAbout) {
    DataFolder data(Settings{{"generic/dbinterface/dtpInterfaceUtils.cpp", "warning"}});
    dtpConnectionData user;
    user.user = u"bob";
    user.password = "c2VjcmV0";
    dtpConnectionData token;
    token.accessToken = "tok";
    const dtpConnectionData nobody;

    dtpInterfaceUtils::warnIfCredentialsInClear("http://127.0.0.1:9/x", user);
    dtpInterfaceUtils::warnIfCredentialsInClear("https://server.example/x", user);
    dtpInterfaceUtils::warnIfCredentialsInClear("http://server.example/x", nobody);
    EXPECT_EQ(data.log().find("unencrypted"), std::string::npos);

    dtpInterfaceUtils::warnIfCredentialsInClear("http://server.example/x", user);
    dtpInterfaceUtils::warnIfCredentialsInClear("http://other.example/x", token);
    const std::string log = data.log();
    EXPECT_NE(log.find("WRN "), std::string::npos);
    EXPECT_NE(log.find("unencrypted over http to server.example"), std::string::npos) << log;
    EXPECT_NE(log.find("unencrypted over http to other.example"), std::string::npos);
    EXPECT_EQ(log.find("c2VjcmV0"), std::string::npos);
}

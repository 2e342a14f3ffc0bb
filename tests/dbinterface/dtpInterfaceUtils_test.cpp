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

using dbtest::countOf;
using dbtest::DataFolder;
using dbtest::Settings;
using dbtest::writeFile;

// Checks the built-in table twice, first as text lines and then as certificates parsed by OpenSSL,
// and compares the two counts.
TEST(dtpTrustedRootCertificates, AreValidSelfSignedUnexpiredRootsInPEMLines) {
    ASSERT_GT(TrustedRootCertificatesCount, 0u);
    size_t begins = 0;
    for (size_t i = 0; i < TrustedRootCertificatesCount; ++i) {
        const std::string line = TrustedRootCertificates[i];
        ASSERT_FALSE(line.empty()) << i;
        // PEM text lines hold at most 64 characters.
        ASSERT_LE(line.size(), 64u) << i;
        if (line == "-----BEGIN CERTIFICATE-----") ++begins;
    }
    const std::string& text = dtpInterfaceUtils::getBuiltInCertificates();
    // The BIO reads the string's own bytes without copying them, so the text must stay unchanged
    // until BIO_free.
    BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
    size_t parsed = 0;
    // The reader returns null both at the end of the text and at a damaged certificate. Only the
    // comparison with the BEGIN lines after the loop tells the two apart.
    while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        ++parsed;
        // Passing the certificate as both issuer and subject asks whether it names itself as its
        // issuer.
        EXPECT_EQ(X509_check_issued(cert, cert), X509_V_OK) << parsed;
        // The result 1 means that the basic constraints extension marks a CA; OpenSSL returns
        // other non-zero values for weaker evidence, such as an old version 1 root.
        EXPECT_EQ(X509_check_ca(cert), 1) << parsed;
        // Positive means the end date is still ahead, and zero means the date could not be read.
        // The result depends on the clock, so this fails once a listed root expires.
        EXPECT_GT(X509_cmp_current_time(X509_get0_notAfter(cert)), 0) << parsed;
        X509_free(cert);
    }
    BIO_free(bio);
    EXPECT_EQ(parsed, begins);
}

// The steps share one folder and build on each other: what each call does depends on whether a
// backup was left by the step before, so their order matters.
TEST(dtpInterfaceUtils, CertificatesFileAlwaysHoldsTheBuiltInSet) {
    DataFolder data;
    const std::string file = data.path + "cacerts.pem";
    const std::string backup = file + ".old";
    const std::string& builtIn = dtpInterfaceUtils::getBuiltInCertificates();

    // With no file present, the call creates it even though no rewrite is asked for.
    EXPECT_EQ(dtpInterfaceUtils::getCertificatesFile(false), file);
    EXPECT_EQ(ReadFile(file), builtIn);

    // Changed in place at once, to as many bytes: found changed all the same.
    writeFile(file, std::string(builtIn.size(), 'x'));
    EXPECT_EQ(dtpInterfaceUtils::getCertificatesFile(false), file);
    EXPECT_EQ(ReadFile(file), builtIn);
    EXPECT_EQ(ReadFile(backup), std::string(builtIn.size(), 'x'));
    // Clears the backup so that the next step again starts without one.
    dtpInterfaceUtils::removeOldCertificatesFile();

    // A replaced file is written anew; the user's file is kept as the backup.
    writeFile(file, "my own authority\n");
    EXPECT_EQ(dtpInterfaceUtils::getCertificatesFile(false), file);
    EXPECT_EQ(ReadFile(file), builtIn);
    EXPECT_EQ(ReadFile(backup), "my own authority\n");

    // With a backup present, a second replaced file is rewritten and the backup stays.
    writeFile(file, "another\n");
    dtpInterfaceUtils::getCertificatesFile(false);
    EXPECT_EQ(ReadFile(file), builtIn);
    // The first backup wins: "another" is overwritten without being kept, so the user's own file
    // is not lost to a later replacement.
    EXPECT_EQ(ReadFile(backup), "my own authority\n");

    // An explicit rewrite while a backup exists writes nothing.
    writeFile(file, "damaged\n");
    // The path is still returned although nothing was written, so the return value does not show
    // whether the file holds the built-in set.
    EXPECT_EQ(dtpInterfaceUtils::getCertificatesFile(true), file);
    EXPECT_EQ(ReadFile(file), "damaged\n");

    // After a successful set-up the backup goes; a rewrite then keeps the file as backup.
    dtpInterfaceUtils::removeOldCertificatesFile();
    EXPECT_FALSE(dtpVORNAppDataHolder::fileExists(dtpVORNStringUtils::fromUTF8(backup)));
    dtpInterfaceUtils::getCertificatesFile(true);
    EXPECT_EQ(ReadFile(file), builtIn);
    EXPECT_EQ(ReadFile(backup), "damaged\n");
}

// A missing file counts as success, while a file that exists but holds no certificate counts as
// failure.
TEST(dtpInterfaceUtils, LocalAuthoritiesAreOptional) {
    DataFolder data(Settings{{"generic/dbinterface/dtpTrustStore.cpp", "debug"}});
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    EXPECT_TRUE(dtpInterfaceUtils::addLocalCertificates(context));

    writeFile(data.path + "cacerts.local.pem", "not a certificate\n");
    EXPECT_FALSE(dtpInterfaceUtils::addLocalCertificates(context));

    writeFile(data.path + "cacerts.local.pem", dtpInterfaceUtils::getBuiltInCertificates());
    // The same context is used again, so a failed load must not prevent a later good one.
    EXPECT_TRUE(dtpInterfaceUtils::addLocalCertificates(context));
    SSL_CTX_free(context);
    EXPECT_NE(data.log().find("Could not load the local certificate authorities"), std::string::npos);
}

TEST(dtpInterfaceUtils, CertificatesFileHasCarriageReturnLineEnds) {
    DataFolder data;
    const std::string text = ReadFile(dtpInterfaceUtils::getCertificatesFile(false));
    ASSERT_FALSE(text.empty());
    // Equal counts for "\r\n" and "\n" prove that no bare line feed is left, and matching the
    // table size proves that each table entry became exactly one line.
    EXPECT_EQ(countOf(text, "\r\n"), TrustedRootCertificatesCount);
    EXPECT_EQ(countOf(text, "\n"), TrustedRootCertificatesCount);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(dtpInterfaceUtils, LocalAuthoritiesOnlyFromAFileNobodyElseCanChange) {
    // Tells whether the local file was really loaded. The call returns true even when it ignores
    // the file, so the certificates in the store are counted instead. A new context starts with an
    // empty store, so any entry came from this file. The folder's mode is then put back to 0700.
    const auto trusted = [](const std::string& folder) {
        SSL_CTX* context = SSL_CTX_new(TLS_client_method());
        EXPECT_TRUE(dtpInterfaceUtils::addLocalCertificates(context));
        // The list still belongs to the store, so it is counted before the context is freed and is
        // not freed itself.
        const int count = sk_X509_OBJECT_num(X509_STORE_get0_objects(SSL_CTX_get_cert_store(context)));
        SSL_CTX_free(context);
        ::chmod(folder.c_str(), 0700);
        return count > 0;
    };
    // Write permission for group or others decides, on the file or its folder; read permission
    // does no harm. So 0755 passes for a folder while 0770 does not, and 0646 fails for its last
    // digit. A link is refused even when its target would pass.
    const struct {
        const char* what;
        mode_t file;
        mode_t folder;
        bool link;
        bool trusted;
    } cases[] = {
        {"owned and private", 0644, 0700, false, true},
        {"read-only", 0400, 0755, false, true},
        {"writable by the group", 0664, 0700, false, false},
        {"writable by anyone", 0646, 0700, false, false},
        {"in a folder anyone can write", 0644, 0777, false, false},
        {"in a folder the group can write", 0644, 0770, false, false},
        {"a link to an owned file", 0644, 0700, true, false},
    };
    for (const auto& c : cases) {
        // A new folder for each row keeps files, modes and log lines from carrying over to the
        // next.
        DataFolder data(Settings{{"generic/dbinterface/dtpTrustStore.cpp", "warning"}});
        const std::string file = data.path + "cacerts.local.pem";
        const std::string real = c.link ? data.path + "elsewhere.pem" : file;
        // Written before the mode is set, because a file with mode 0400 could not normally be
        // opened for writing afterwards.
        writeFile(real, dtpInterfaceUtils::getBuiltInCertificates());
        ::chmod(real.c_str(), c.file);
        if (c.link) ::symlink(real.c_str(), file.c_str());
        ::chmod(data.path.c_str(), c.folder);
        EXPECT_EQ(trusted(data.path), c.trusted) << c.what;
        // The warning must appear exactly when the file is refused, so a user can see why an
        // authority has no effect.
        EXPECT_EQ(data.log().find("cacerts.local.pem' is ignored") != std::string::npos, !c.trusted) << c.what;
    }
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
        // Takes the expected host rather than the parsed one, so a parsing error does not also
        // upset this check.
        EXPECT_EQ(dtpInterfaceUtils::isLoopbackHost(c.host), c.loopback) << c.url;
    }
}

TEST(dtpInterfaceUtils, ServerWithoutSchemeIsReachedOverHttps) {
    const struct {
        const char16_t* server;
        const char* url;
    } cases[] = {
        {u"vorn.example", "https://vorn.example"},
        {u"vorn.example:8080", "https://vorn.example:8080"},
        {u"[::1]:8443", "https://[::1]:8443"},
        {u"http://vorn.example", "http://vorn.example"},
        {u"https://vorn.example:1", "https://vorn.example:1"},
    };
    for (const auto& c : cases) EXPECT_EQ(dtpInterfaceUtils::serverURL(c.server), c.url);
}

// Refusal needs three things together: plain http, a host that is not loopback, and a password or
// access token. A user name alone is not held back.
TEST(dtpInterfaceUtils, CredentialsInTheClearToAnotherHostAreRefused) {
    dtpConnectionData password;
    password.user = u"bob";
    password.password = "c2VjcmV0";
    dtpConnectionData token;
    token.accessToken = "tok";
    dtpConnectionData userOnly;
    userOnly.user = u"bob";
    const struct {
        const char* url;
        const dtpConnectionData* connection;
        bool refused;
    } cases[] = {
        {"http://vorn.invalid/x", &password, true},
        {"http://vorn.invalid:8080/x", &token, true},
        {"http://user@vorn.invalid/x", &token, true},
        {"https://vorn.invalid/x", &password, false},
        {"http://127.0.0.1:9/x", &password, false},
        {"http://[::1]/x", &token, false},
        {"http://localhost/x", &token, false},
        {"http://vorn.invalid/x", &userOnly, false},
    };
    {
        // The block ends this folder's life before the one with the other options is set up.
        DataFolder data(Settings{{"generic/dbinterface/dtpInterfaceUtils.cpp", "warning"}});
        for (const auto& c : cases)
            EXPECT_EQ(dtpInterfaceUtils::refuseCredentialsInClear(c.url, *c.connection), c.refused) << c.url;
        const std::string log = data.log();
        EXPECT_NE(log.find("not sent unencrypted over http to vorn.invalid"), std::string::npos) << log;
        // The message names the setting, so the user can find out how to permit the connection.
        EXPECT_NE(log.find("\"allowCredentialsOverHttp\""), std::string::npos) << log;
        // The password must not reach the log, even in the form in which it is stored.
        EXPECT_EQ(log.find("c2VjcmV0"), std::string::npos);
    }
    // The setting lets them go, with a warning.
    DataFolder allowed(Settings{{"generic/dbinterface/dtpInterfaceUtils.cpp", "warning"}},
                       Settings{{dtpInterfaceUtils::kAllowCredentialsOverHttp, "yes"}});
    // The same rows run again, and now none is refused, including those that were before.
    for (const auto& c : cases) EXPECT_FALSE(dtpInterfaceUtils::refuseCredentialsInClear(c.url, *c.connection)) << c.url;
    EXPECT_NE(allowed.log().find("WRN "), std::string::npos);
    EXPECT_NE(allowed.log().find("sent unencrypted over http to vorn.invalid; use https"), std::string::npos);
}

// A certificate authority and server certificate made in memory for https tests.
#include "TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace vorntest {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;
using Output = std::unique_ptr<BIO, decltype(&BIO_free)>;

// Makes a self-signed P-256 authority in memory, signs server certificates with it and writes the
// results as PEM files into one folder. createTestCertificates drives the work: it makes the
// authority once, stores its certificate alone, then has one server file issued for the default
// options and one for each extra entry. The authority's private key is never written out, so
// nothing more can be signed with it once the call returns. A failure at any step travels up as
// false or a null pointer.
Key newKey() { return Key(EVP_EC_gen("P-256"), &EVP_PKEY_free); }

// The context supplies the certificates from which the key identifiers are derived: "hash" uses
// the subject's public key, "keyid" the issuer's own identifier. X509_add_ext stores a copy, so
// the extension is freed whether or not adding succeeded.
bool addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// Also serves the authority, which passes no options; only the validity times matter there, as the
// alternative names are used for servers alone.
const ServerCertificateOptions kDefaultTimes;

// A certificate for key with the common name, signed by issuerKey as issuer (itself when null);
// a server's for the names and the time of the options.
Certificate newCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                           bool authority, const ServerCertificateOptions& options = kDefaultTimes) {
    Certificate certificate(X509_new(), &X509_free);
    X509* c = certificate.get();
    X509_NAME* name = X509_NAME_new();
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("VORN test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A random serial number: two authorities made by one test never look alike.
    uint64_t serial = 0;
    // The chain stops at the first failure and ok carries it through the later steps. Version
    // value 2 denotes X.509 v3, which extensions require. The shift leaves a 62-bit serial, which
    // stays positive in eight bytes. Both times are offsets in seconds from now, so a negative one
    // lies in the past.
    bool ok = RAND_bytes(reinterpret_cast<unsigned char*>(&serial), sizeof serial) == 1 &&
              X509_set_version(c, 2) && ASN1_INTEGER_set_uint64(X509_get_serialNumber(c), serial >> 2) &&
              X509_gmtime_adj(X509_getm_notBefore(c), options.validFromSeconds) &&
              X509_gmtime_adj(X509_getm_notAfter(c), options.validUntilSeconds) &&
              X509_set_subject_name(c, name) && X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : name) &&
              X509_set_pubkey(c, key);
    // The setters copied the name, so it is released here on success and failure alike.
    X509_NAME_free(name);
    X509* signer = issuer ? issuer : c;
    if (authority)
        ok = ok && addExtension(c, signer, NID_basic_constraints, "critical,CA:TRUE") &&
             addExtension(c, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    else
        ok = ok && addExtension(c, signer, NID_basic_constraints, "critical,CA:FALSE") &&
             addExtension(c, signer, NID_key_usage, "critical,digitalSignature,keyEncipherment") &&
             addExtension(c, signer, NID_ext_key_usage, "serverAuth") &&
             addExtension(c, signer, NID_subject_alt_name, options.alternativeNames.c_str());
    // The order matters. A self-signed authority is its own signer, so its subject key identifier
    // must exist before the authority key identifier can refer to it. Signing comes last because
    // the signature covers all the extensions; X509_sign returns the signature's length, hence the
    // comparison with 0.
    ok = ok && addExtension(c, signer, NID_subject_key_identifier, "hash") &&
         addExtension(c, signer, NID_authority_key_identifier, "keyid:always") &&
         X509_sign(c, issuerKey ? issuerKey : key, EVP_sha256()) > 0;
    if (!ok) certificate.reset();
    return certificate;
}

// A null key writes certificates only, with a mode that lets others read the file; with a key, a
// new file is open to its owner alone. Existing content is replaced.
bool writePem(const std::string& path, EVP_PKEY* key, std::initializer_list<X509*> certificates) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, key ? 0600 : 0644);
    if (fd < 0) return false;
    // Unbuffered: every PEM write reports whether its bytes reached the file.
    const Output file(BIO_new_fd(fd, BIO_CLOSE), &BIO_free);
    // BIO_CLOSE hands the descriptor to the BIO, but if none could be made nobody owns it and it
    // has to be closed by hand.
    if (!file) {
        close(fd);
        return false;
    }
    // No cipher is given, so the key is stored unencrypted and can be loaded without a passphrase.
    bool ok = !key || PEM_write_bio_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    for (X509* certificate : certificates) ok = ok && PEM_write_bio_X509(file.get(), certificate);
    return ok;
}

// A server certificate of the authority with a key of its own, written as key and chain to path.
bool writeServerCertificate(const std::string& path, X509* ca, EVP_PKEY* caKey, const ServerCertificateOptions& options) {
    Key key = newKey();
    Certificate server = key ? newCertificate(key.get(), "127.0.0.1", ca, caKey, false, options)
                             : Certificate(nullptr, &X509_free);
    // The server's own certificate precedes the authority's, the order in which a TLS server
    // presents its chain.
    return server && writePem(path, key.get(), {server.get(), ca});
}

}  // namespace

// out is assigned only after every file was written; on failure it keeps its old value, though
// files already written stay in the folder.
bool createTestCertificates(const std::string& dir, TestCertificates& out,
                            const std::map<std::string, ServerCertificateOptions>& more) {
    Key caKey = newKey();
    if (!caKey) {
        std::fprintf(stderr, "vorntestserver: cannot generate keys\n");
        return false;
    }
    Certificate ca = newCertificate(caKey.get(), "VORN test authority", nullptr, nullptr, true);
    const TestCertificates files{dir + "/ca.pem", dir + "/server.pem"};
    bool written = ca && writePem(files.caFile, nullptr, {ca.get()}) &&
                   writeServerCertificate(files.serverKeyFile, ca.get(), caKey.get(), ServerCertificateOptions());
    // Each key of the map is used as a file name in dir, so an entry called server.pem would
    // replace the default one. After a failure the remaining entries are skipped.
    for (const auto& [name, options] : more)
        written = written && writeServerCertificate(dir + "/" + name, ca.get(), caKey.get(), options);
    if (!written) {
        std::fprintf(stderr, "vorntestserver: cannot create the test certificates in %s\n", dir.c_str());
        return false;
    }
    out = files;
    return true;
}

}  // namespace vorntest

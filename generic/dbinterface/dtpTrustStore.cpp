// One OpenSSL store of the trusted authorities for the whole process, built again when the local file changed.
#include "dtpTrustStore.h"

#include "dtpLog.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
using Stamp = dtpInterfaceUtils::FileStamp;

// The folder decides over the file only through who may write it.
bool sameFolder(const Stamp& before, const Stamp& now) {
    return before.exists == now.exists && before.device == now.device && before.inode == now.inode &&
           before.mode == now.mode && before.owner == now.owner;
}

bool folderNobodyElseCanWrite(const Stamp& folder) {
    return folder.exists && (folder.mode & (S_IWGRP | S_IWOTH)) == 0 && (folder.owner == ::geteuid() || folder.owner == 0);
}
}  // namespace

void dtpTrustStore::CertificateFree::operator()(X509* certificate) const { X509_free(certificate); }

void dtpTrustStore::StoreFree::operator()(X509_STORE* store) const { X509_STORE_free(store); }

dtpTrustStore& dtpTrustStore::getInstance() {
    // Never destroyed: TLS set-ups may still run while other statics are torn down.
    static dtpTrustStore* trust = new dtpTrustStore;
    return *trust;
}

std::vector<dtpTrustStore::Certificate> dtpTrustStore::parseCertificates(const std::string& text) {
    std::vector<Certificate> certificates;
    BIO* bio = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
    while (bio) {
        X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        if (!certificate) break;
        certificates.emplace_back(certificate);
    }
    BIO_free(bio);
    ERR_clear_error();  // the end of the text leaves a "no start line" behind
    return certificates;
}

dtpTrustStore::dtpTrustStore() : builtIn(parseCertificates(dtpInterfaceUtils::getBuiltInCertificates())) {}

uint64_t dtpTrustStore::refresh() {
    std::lock_guard<std::mutex> lock(mutex);
    refreshLocked();
    return generation;
}

bool dtpTrustStore::useIn(SSL_CTX* context) {
    std::lock_guard<std::mutex> lock(mutex);
    refreshLocked();
    if (!context || !usable || !store) return false;
    // The context takes a reference: the store lives on with it after a newer one replaced it here.
    SSL_CTX_set1_cert_store(context, store.get());
    return true;
}

bool dtpTrustStore::addLocalAuthorities(X509_STORE* target) {
    std::lock_guard<std::mutex> lock(mutex);
    refreshLocked();
    if (!usable) return false;
    bool added = true;
    for (const Certificate& certificate : localCertificates)
        added = target && X509_STORE_add_cert(target, certificate.get()) == 1 && added;
    return added;
}

void dtpTrustStore::refreshLocked() {
    const std::string path = dtpInterfaceUtils::getLocalCertificatesFile();
    const Stamp file = Stamp::of(path, true);
    const Stamp folder = Stamp::of(path.substr(0, path.find_last_of('/') + 1));
    if (store && path == localPath && localStamp.stillHolds(file) && sameFolder(folderStamp, folder)) return;
    std::string text;
    const Read read = !file.exists ? Read::kAbsent : folderNobodyElseCanWrite(folder) ? readLocal(path, text) : Read::kIgnored;
    if (read != Read::kTaken) text.clear();
    const bool changed = !store || path != localPath || read != localRead || text != localText;
    localPath = path;
    localStamp = file;
    folderStamp = folder;
    if (!changed) return;
    localRead = read;
    localText = std::move(text);
    rebuild();
}

dtpTrustStore::Read dtpTrustStore::readLocal(const std::string& path, std::string& text) {
    // Whoever can change the file or put another in its place could make any server trusted.
    switch (dtpInterfaceUtils::readGuardedFile(path, S_IWGRP | S_IWOTH, text)) {
    case dtpInterfaceUtils::GuardedFile::kAbsent: return Read::kAbsent;
    case dtpInterfaceUtils::GuardedFile::kRead: return Read::kTaken;
    case dtpInterfaceUtils::GuardedFile::kRefused: break;
    }
    return Read::kIgnored;
}

void dtpTrustStore::rebuild() {
    localCertificates = localRead == Read::kTaken ? parseCertificates(localText) : std::vector<Certificate>();
    usable = localRead != Read::kTaken || !localCertificates.empty();
    if (localRead == Read::kIgnored)
        DTP_LOG(dtpLog::kWarning, "'%s' is ignored: it must be a file of this user that nobody else can change, in a folder nobody "
                   "else can write\n",
                localPath.c_str());
    else if (!usable)
        DTP_LOG(dtpLog::kError, "Could not load the local certificate authorities of '%s'\n", localPath.c_str());
    else if (localRead == Read::kTaken)
        DTP_LOG(dtpLog::kDebug, "Trusting the local certificate authorities of '%s'\n", localPath.c_str());
    Store made(X509_STORE_new());
    bool complete = made != nullptr;
    for (const std::vector<Certificate>* set : {&builtIn, &localCertificates})
        for (const Certificate& certificate : *set)
            complete = complete && X509_STORE_add_cert(made.get(), certificate.get()) == 1;
    // As libcurl sets up a store it fills itself: chains are built from the trusted certificates
    // first, and a trusted intermediate authority is an anchor of its own. libcurl sets these
    // flags again on every context's store after the context callback, this shared one included:
    // set here already, that never changes them.
    complete = complete && X509_STORE_set_flags(made.get(), X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN) == 1;
    if (!complete) {
        DTP_LOG(dtpLog::kError, "Could not set up the trusted certificate authorities\n");
        made.reset();
        ERR_clear_error();
    }
    store = std::move(made);
    ++generation;
}

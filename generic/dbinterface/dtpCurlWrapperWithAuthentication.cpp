// A REST request prepared from the current connection: URL, authorisation, proxy, time-outs and TLS.
#include "dtpCurlWrapperWithAuthentication.h"

#include "dtpBase64.h"
#include "dtpConnectionData.h"
#include "dtpCurlHandlePool.h"
#include "dtpDBInterface.h"
#include "dtpInterfaceUtils.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <unistd.h>

// When the request is refused or the pool gives no handle, curl stays null and the methods that
// add parts, a body or response headers do nothing. The URL is built first because both the
// refusal check and setupRequest read it.
dtpCurlWrapperWithAuthentication::dtpCurlWrapperWithAuthentication(const char* path, const char* errorKey,
                                                                   const char* timingName)
    : dtpCurlWrapper(errorKey, timingName) {
    const dtpConnectionData& connection = dtpDBInterface::getInstance().getConnectionData();
    url = dtpInterfaceUtils::serverURL(connection.server) + path;
    // A refused request is not made at all; the refusal has been reported.
    if (dtpInterfaceUtils::refuseCredentialsInClear(url, connection)) return;
    dtpCurlHandlePool::Lease lease = dtpCurlHandlePool::getInstance().acquire(connection);
    // The destructor hands this value back to the pool together with the handle, so the two are
    // kept as a pair. From the next line on, the raw member curl owns the handle.
    served = lease.served;
    curl = lease.handle.release();
    if (!curl) {
        DTP_LOG(dtpLog::kError, "Problem creating curl connection\n");
        return;
    }
    takeOverResponses();
    headers = setupRequest(path, connection);
    // libcurl calls the debug function only while CURLOPT_VERBOSE is on, so the two options are
    // set together.
    if (dtpLog::getInstance().isEnabled(dtpLog::kDebug, "CurlWrapper")) {
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &dtpCurlWrapper::curlDebug);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    }
}

// The exchange leaves curl null, so the base destructor finds no handle to clean up again. The
// members url and partReaders still exist at this point, because members are destroyed after this
// body has run.
dtpCurlWrapperWithAuthentication::~dtpCurlWrapperWithAuthentication() {
    // Back to the pool with its connections, its options reset before the form they point at goes.
    dtpCurlHandlePool::getInstance().release({dtpCurlHandle(std::exchange(curl, nullptr)), served});
    if (form) curl_mime_free(form);
}

// An access token takes precedence over user and password. The returned list is used by libcurl in
// place, so it must stay alive until the transfer has ended.
curl_slist* dtpCurlWrapperWithAuthentication::setupRequest(const char* path, const dtpConnectionData& connection) {
    const bool https = url.compare(0, 5, "https") == 0;

    std::string authorization;
    if (!connection.accessToken.empty()) {
        authorization = "Authorization: Bearer " + connection.accessToken;
    } else {
        const std::string user = dtpVORNStringUtils::toUTF8(connection.user);
        // The flag is true for a path such as "/restapi/x" and false for
        // "/IntegrationAPI/assetdownload".
        const std::string password = decodePassword(connection.password, std::strncmp(path, "/restapi", 8) == 0);
        authorization = "Authorization: Basic " + base64Encode(user + ":" + password);
        // libcurl copies string options, so the local strings here and the temporaries in the
        // proxy calls below may go as soon as each call returns.
        reportCurlCode(curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str()));
        reportCurlCode(curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str()));
        if (!connection.proxyHost.empty()) {
            reportCurlCode(curl_easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_ANY));
            reportCurlCode(
                curl_easy_setopt(curl, CURLOPT_PROXY, dtpVORNStringUtils::toUTF8(connection.proxyHost).c_str()));
            reportCurlCode(curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(connection.proxyPort)));
            reportCurlCode(curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME,
                                            dtpVORNStringUtils::toUTF8(connection.proxyUser).c_str()));
            reportCurlCode(curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD,
                                            decodePassword(connection.proxyPassword, true).c_str()));
        }
    }

    curl_slist* list = curl_slist_append(nullptr, authorization.c_str());
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_URL, url.c_str()));
    // Only the server's own schemes. A few redirects are followed, never from https down to
    // http; libcurl keeps the credentials and the authorisation header for the first host.
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https"));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https"));

    const long timeout = dtpVORNUtils::getVORNAppDataHolder().CTO;
    // The same setting bounds the connection phase and, through CURLOPT_TIMEOUT, the whole
    // transfer, so a long upload or download has to finish within it too.
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout));
    // Keeps libcurl from using signals for its time-outs, which does not mix with several threads.
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L));

    if (https) {
        reportCurlCode(curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY));
        verifyPeer();
    }
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L));
    return list;
}

void dtpCurlWrapperWithAuthentication::addFormField(const char* name, const std::string& value) {
    if (!curl) return;
    // The form is created with the first part, so a request without parts has nothing for
    // commitForm to hand over and stays a GET.
    if (!form) form = curl_mime_init(curl);
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, name);
    // libcurl copies these bytes, so the value may go after the call, unlike the data of
    // addFormFile.
    curl_mime_data(part, value.data(), value.size());
}

void dtpCurlWrapperWithAuthentication::addFormField(const char* name, const std::u16string& value) {
    addFormField(name, dtpVORNStringUtils::toUTF8(value));
}

// Does not test curl itself; both callers have done so before calling.
curl_mimepart* dtpCurlWrapperWithAuthentication::addFilePart(const char* name) {
    if (!form) form = curl_mime_init(curl);
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, name);
    curl_mime_type(part, "application/octet-stream");
    return part;
}

void dtpCurlWrapperWithAuthentication::addFormFile(const char* name, const std::vector<uint8_t>& data) {
    if (!curl) return;
    curl_mimepart* part = addFilePart(name);
    // libcurl keeps the address of this reader. A std::list never moves its elements, so adding
    // further parts leaves the earlier addresses valid.
    PartReader& reader = partReaders.emplace_back(PartReader{&data, -1, data.size(), 0});
    curl_mime_data_cb(part, static_cast<curl_off_t>(data.size()), &readPart, &seekPart, nullptr, &reader);
}

void dtpCurlWrapperWithAuthentication::addFormFile(const char* name, const dtpDescriptor& file, uint64_t size) {
    if (!curl) return;
    curl_mimepart* part = addFilePart(name);
    // Only the descriptor's number is kept, with no ownership.
    PartReader& reader = partReaders.emplace_back(PartReader{nullptr, file.get(), size, 0});
    curl_mime_data_cb(part, static_cast<curl_off_t>(size), &readPart, &seekPart, nullptr, &reader);
}

size_t dtpCurlWrapperWithAuthentication::readPart(char* buffer, size_t size, size_t count, void* reader) {
    auto* r = static_cast<PartReader*>(reader);
    // Never reads past the declared size: with size 10 and position 8, a buffer of 16 bytes gets
    // 2. The next call computes 0, which tells libcurl that the part is complete.
    const size_t n = static_cast<size_t>(std::min<uint64_t>(r->size - r->position, size * count));
    if (n == 0) return 0;
    if (r->data) {
        std::memcpy(buffer, r->data->data() + r->position, n);
    } else {
        // pread may return fewer bytes than asked for, so the position advances by what arrived
        // and the next call continues there.
        const ssize_t got = ::pread(r->file, buffer, n, static_cast<off_t>(r->position));
        // A file that shrank or cannot be read ends the transfer as failed, never short.
        if (got <= 0) return CURL_READFUNC_ABORT;
        r->position += static_cast<uint64_t>(got);
        return static_cast<size_t>(got);
    }
    r->position += n;
    return n;
}

// libcurl rewinds a part through this when it has to send the body again, for instance after an
// authentication challenge. An offset equal to the size is accepted; the next read then reports
// the end.
int dtpCurlWrapperWithAuthentication::seekPart(void* reader, curl_off_t offset, int origin) {
    auto* r = static_cast<PartReader*>(reader);
    if (origin != SEEK_SET || offset < 0 || static_cast<uint64_t>(offset) > r->size) return CURL_SEEKFUNC_FAIL;
    r->position = static_cast<size_t>(offset);
    return CURL_SEEKFUNC_OK;
}

// The flag is set even when there is no form, so parts must be added before the first call.
void dtpCurlWrapperWithAuthentication::commitForm() {
    if (!curl || formCommitted) return;
    formCommitted = true;
    if (form) reportCurlCode(curl_easy_setopt(curl, CURLOPT_MIMEPOST, form));
}

void dtpCurlWrapperWithAuthentication::setPostBody(const std::string& body) {
    if (!curl) return;
    // Committing first marks the form as handled, so a later commitForm cannot turn the request
    // back into a multipart POST.
    commitForm();
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    // With an explicit size libcurl does not look for a terminating zero, so a body containing
    // zero bytes is sent whole.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
}

void dtpCurlWrapperWithAuthentication::includeResponseHeaders() {
    if (curl) reportCurlCode(curl_easy_setopt(curl, CURLOPT_HEADER, 1L));
}

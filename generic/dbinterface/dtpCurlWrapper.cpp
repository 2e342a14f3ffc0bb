// One HTTP request through libcurl: the transfer, its failures, masked traffic logging and the reply.
#include "dtpCurlWrapper.h"

#include "dtpCurlHandlePool.h"
#include "dtpInterfaceUtils.h"
#include "dtpLimits.h"
#include "dtpLog.h"
#include "dtpServerReason.h"
#include "dtpSigPipeBlock.h"
#include "dtpTrustStore.h"
#include "dtpVORNStringUtils.h"

#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"

#include <string.h>

#include <algorithm>
#include <climits>
#include <sstream>

namespace {
// Statuses from here on carry no data for the caller: redirects left over and errors.
const long kFirstNonSuccess = 300;
}  // namespace

// Sets up only the timing item and the error key. The two log-in constructors delegate here and
// then create their handle through setUpLogInRequest.
dtpCurlWrapper::dtpCurlWrapper(const char* errorKey, const char* timingName)
    : dtpPerformance::Item(2, dtpVORNStringUtils::fromUTF8(timingName), u""), errorKey(errorKey) {}

dtpCurlWrapper::dtpCurlWrapper(const std::string& url, std::string body, const char* errorKey, const char* timingName)
    : dtpCurlWrapper(errorKey, timingName) {
    // The body goes into the member first because CURLOPT_POSTFIELDS does not copy it: libcurl
    // keeps the pointer, so formBody must stay unchanged until the transfer is over.
    formBody = std::move(body);
    setUpLogInRequest(url);
    if (!curl) return;
    // libcurl does not copy this list either; it has to live as long as the handle may use it and
    // is freed in the destructor.
    headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_POSTFIELDS, formBody.c_str()));
    // With the size given, libcurl does not look for a terminating zero to find the end of the
    // body.
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(formBody.size())));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_USERAGENT, "VORNInDesign"));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L));
}

dtpCurlWrapper::dtpCurlWrapper(const std::string& url, const char* errorKey, const char* timingName)
    : dtpCurlWrapper(errorKey, timingName) {
    setUpLogInRequest(url);
}

// Without a handle this returns early and perform then answers false. The handle must exist before
// takeOverResponses and verifyPeer, which set options on it.
void dtpCurlWrapper::setUpLogInRequest(const std::string& url) {
    curl = curl_easy_init();
    if (!curl) {
        DTP_LOG(dtpLog::kError, "Problem creating curl connection\n");
        return;
    }
    takeOverResponses();
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_URL, url.c_str()));
    // Codes and tokens travel only over verified TLS, and only to the address asked: a redirect
    // is a failure, never followed.
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https"));
    // A redirect therefore arrives as an ordinary reply with a status of 300 or more: deliver
    // collects its text and perform fails.
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L));
    // The same number of seconds limits the connection phase and the whole request, connecting
    // included.
    const long timeout = dtpVORNUtils::getVORNAppDataHolder().CTO;
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout));
    // Keeps libcurl from using signals for its timeouts, which would disturb a host with several
    // threads.
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L));
    verifyPeer();
    // libcurl calls the debug function only while CURLOPT_VERBOSE is on, so both options are set
    // together.
    if (dtpLog::getInstance().isEnabled(dtpLog::kDebug, "CurlWrapper")) {
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &dtpCurlWrapper::curlDebug);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    }
}

void dtpCurlWrapper::verifyPeer() {
    // libcurl reads no file: the trusted authorities come parsed from the shared store.
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L));
    // The value 2 requires the certificate to name the host that was asked.
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L));
    // The null values remove libcurl's default file and directory of authorities, leaving those
    // that useTrustStore adds.
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_CAINFO, nullptr));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr));
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &useTrustStore));
}

// libcurl calls this while it prepares a TLS connection. A result other than CURLE_OK ends the
// connection attempt, so nothing is sent when the store cannot be applied.
CURLcode dtpCurlWrapper::useTrustStore(CURL*, void* sslContext, void*) {
    return dtpTrustStore::getInstance().useIn(static_cast<SSL_CTX*>(sslContext)) ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

dtpCurlWrapper::~dtpCurlWrapper() {
    // The handle goes first because it still points at the header list and the body, which are
    // released and wiped after it. explicit_bzero is used since a plain memset before the memory
    // is freed may be optimised away.
    if (curl) dtpCurlHandleCleanup()(curl);
    if (headers) curl_slist_free_all(headers);
    if (!formBody.empty()) explicit_bzero(formBody.data(), formBody.size());
}

void dtpCurlWrapper::takeOverResponses() {
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &dtpCurlWrapper::deliver));
    // The handle keeps this address, so the object must stay where it is while the handle can
    // still run a transfer.
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_WRITEDATA, this));
    setResponseLimit(dtpInterfaceUtils::getMaxReplyBytes(), dtpInterfaceUtils::kMaxReplySize);
}

void dtpCurlWrapper::useDownloadLimit() {
    setResponseLimit(dtpInterfaceUtils::getMaxDownloadBytes(), dtpInterfaceUtils::kMaxDownloadSize);
}

// Two checks share the limit: libcurl refuses a reply whose announced length exceeds it, and
// deliver counts the bytes of replies that announce none. Zero means no limit in both.
void dtpCurlWrapper::setResponseLimit(uint64_t limit, const char* settingName) {
    if (!curl) return;
    maxResponseBytes = limit;
    limitSetting = settingName;
    // A reply that announces more does not start.
    reportCurlCode(curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit)));
}

// The returned text becomes the failure of perform; quiet suppresses only the alert.
std::string dtpCurlWrapper::reportTooLarge() const {
    const std::string detail = "the reply is longer than " + std::to_string(maxResponseBytes) +
                               " bytes, the limit of the setting \"" + limitSetting + "\"";
    if (!quiet) dtpUserAlertWithDetail(__FILE__, __LINE__, DTP_FUNCTION, errorKey, dtpVORNStringUtils::fromUTF8(detail), 0);
    return detail;
}

// The function follows libcurl's rule for write callbacks: returning a number other than size *
// count ends the transfer. It sees only bodies of replies with a status below 300.
void dtpCurlWrapper::setWriteCallback(WriteFunction function, void* target) {
    if (!curl) return;
    writeFunction = function;
    writeTarget = target;
}

size_t dtpCurlWrapper::deliver(char* data, size_t size, size_t count, void* wrapper) {
    auto* self = static_cast<dtpCurlWrapper*>(wrapper);
    long status = 0;
    // The status is known by now, since the headers come before the body.
    curl_easy_getinfo(self->curl, CURLINFO_RESPONSE_CODE, &status);
    if (status >= kFirstNonSuccess) {
        // The inner min keeps the unsigned subtraction from wrapping. With room for 10 bytes, a
        // piece of 50 adds 10, yet all 50 are reported as taken, so the transfer ends normally and
        // perform can report the status.
        const size_t room = dtpLimits::kMaxServerReasonBytes - std::min(self->errorReply.size(), dtpLimits::kMaxServerReasonBytes);
        self->errorReply.append(data, std::min(room, size * count));
        return size * count;
    }
    if (!self->writeFunction) return size * count;
    self->delivered += size * count;
    // Tested before the piece is passed on: with a limit of 100 and pieces of 60, the first is
    // delivered and the second, making 120, is not. The flag tells perform why the write failed.
    if (self->maxResponseBytes != 0 && self->delivered > self->maxResponseBytes) {
        self->tooLarge = true;
        return 0;  // libcurl ends the transfer
    }
    return self->writeFunction(data, size, count, self->writeTarget);
}

bool dtpCurlWrapper::perform() {
    if (!curl) return false;
    // Everything left by an earlier transfer is reset, so deliver starts counting from zero.
    responseCode = 0;
    delivered = 0;
    tooLarge = false;
    errorReply.clear();
    failure.clear();
    CURLcode code;
    {
        const dtpSigPipeBlock quiet;  // a kept connection the server closed fails the write
        code = curl_easy_perform(curl);
    }
    // Must come before reportCurlCode: a transfer stopped by deliver ends with a general write
    // error, which would hide the actual cause.
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        failure = reportTooLarge();
        return false;
    }
    if (reportCurlCode(code)) {
        failure = curl_easy_strerror(code);
        return false;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode);
    logCurlStatistics(curl);
    // An error status is no libcurl error, so it is handled separately: a 404 with the reason "not
    // found" gives the failure "HTTP 404: not found".
    if (responseCode < kFirstNonSuccess) return true;
    // The server's text on one line: a fault's text, no markup.
    std::string reason = dtpServerReason::ofReply(errorReply);
    if (!reason.empty()) reason = ": " + reason;
    failure = "HTTP " + std::to_string(responseCode) + reason;
    DTP_LOG(dtpLog::kError, "curl response: %d%s\n", static_cast<int>(responseCode), reason.c_str());
    return false;
}

// True means that there was an error, which has then been logged and, unless quiet is set, shown
// to the user.
bool dtpCurlWrapper::reportCurlCode(CURLcode code) {
    if (code == CURLE_OK) return false;
    const char* text = curl_easy_strerror(code);
    if (!quiet) dtpUserAlertWithDetail(__FILE__, __LINE__, DTP_FUNCTION, errorKey, dtpVORNStringUtils::fromUTF8(text), 0);
    DTP_LOG(dtpLog::kError, "curl error: code:%d - %s\n", static_cast<int>(code), text);
    return true;
}

int dtpCurlWrapper::curlDebug(CURL*, curl_infotype type, char* data, size_t size, void*) {
    static const char* const prefixes[] = {"== Info: ", "<= Recv header ", "=> Send header ", "<= Recv data ",
                                           "=> Send data ", "<= Recv SSL data ", "=> Send SSL data "};
    // The type is the index into prefixes, so values outside the seven known ones are dropped
    // first.
    if (type < CURLINFO_TEXT || type > CURLINFO_SSL_DATA_OUT) return 0;
    // The data has no terminating zero, so it is copied by its size.
    std::string text(data, size);
    // Once maskAuthorization has reported a match, the other tests are skipped. They replace the
    // whole piece, not only the code or token in it.
    if (!dtpLog::maskAuthorization(text)) {
        if (text.find("authorization_code&code=") != std::string::npos)
            text = "### AUTHORIZATION CODE ###";
        else if (text.find("\"access_token\":") != std::string::npos)
            text = "### ACCESS TOKEN ###";
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, "CurlWrapper", "%s", (prefixes[type] + text).c_str());
    return 0;
}

void dtpCurlWrapper::logCurlStatistics(CURL* handle) {
    // libcurl's times are cumulative from the start of the request, in microseconds.
    static const struct {
        CURLINFO info;
        const char16_t* name;
    } times[] = {
        {CURLINFO_NAMELOOKUP_TIME_T, u"Name lookup"},       {CURLINFO_CONNECT_TIME_T, u"Connect"},
        {CURLINFO_PRETRANSFER_TIME_T, u"Pre-transfer"},     {CURLINFO_STARTTRANSFER_TIME_T, u"Start transfer"},
        {CURLINFO_TOTAL_TIME_T, u"Total transfer time"},    {CURLINFO_REDIRECT_TIME_T, u"Redirect time"},
    };
    // Has one place for each row of times, and the log line below picks values by row number, so a
    // change to the rows must be made here and there too.
    double seconds[6] = {};
    for (size_t i = 0; i < 6; ++i) {
        curl_off_t micros = 0;
        curl_easy_getinfo(handle, times[i].info, &micros);
        seconds[i] = static_cast<double>(micros) / 1e6;
        // The statistics keep the cumulative times in whole milliseconds, while the log line
        // subtracts neighbours: a name lookup at 20000 and a connect at 50000 microseconds are
        // recorded as 20 and 50, but logged as 0.02s and 0.03s.
        dtpPerformance::addStatistic(2, times[i].name, static_cast<int32_t>(micros / 1000));
    }
    if (!dtpLog::getInstance().isEnabled(dtpLog::kDebug, "CurlWrapper")) return;
    curl_off_t download = 0, upload = 0;
    curl_easy_getinfo(handle, CURLINFO_SPEED_DOWNLOAD_T, &download);
    curl_easy_getinfo(handle, CURLINFO_SPEED_UPLOAD_T, &upload);
    std::ostringstream line;
    // Keeps the decimal point independent of the host's locale.
    line.imbue(std::locale::classic());
    line << "name lookup " << seconds[0] << "s, connect " << seconds[1] - seconds[0] << "s, pre-transfer "
         << seconds[2] - seconds[1] << "s, total " << seconds[4] << "s, redirect " << seconds[5]
         << "s, download speed " << static_cast<double>(download) / 1000000 << "Mb/s "
         << "s, upload speed " << static_cast<double>(upload) / 1000000 << "Mb/s";
    DTP_LOG_CATEGORY(dtpLog::kDebug, "CurlWrapper", "http transfer info: %s\n", line.str().c_str());
}

std::string dtpCurlWrapper::urlEscape(const std::u16string& text) {
    const std::string utf8 = dtpVORNStringUtils::toUTF8(text);
    // curl_easy_escape takes the length as an int and reads a length of zero as a request to
    // measure the text itself, so both cases are settled beforehand.
    if (utf8.empty() || utf8.size() > INT_MAX) return utf8;
    char* escaped = curl_easy_escape(nullptr, utf8.data(), static_cast<int>(utf8.size()));
    if (!escaped) return utf8;
    // The escaped text is libcurl's memory: it is copied first and then returned through
    // curl_free. "a b" becomes "a%20b".
    std::string result(escaped);
    curl_free(escaped);
    return result.empty() ? utf8 : result;
}

// A write function for setWriteCallback; the target must be a std::vector<uint8_t> or null. With
// null the bytes are dropped but reported as taken, so the transfer continues.
size_t dtpCurlWrapper::appendToBuffer(char* data, size_t size, size_t count, void* target) {
    const size_t bytes = size * count;
    auto* buffer = static_cast<std::vector<uint8_t>*>(target);
    if (!buffer) return bytes;
    buffer->insert(buffer->end(), reinterpret_cast<const uint8_t*>(data), reinterpret_cast<const uint8_t*>(data) + bytes);
    return bytes;
}

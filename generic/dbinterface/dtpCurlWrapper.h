#pragma once
// One HTTP request through a libcurl easy handle: runs the transfer, reports libcurl failures
// (log line and user alert with the wrapper's message key), logs the traffic with credentials
// masked when the category "CurlWrapper" is at debug, and records the transfer timings. The
// wrapper is a timing record of the category "appserver call" for its whole life.

#include "dtpPerformance.h"

#include <curl/curl.h>

#include <cstdint>
#include <string>
#include <vector>

class dtpCurlWrapper : public dtpPerformance::Item {
public:
    using WriteFunction = size_t (*)(char* data, size_t size, size_t count, void* target);

    // errorKey: message key of the alert shown when a libcurl call fails (not owned; a literal).
    // timingName: UTF-8 name of the timing record.
    dtpCurlWrapper(const char* errorKey, const char* timingName);
    // The browser log-in's own requests, made before any session exists: a form POST
    // ("application/x-www-form-urlencoded") of formBody, and a plain GET. Both are https-only
    // with the peer verified against the built-in and local authorities, follow no redirect (a
    // 3xx fails) and time out after the connection setting CTO. The body is overwritten when the
    // wrapper goes: it carries codes and tokens.
    dtpCurlWrapper(const std::string& url, std::string formBody, const char* errorKey, const char* timingName);
    dtpCurlWrapper(const std::string& url, const char* errorKey, const char* timingName);
    ~dtpCurlWrapper() override;
    dtpCurlWrapper(const dtpCurlWrapper&) = delete;
    dtpCurlWrapper& operator=(const dtpCurlWrapper&) = delete;

    // The response bytes go to the function, but only while the HTTP status is below 300: an
    // error page or the body of a redirect never reaches the target.
    void setWriteCallback(WriteFunction function, void* target);

    // A reply is read up to the limit of replies (dtpInterfaceUtils::getMaxReplyBytes); one that
    // is longer, or announces more, fails with an alert that names the setting and gives nothing
    // to the target. A request that downloads a file takes the download limit instead.
    void useDownloadLimit();

    // True when libcurl completed the transfer and the HTTP status is below 300. A libcurl
    // failure is logged and shown; a redirect that was not followed or an HTTP status of 400 or
    // more is logged only.
    bool perform();
    // The HTTP status of the last transfer, 0 when none was received.
    long getResponseCode() const { return responseCode; }
    // Why the last perform failed, as the server or libcurl said it: "HTTP 500: <the reply's
    // text>" (its first dtpLimits::kMaxServerReasonBytes), libcurl's text, or the reply limit.
    // Empty after a success.
    const std::string& getFailure() const { return failure; }

    // True when the code is an error, which is then logged and shown with the message key (only
    // logged once quiet).
    bool reportCurlCode(CURLcode code);
    // Failures are logged only, never shown: for requests made in the background.
    void setQuiet() { quiet = true; }

    static int curlDebug(CURL* handle, curl_infotype type, char* data, size_t size, void* user);
    static void logCurlStatistics(CURL* handle);
    // UTF-8 form with every byte except letters, digits and "-._~" as %XX.
    static std::string urlEscape(const std::u16string& text);
    // Appends to a std::vector<uint8_t>.
    static size_t appendToBuffer(char* data, size_t size, size_t count, void* target);

protected:
    // Routes the response through the wrapper, which keeps nothing until a target is set.
    void takeOverResponses();
    // Verifies the peer against the built-in authorities and those of the data folder, kept
    // parsed for the whole process (dtpTrustStore).
    void verifyPeer();
    static CURLcode useTrustStore(CURL* handle, void* sslContext, void* user);

    const char* errorKey;
    CURL* curl = nullptr;  // cleaned up with the wrapper unless a derived class took it back
    curl_slist* headers = nullptr;

private:
    static size_t deliver(char* data, size_t size, size_t count, void* wrapper);
    // The set-up the browser log-in's two requests share.
    void setUpLogInRequest(const std::string& url);

    void setResponseLimit(uint64_t limit, const char* settingName);
    std::string reportTooLarge() const;  // the detail reported

    WriteFunction writeFunction = nullptr;
    void* writeTarget = nullptr;
    long responseCode = 0;
    uint64_t maxResponseBytes = 0;
    const char* limitSetting = nullptr;
    uint64_t delivered = 0;
    bool tooLarge = false;
    std::string errorReply;  // the start of an error status's reply
    std::string failure;
    std::string formBody;  // a form POST's body, which libcurl reads in place
    bool quiet = false;
};

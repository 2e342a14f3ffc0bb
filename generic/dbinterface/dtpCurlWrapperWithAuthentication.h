#pragma once
// One REST request to the connected server, prepared at construction from the current
// connection and the application settings: URL, authorisation, proxy, time-outs and TLS. The
// caller adds multipart parts or a raw body, sets the write target and performs; a wrapper to
// which neither was added sends a GET. The handle comes from the pool of the connection
// (dtpCurlHandlePool) and goes back to it, so that requests of one log-in reuse connections.

#include "dtpCurlWrapper.h"
#include "dtpOwners.h"

#include <cstdint>
#include <list>

struct dtpConnectionData;

class dtpCurlWrapperWithAuthentication : public dtpCurlWrapper {
public:
    static constexpr long kMaxRedirects = 5;

    // path: server path such as "/IntegrationAPI/assetdownload"; errorKey and timingName as for
    // dtpCurlWrapper.
    dtpCurlWrapperWithAuthentication(const char* path, const char* errorKey, const char* timingName);
    ~dtpCurlWrapperWithAuthentication() override;

    void addFormField(const char* name, const std::string& value);
    void addFormField(const char* name, const std::u16string& value);
    // A part of raw bytes ("application/octet-stream", no file name). The bytes are not copied:
    // the vector must stay alive and unchanged until perform returns.
    void addFormFile(const char* name, const std::vector<uint8_t>& data);
    // A part streamed from an open regular file of size bytes (read from its start, never
    // whole); the descriptor must stay open until perform returns.
    void addFormFile(const char* name, const dtpDescriptor& file, uint64_t size);
    // Hands the parts to libcurl once; the request becomes a multipart POST.
    void commitForm();
    // A POST of exactly these bytes; not copied, the text must outlive perform.
    void setPostBody(const std::string& body);
    // The response header lines reach the write target ahead of the body.
    void includeResponseHeaders();

    // The URL the request goes to.
    const std::string& getURL() const { return url; }

private:
    struct PartReader {
        const std::vector<uint8_t>* data;  // else read from file
        int file;
        uint64_t size;
        uint64_t position;
    };
    curl_mimepart* addFilePart(const char* name);

    curl_slist* setupRequest(const char* path, const dtpConnectionData& connection);
    static size_t readPart(char* buffer, size_t size, size_t count, void* reader);
    static int seekPart(void* reader, curl_off_t offset, int origin);

    bool formCommitted = false;
    curl_mime* form = nullptr;
    std::list<PartReader> partReaders;
    std::string url;
    uint64_t served = 0;  // what the handle pool served when it handed out the handle
};

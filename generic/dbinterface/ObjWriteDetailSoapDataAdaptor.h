#pragma once
// The wire form of a write record: the request of the object write service, built in the
// call's gSOAP context, and the upload of the record's document bytes, whose server path the
// request refers to. The upload runs once per write, ahead of the call and of its retries.

#include "dtpObjectWriteDetail.h"

#include <cstdint>
#include <string>
#include <vector>

struct soap;
class objw__ObjectWriteDetail;

class ObjWriteDetailSoapDataAdaptor {
public:
    // The record is read, not copied: it must stay alive and unchanged while the adaptor lives.
    explicit ObjWriteDetailSoapDataAdaptor(const dtpObjectWriteDetail& record);

    // Uploads the document bytes under the record's name, once; true when the record has none or
    // the server answered a path. A failed upload has been reported, and the write that would
    // refer to it must not be sent.
    bool uploadDocument();
    // The server path of the uploaded bytes; empty without bytes or before the upload.
    const std::string& getFilePath() const { return filePath; }
    // Why the upload failed, in the server's or the transport's words; empty otherwise (also
    // when it was not tried for want of a connection).
    const std::string& getFailure() const { return failure; }

    // The request, owned by the context; null when the context runs out of memory. "filePath" is
    // sent only for a record with document bytes (upload them first).
    objw__ObjectWriteDetail* convert(struct soap* soap) const;

    // Posts the bytes to the document upload endpoint and gives the server's answer, the path of
    // the stored file, with every control character left out. False when not connected, when the
    // transfer or the server failed (reported by the HTTP layer) or when the answer is empty
    // (reported here), with the reason in failure.
    static bool sendDocumentToServer(const std::string& name, const std::vector<uint8_t>& bytes,
                                     std::string& filePath, std::string& failure);

private:
    const dtpObjectWriteDetail& record;
    bool uploaded = false;
    std::string failure;
    std::string filePath;
};

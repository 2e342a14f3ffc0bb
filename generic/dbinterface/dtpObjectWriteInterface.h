#pragma once
// Client of the server's object write service and of the two upload endpoints: writes edited
// values of objects back, validates and performs the saving of a document, uploads document files
// and writes any file to a server path. A write whose record carries document bytes uploads them
// first, once, and is not sent when the upload fails. Keeps no state.

#include "dtpObjectWriteDetail.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class dtpObjectWriteInterface {
public:
    // The server's answer with the outcome of every value; a record with an empty status when not
    // connected, when the upload or the call failed (reported), or when the server sent nothing.
    // A write of values (and a name) alone that goes unanswered is asked about first
    // (holdsWrittenValues): carried out, it is answered "OK" with every value written; not, it
    // goes once more; when the server cannot tell, it fails and is not sent again.
    static dtpObjectWriteDetail writeObject(const dtpObjectWriteDetail& record);
    // Asks object retrieval whether the server holds every value of the record's attributes (and
    // its new name) as the record writes them; none when the server gave no answer.
    static std::optional<bool> holdsWrittenValues(const dtpObjectWriteDetail& record);
    // A copy of the record with the server's status, object, parent, context, workspace and
    // current revision; on a failure the copy with the server's, the upload's or the transport's
    // reason as its status (empty when not connected).
    static dtpObjectWriteDetail preDocumentWrite(const dtpObjectWriteDetail& record,
                                                 const std::u16string& newObjectUserType);
    // The server's status text, "OK" when the document was stored; else the server's reason, the
    // upload's ("The document upload failed: ..."), or the transport's; empty when not connected.
    // A write that went unanswered is "OK" when the server holds the revision after the one it
    // wrote: that sending was stored (holdsRevisionAfter). On a new connection the server is asked
    // before the write goes again (only a write naming its object and revision goes again: the
    // server refuses to store that twice); on a kept-alive one it goes again at once and is asked
    // about when refused.
    static dtpServiceResult documentWrite(const dtpObjectWriteDetail& record);
    // Asks the server (a pre-write that checks nothing) whether the document holds the revision
    // after record.currentRevision.
    static bool holdsRevisionAfter(const dtpObjectWriteDetail& record);
    // Uploads the record's document bytes under its name; true with the server path of the file.
    // False, reported, when there are no bytes, when not connected or when the upload failed.
    static bool uploadDocument(const dtpObjectWriteDetail& record, std::string& filePath);
    // Posts the bytes to the file upload endpoint for the server path; true when the server took
    // them.
    static bool writeFileToPath(const std::u16string& path, const std::vector<uint8_t>& bytes);
    // The same for a local regular file (at most dtpLimits::kTransferFile), streamed, never read
    // whole; false with why in reason: the file's refusal, or the server's own text.
    static bool writeLocalFileToPath(const std::u16string& path, const std::string& localFile, std::string& reason);
};

// Client of the object write service and the upload endpoints: write-back, document saving and uploads.
#include "dtpObjectWriteInterface.h"

#include "ObjWriteDetailSoapDataAdaptor.h"
#include "dtpBase64.h"
#include "dtpBoundedRead.h"
#include "dtpCurlWrapperWithAuthentication.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpSoapClientCall.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>

namespace {

const char kObjectWriteCategory[] = "dtpObjectWriteInterface";

// The status of a write whose document did not reach the server; empty when it was not sent.
std::u16string uploadFailure(const ObjWriteDetailSoapDataAdaptor& adaptor) {
    if (adaptor.getFailure().empty()) return {};
    return u"The document upload failed: " + dtpVORNStringUtils::fromUTF8(adaptor.getFailure());
}

// The revision a document write names for its object; false when it names no object or no revision
// that can have a successor: the server would not refuse such a write sent twice.
bool writtenRevision(const dtpObjectWriteDetail& record, int32_t& written) {
    return !record.objectRef.objectID.empty() && dtpVORNStringUtils::readNumber(record.currentRevision, written) &&
           written >= 0 && written < INT32_MAX;
}

// The text by which a write is timed: the object written.
std::u16string informationOf(const dtpObjectWriteDetail& record) {
    return record.objectRef.objectID + u", " + record.objectRef.objectTypeID;
}

std::vector<dtpObjectWriteDetail::Attrib> valuesOf(const std::vector<objw__AttributeWriteValue*>& wire) {
    std::vector<dtpObjectWriteDetail::Attrib> values;
    values.reserve(wire.size());
    for (const objw__AttributeWriteValue* value : wire) {
        if (!value) continue;
        dtpObjectWriteDetail::Attrib& attribute = values.emplace_back();
        attribute.id = dtpAttribID(dtpVORNStringUtils::fromUTF8(value->attribID));
        if (!value->referenceID.empty())
            attribute.id.setAttributeRefID(dtpVORNStringUtils::fromUTF8(value->referenceID));
        for (const std::string& text : value->attribValue)
            attribute.values.push_back(dtpVORNStringUtils::fromUTF8(text));
        if (value->result) attribute.result = *value->result;
    }
    return values;
}

// The answer of write: the values with their outcome, the object, its pages and placed objects.
dtpObjectWriteDetail replyOf(const objw__ObjectWriteDetail& wire) {
    dtpObjectWriteDetail reply;
    reply.attributes = valuesOf(wire.attributes);
    reply.contextID = dtpContextID(dtpVORNStringUtils::fromUTF8(wire.contextID));
    reply.renameExisting = wire.renameExisting;
    reply.name = dtpVORNStringUtils::fromUTF8(wire.name);
    reply.objectRef =
        dtpVORNObjectRef(dtpVORNStringUtils::fromUTF8Ptr(wire.objectID), dtpVORNStringUtils::fromUTF8(wire.objectType));
    reply.pages.reserve(wire.pages.size());
    for (const objw__PageDetail* page : wire.pages) {
        if (!page) continue;
        dtpObjectWriteDetail::PageDetail& p = reply.pages.emplace_back();
        p.attributes = valuesOf(page->attributes);
        if (page->content) p.content = base64Decode(page->content->text);
        p.placedItems.reserve(page->placedItems.size());
        for (const objw__PlacedItem* placed : page->placedItems) {
            if (!placed) continue;
            dtpObjectWriteDetail::PlacedObjectDetail& item = p.placedItems.emplace_back();
            if (placed->item)
                item.item = dtpVORNObjectRef(dtpVORNStringUtils::fromUTF8(placed->item->objectID),
                                             dtpVORNStringUtils::fromUTF8(placed->item->objectTypeID));
            item.autopageSections.reserve(placed->autopageSections.size());
            for (const objw__AutopageSection* section : placed->autopageSections)
                if (section)
                    item.autopageSections.push_back(
                        {dtpVORNStringUtils::fromUTF8(section->sectionID), section->nthInSection});
        }
    }
    reply.parentObjectRef = dtpVORNObjectRef(dtpVORNStringUtils::fromUTF8Ptr(wire.parentObjectID),
                                             dtpVORNStringUtils::fromUTF8Ptr(wire.parentObjectType));
    reply.workspaceID = dtpWorkspaceID(dtpVORNStringUtils::fromUTF8(wire.workspaceID));
    reply.status = dtpVORNStringUtils::fromUTF8Ptr(wire.status);
    return reply;
}

// A write of one object's values and name alone, which the server holds afterwards as sent: one
// that went unanswered can be asked about by reading them back.
bool isValueWrite(const dtpObjectWriteDetail& record) {
    return !record.objectRef.objectID.empty() && record.documentData.empty() && record.pages.empty() &&
           record.additionalWrites.empty() && (!record.attributes.empty() || record.renameExisting);
}

// The values as the server answers them: it leaves out empty ones.
std::vector<std::u16string> withoutEmpty(std::vector<std::u16string> values) {
    values.erase(std::remove(values.begin(), values.end(), std::u16string()), values.end());
    return values;
}

// The answer of a value write that went unanswered and was carried out: every value written.
dtpObjectWriteDetail writtenAsSent(const dtpObjectWriteDetail& record) {
    dtpObjectWriteDetail reply(dtpDBInterface::getOKStatus());
    reply.workspaceID = record.workspaceID;
    reply.contextID = record.contextID;
    reply.objectRef = record.objectRef;
    reply.renameExisting = record.renameExisting;
    reply.name = record.name;
    reply.attributes = record.attributes;
    for (dtpObjectWriteDetail::Attrib& attribute : reply.attributes) attribute.result = 0;
    return reply;
}

}  // namespace

dtpObjectWriteDetail dtpObjectWriteInterface::writeObject(const dtpObjectWriteDetail& record) {
    ObjWriteDetailSoapDataAdaptor adaptor(record);
    if (!adaptor.uploadDocument()) return {};
    dtpSoapClientCall call("ObjectWriteWS", "dtpObjectWriteInterface::writeObject", informationOf(record));
    if (!call.isReady()) return {};
    objw__ObjectWriteDetail* request = adaptor.convert(call.soap());
    _objw__writeResponse response;
    // The server carries a value write out again when it comes twice: an unanswered one goes
    // again only once the server says it does not hold the values, and is written when it does.
    if (isValueWrite(record))
        call.resendUnansweredUnless([&record] { return holdsWrittenValues(record); },
                                    dtpSoapClientCall::AskAfter::kEveryConnection);
    if (!request || !call.run([&] {
            return soap_call___objw__write(call.soap(), call.endpoint(), nullptr,
                                           call.credentials(soap_new_objw__UserDetail), request, response);
        }))
        return {};
    if (call.answeredByAsking()) return writtenAsSent(record);
    if (!response._result) return {};
    return replyOf(*response._result);
}

std::optional<bool> dtpObjectWriteInterface::holdsWrittenValues(const dtpObjectWriteDetail& record) {
    dtpObjectDetailRequest question(record.workspaceID, record.contextID, record.objectRef, record.contextID, u"", u"");
    for (const dtpObjectWriteDetail::Attrib& attribute : record.attributes)
        question.getOrCreateSelector().attributes.insert(attribute.id);
    const dtpFetchResult<dtpObjectDetail> answer =
        dtpObjectRetrievalClient::getInstance().fetchSingleObjectDetail(question, false, {});
    if (answer.failed || !dtpDBInterface::isStatusOK(answer.value)) return std::nullopt;
    const dtpObjectDetail& held = answer.value;
    if (record.renameExisting && held.name != record.name) return false;
    for (const dtpObjectWriteDetail::Attrib& attribute : record.attributes) {
        const auto value = std::find_if(held.attributes.begin(), held.attributes.end(), [&](const dtpAttributeValue& v) {
            return v.attribID.id == attribute.id.id && v.attribID.attributeRef.id == attribute.id.attributeRef.id;
        });
        if (value == held.attributes.end() || withoutEmpty(value->values) != withoutEmpty(attribute.values)) return false;
    }
    return true;
}

dtpObjectWriteDetail dtpObjectWriteInterface::preDocumentWrite(const dtpObjectWriteDetail& record,
                                                               const std::u16string& newObjectUserType) {
    dtpObjectWriteDetail result(record);
    // A copy that comes back unanswered must not pass for the server's verdict.
    result.status.clear();
    ObjWriteDetailSoapDataAdaptor adaptor(record);
    if (!adaptor.uploadDocument()) {
        result.status = uploadFailure(adaptor);
        return result;
    }
    dtpSoapClientCall call("ObjectWriteWS", "dtpObjectWriteInterface::preDocumentWrite", informationOf(record));
    if (!call.isReady()) return result;
    objw__ObjectWriteDetail* request = adaptor.convert(call.soap());
    _objw__preDocumentWriteResponse response;
    if (!request || !call.run([&] {
            return soap_call___objw__preDocumentWrite(call.soap(), call.endpoint(), nullptr,
                                                      call.credentials(soap_new_objw__UserDetail), request,
                                                      dtpVORNStringUtils::toUTF8(newObjectUserType), response);
        }) ||
        !response._result) {
        result.status = dtpVORNStringUtils::fromUTF8(call.failureText());
        return result;
    }
    const objw__ObjectWriteDetail& reply = *response._result;
    result.status = dtpVORNStringUtils::fromUTF8Ptr(reply.status);
    result.objectRef =
        dtpVORNObjectRef(dtpVORNStringUtils::fromUTF8Ptr(reply.objectID), dtpVORNStringUtils::fromUTF8(reply.objectType));
    result.currentRevision = dtpVORNStringUtils::fromUTF8(reply.currentRevision);
    // The identity the document will have on the server, which the save records.
    result.parentObjectRef =
        dtpVORNObjectRef(dtpVORNStringUtils::fromUTF8Ptr(reply.parentObjectID),
                         dtpVORNStringUtils::fromUTF8Ptr(reply.parentObjectType));
    result.contextID = dtpContextID(dtpVORNStringUtils::fromUTF8(reply.contextID));
    result.workspaceID = dtpWorkspaceID(dtpVORNStringUtils::fromUTF8(reply.workspaceID));
    return result;
}

dtpServiceResult dtpObjectWriteInterface::documentWrite(const dtpObjectWriteDetail& record) {
    // The document is uploaded, and timed, on its own ahead of the call.
    ObjWriteDetailSoapDataAdaptor adaptor(record);
    if (!adaptor.uploadDocument()) return dtpServiceResult(uploadFailure(adaptor));
    dtpSoapClientCall call("ObjectWriteWS", "dtpObjectWriteInterface::documentWrite", informationOf(record));
    if (!call.isReady()) return {};
    objw__ObjectWriteDetail* request = adaptor.convert(call.soap());
    _objw__documentWriteResponse response;
    // The server refuses a second store of the revision the write names, so a write that went
    // unanswered may go again, once the server says it does not hold that store yet.
    int32_t written = 0;
    if (writtenRevision(record, written)) call.resendUnansweredUnless([&record] { return holdsRevisionAfter(record); });
    if (!request || !call.run([&] {
            return soap_call___objw__documentWrite(call.soap(), call.endpoint(), nullptr,
                                                   call.credentials(soap_new_objw__UserDetail), request, response);
        }))
        return dtpServiceResult(dtpVORNStringUtils::fromUTF8(call.failureText()));
    if (call.answeredByAsking()) return dtpServiceResult(u"OK");
    const dtpServiceResult result(dtpVORNStringUtils::fromUTF8(response._result));
    // Sent again after the first sending went unanswered, the write may have been stored by that
    // first one: then the revision it made is on the server, and the write succeeded.
    if (!dtpDBInterface::isStatusOK(result) && call.wasResent() && holdsRevisionAfter(record)) {
        DTP_LOG_CATEGORY(dtpLog::kInfo, kObjectWriteCategory, "the unanswered first write of %ls was stored\n",
                         record.objectRef.objectID.c_str());
        return dtpServiceResult(u"OK");
    }
    return result;
}

bool dtpObjectWriteInterface::holdsRevisionAfter(const dtpObjectWriteDetail& record) {
    int32_t written = 0;
    if (!writtenRevision(record, written)) return false;
    dtpObjectWriteDetail question(record);
    question.documentData.clear();
    question.currentRevision.clear();  // asks, never checks
    const dtpObjectWriteDetail answer = preDocumentWrite(question, record.objectRef.objectTypeID);
    return dtpDBInterface::isStatusOK(answer) && answer.objectRef == record.objectRef &&
           answer.currentRevision == dtpVORNStringUtils::toString(written + 1, false);
}

bool dtpObjectWriteInterface::uploadDocument(const dtpObjectWriteDetail& record, std::string& filePath) {
    filePath.clear();
    if (record.documentData.empty()) {
        DTP_LOG_CATEGORY(dtpLog::kError, kObjectWriteCategory, "no document bytes to upload for: %ls\n", record.name.c_str());
        return false;
    }
    ObjWriteDetailSoapDataAdaptor adaptor(record);
    if (!adaptor.uploadDocument()) return false;
    filePath = adaptor.getFilePath();
    return true;
}

namespace {

// Posts one part to the file upload endpoint for the server path; false with the reason.
template <class AddPart>
bool postFile(const std::u16string& path, AddPart addPart, std::string& reason) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kObjectWriteCategory, "enter write file to path for: %ls\n", path.c_str());
    if (!dtpDBInterface::getInstance().isConnected()) {
        reason = "not connected to the server";
        return false;
    }
    dtpCurlWrapperWithAuthentication request("/IntegrationAPI/fileupload", "0xa7a00kVORNErrorInDocumentTransfer",
                                             "dtpObjectWriteInterface::writeFileToPath");
    request.addFormField("path", path);
    addPart(request);
    request.commitForm();
    if (request.perform()) return true;
    reason = request.getFailure();
    return false;
}

}  // namespace

bool dtpObjectWriteInterface::writeFileToPath(const std::u16string& path, const std::vector<uint8_t>& bytes) {
    std::string reason;
    return postFile(
        path, [&](dtpCurlWrapperWithAuthentication& request) { request.addFormFile("data", bytes); }, reason);
}

bool dtpObjectWriteInterface::writeLocalFileToPath(const std::u16string& path, const std::string& localFile,
                                                   std::string& reason) {
    const dtpDescriptor file = dtpBoundedRead::openRegular(localFile, dtpLimits::kTransferFile, reason);
    struct stat st;
    if (!file.valid()) return false;
    if (::fstat(file.get(), &st) != 0) {
        reason = "cannot read '" + localFile + "'";
        return false;
    }
    return postFile(
        path,
        [&](dtpCurlWrapperWithAuthentication& request) {
            request.addFormFile("data", file, static_cast<uint64_t>(st.st_size));
        },
        reason);
}

// Client of the object write service and the upload endpoints: write-back, document saving and uploads.
#include "dtpObjectWriteInterface.h"

#include "ObjWriteDetailSoapDataAdaptor.h"
#include "dtpBase64.h"
#include "dtpCurlWrapperWithAuthentication.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpSoapClientCall.h"

namespace {

const char kObjectWriteCategory[] = "dtpObjectWriteInterface";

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
        if (page->content) p.content = base64Decode(*page->content);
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

}  // namespace

dtpObjectWriteDetail dtpObjectWriteInterface::writeObject(const dtpObjectWriteDetail& record) {
    ObjWriteDetailSoapDataAdaptor adaptor(record);
    if (!adaptor.uploadDocument()) return {};
    dtpSoapClientCall call("ObjectWriteWS", "dtpObjectWriteInterface::writeObject", informationOf(record));
    if (!call.isReady()) return {};
    objw__ObjectWriteDetail* request = adaptor.convert(call.soap());
    _objw__writeResponse response;
    if (!request || !call.run([&] {
            return soap_call___objw__write(call.soap(), call.endpoint(), nullptr,
                                           call.credentials(soap_new_objw__UserDetail), request, response);
        }) ||
        !response._result)
        return {};
    return replyOf(*response._result);
}

dtpObjectWriteDetail dtpObjectWriteInterface::preDocumentWrite(const dtpObjectWriteDetail& record,
                                                               const std::u16string& newObjectUserType) {
    dtpObjectWriteDetail result(record);
    // A copy that comes back unanswered must not pass for the server's verdict.
    result.status.clear();
    ObjWriteDetailSoapDataAdaptor adaptor(record);
    if (!adaptor.uploadDocument()) return result;
    dtpSoapClientCall call("ObjectWriteWS", "dtpObjectWriteInterface::preDocumentWrite", informationOf(record));
    if (!call.isReady()) return result;
    objw__ObjectWriteDetail* request = adaptor.convert(call.soap());
    _objw__preDocumentWriteResponse response;
    if (!request || !call.run([&] {
            return soap_call___objw__preDocumentWrite(call.soap(), call.endpoint(), nullptr,
                                                      call.credentials(soap_new_objw__UserDetail), request,
                                                      dtpVORNStringUtils::toUTF8(newObjectUserType), response);
        }) ||
        !response._result)
        return result;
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
    if (!adaptor.uploadDocument()) return {};
    dtpSoapClientCall call("ObjectWriteWS", "dtpObjectWriteInterface::documentWrite", informationOf(record));
    if (!call.isReady()) return {};
    objw__ObjectWriteDetail* request = adaptor.convert(call.soap());
    _objw__documentWriteResponse response;
    if (!request || !call.run([&] {
            return soap_call___objw__documentWrite(call.soap(), call.endpoint(), nullptr,
                                                   call.credentials(soap_new_objw__UserDetail), request, response);
        }))
        return {};
    return dtpServiceResult(dtpVORNStringUtils::fromUTF8(response._result));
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

bool dtpObjectWriteInterface::writeFileToPath(const std::u16string& path, const std::vector<uint8_t>& bytes) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kObjectWriteCategory, "enter write file to path for: %ls\n", path.c_str());
    if (!dtpDBInterface::getInstance().isConnected()) return false;
    dtpCurlWrapperWithAuthentication request("/IntegrationAPI/fileupload", "0xa7a00kVORNErrorInDocumentTransfer",
                                             "dtpObjectWriteInterface::writeFileToPath");
    request.addFormField("path", path);
    request.addFormFile("data", bytes);
    request.commitForm();
    return request.perform();
}

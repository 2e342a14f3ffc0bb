// The object write service of the test server, answered from "ObjectWriteWS.xml". write answers
// the record it was sent with the outcome of every value and keeps the values it wrote and the
// object's new name (WrittenValues.h); preDocumentWrite
// checks a document's write record and answers its identity and revision (a new object ID for a
// new document), documentWrite stores it in the server's documents (DocumentStore.h).

#include "Credentials.h"
#include "DocumentStore.h"
#include "SampleValues.h"
#include "WrittenValues.h"
#include "soapH.h"
#include "vornBase64Text.h"

namespace {

const char* const kObjectWriteFile = "ObjectWriteWS.xml";

// Sets the outcome of each value: the lock's result for a locked object, else 0 or the code of a
// read-only attribute.
void markResults(struct soap* soap, pugi::xml_node data, pugi::xml_node lock,
                 const std::vector<objw__AttributeWriteValue*>& values) {
    for (objw__AttributeWriteValue* value : values) {
        if (!value) continue;
        const pugi::xml_node readOnly = data.find_child_by_attribute("readOnly", "attribute", value->attribID.c_str());
        value->result = soap_new_int(soap);
        *value->result = (lock ? lock : readOnly).attribute("result").as_int(0);
    }
}

pugi::xml_node lockOf(pugi::xml_node data, const std::string* objectID) {
    return objectID ? data.find_child_by_attribute("locked", "object", objectID->c_str()) : pugi::xml_node();
}

// "OK" when the document's write record may be validated or stored, else why not. userType is
// the type a new document receives. A revision sent must be the current one; the first write of
// a document needs its file, later ones may leave it out (page data or the record only).
std::string documentStatus(struct soap* soap, pugi::xml_node data, const objw__ObjectWriteDetail& detail,
                           const std::string& userType, bool write) {
    if (detail.name.empty()) return "Name missing";
    vorntest::DocumentStore& store = vorntest::documentStoreOf(soap);
    bool firstWrite = true;
    if (detail.objectID) {
        const std::optional<vorntest::StoredDocument> document = store.find(*detail.objectID);
        if (!document) return "Unknown document " + *detail.objectID;
        const std::string revision = std::to_string(document->revision);
        if ((write || !detail.currentRevision.empty()) && detail.currentRevision != revision)
            return "Revision conflict: the server has revision " + revision;
        firstWrite = document->revision == 0;
    } else {
        if (!data.find_child_by_attribute("documentType", "id", userType.c_str()))
            return "Unknown user type " + userType;
        const std::string parent = detail.parentObjectID ? *detail.parentObjectID : "";
        if (!detail.renameExisting && store.nameTaken(parent, userType, detail.name))
            return "A document named " + detail.name + " exists";
    }
    if (write && firstWrite && !detail.filePath) return "No document file";
    if (const pugi::xml_node failing = data.find_child_by_attribute("failWrite", "name", detail.name.c_str());
        write && failing)
        return failing.attribute("status").value();
    return "OK";
}

std::string textOf(const std::string* text) { return text ? *text : std::string(); }

// The number of bytes base64 text stands for, counted without decoding it (a page preview is a
// megabyte of text): six bits per digit up to the first character that is not one.
size_t decodedSize(const std::string& text) { return vornBase64Digits(text) * 6 / 8; }

// What the store keeps of a page detail: identifiers, attribute values, the preview's size and
// kind, the placed objects and the number of notes.
vorntest::StoredPage storedPage(struct soap* soap, const objw__PageDetail& page) {
    vorntest::StoredPage stored;
    stored.version = textOf(page.versionObjectID);
    stored.plannedPage = textOf(page.plannedPageObjectID);
    for (const objw__AttributeWriteValue* value : page.attributes)
        if (value) stored.attributes.emplace_back(value->attribID, value->attribValue.empty() ? "" : value->attribValue[0]);
    if (page.content) {
        stored.previewSize = decodedSize(page.content->text);
        // The first three bytes tell a JPEG image; they are all that is decoded.
        int size = 0;
        const char* bytes = soap_base642s(soap, page.content->text.substr(0, 4).c_str(), nullptr, 0, &size);
        stored.previewIsJpeg = bytes && size >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                               static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
    }
    for (const objw__PlacedItem* placed : page.placedItems)
        if (placed && placed->item) stored.placedItems.push_back(placed->item->objectID + "/" + placed->item->objectTypeID);
    stored.notes = page.noteSettings.size();
    return stored;
}

vorntest::StoredDocument storedDocument(struct soap* soap, const objw__ObjectWriteDetail& detail) {
    vorntest::StoredDocument document;
    document.id = textOf(detail.objectID);
    document.name = detail.name;
    document.type = detail.objectType;
    document.parent = textOf(detail.parentObjectID);
    document.parentType = textOf(detail.parentObjectType);
    document.context = detail.contextID;
    document.workspace = detail.workspaceID;
    document.filePath = textOf(detail.filePath);
    return document;
}

// What a write of an object's values carried out: the values it marked written, its new name.
void keepWritten(struct soap* soap, const objw__ObjectWriteDetail& detail) {
    vorntest::WrittenValues& written = vorntest::writtenValuesOf(soap);
    const vorntest::WrittenValues::Scope scope{*detail.objectID, detail.contextID, detail.workspaceID};
    for (const objw__AttributeWriteValue* value : detail.attributes)
        if (value && value->result && *value->result == 0)
            written.write(scope, value->attribID, value->referenceID, value->attribValue);
    if (detail.renameExisting && !detail.name.empty()) written.rename(scope, detail.name);
}

objw__ObjectWriteDetail* nothingToWrite(struct soap* soap) {
    objw__ObjectWriteDetail* d = soap_new_objw__ObjectWriteDetail(soap);
    d->status = vorntest::newText(soap, "No object to write");
    return d;
}

}  // namespace

int _objw__write(struct soap* soap, objw__UserDetail* userDetail, objw__ObjectWriteDetail* detail,
                 _objw__writeResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kObjectWriteFile, "objectWrite");
    if (!data) return soap->error;
    if (!detail) {
        response._result = nothingToWrite(soap);
        return SOAP_OK;
    }
    const pugi::xml_node lock = lockOf(data, detail->objectID);
    markResults(soap, data, lock, detail->attributes);
    for (const objw__PageDetail* page : detail->pages)
        if (page) markResults(soap, data, lock, page->attributes);
    for (const objw__AdditionalWrites* further : detail->AdditionalWrites)
        if (further)
            markResults(soap, data, lockOf(data, further->objectRef ? &further->objectRef->objectID : nullptr),
                        further->attributes);
    detail->status = vorntest::newText(soap, lock ? lock.attribute("status").value() : "OK");
    if (!lock && detail->objectID) keepWritten(soap, *detail);
    response._result = detail;
    return SOAP_OK;
}

int _objw__preDocumentWrite(struct soap* soap, objw__UserDetail* userDetail, objw__ObjectWriteDetail* detail,
                            std::string newObjectUserType, _objw__preDocumentWriteResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kObjectWriteFile, "objectWrite");
    if (!data) return soap->error;
    response._result = detail ? detail : nothingToWrite(soap);
    if (!detail) return SOAP_OK;
    const std::string status = documentStatus(soap, data, *detail, newObjectUserType, false);
    detail->status = vorntest::newText(soap, status);
    if (status != "OK") return SOAP_OK;
    // The identity the document will have: its own, or a new object held for it.
    vorntest::DocumentStore& store = vorntest::documentStoreOf(soap);
    vorntest::StoredDocument answer = storedDocument(soap, *detail);
    if (detail->objectID) {
        answer = *store.find(*detail->objectID);
    } else {
        answer.type = newObjectUserType;
        answer = store.reserve(answer);
    }
    detail->objectID = vorntest::newText(soap, answer.id);
    detail->objectType = answer.type;
    detail->parentObjectID = vorntest::newText(soap, answer.parent);
    detail->parentObjectType = answer.parentType.empty() ? nullptr : vorntest::newText(soap, answer.parentType);
    detail->currentRevision = std::to_string(answer.revision);
    return SOAP_OK;
}

int _objw__documentWrite(struct soap* soap, objw__UserDetail* userDetail, objw__ObjectWriteDetail* detail,
                         _objw__documentWriteResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kObjectWriteFile, "objectWrite");
    if (!data) return soap->error;
    if (!detail) {
        response._result = "No object to write";
        return SOAP_OK;
    }
    response._result = documentStatus(soap, data, *detail, detail->objectType, true);
    if (response._result != "OK") return SOAP_OK;
    vorntest::DocumentStore& store = vorntest::documentStoreOf(soap);
    vorntest::StoredDocument stored = storedDocument(soap, *detail);
    if (detail->objectID) {
        // Parent, context and workspace stay the server's; a write without a file keeps the last.
        const vorntest::StoredDocument known = *store.find(*detail->objectID);
        if (!known.parent.empty()) stored.parent = known.parent, stored.parentType = known.parentType;
        if (!detail->filePath) stored.filePath = known.filePath, stored.fileSize = known.fileSize;
    }
    if (detail->filePath) stored.fileSize = store.uploadedSize(*detail->filePath).value_or(0);
    for (const objw__PageDetail* page : detail->pages)
        if (page) stored.pages.push_back(storedPage(soap, *page));
    store.write(stored);
    return SOAP_OK;
}

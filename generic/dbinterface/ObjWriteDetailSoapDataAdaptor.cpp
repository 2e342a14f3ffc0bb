// Builds the object write service's request from a write record and uploads its document bytes.
#include "ObjWriteDetailSoapDataAdaptor.h"

#include "dtpBase64.h"
#include "dtpCurlWrapperWithAuthentication.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"

#include "vornSoap.h"

namespace {

// Used both for the transfer itself and for the alert about an empty answer, so both kinds of
// failure appear under one message.
const char kTransferErrorKey[] = "0xa7a00kVORNErrorInDocumentTransfer";

// The -1 asks gSOAP for a single object rather than an array. The string belongs to the context
// and is freed with it, so callers never delete it; null means the allocation failed.
std::string* newText(struct soap* soap, std::string value) {
    std::string* text = soap_new_std__string(soap, -1);
    if (text) *text = std::move(value);
    return text;
}

// Null for an empty text: the element is left out.
std::string* optionalText(struct soap* soap, const std::u16string& value) {
    return value.empty() ? nullptr : newText(soap, dtpVORNStringUtils::toUTF8(value));
}

// Empty identifiers are still sent as empty texts here; a caller that wants to leave the reference
// out must decide that itself, as convert does for the parent.
objw__ObjectRef* objectRefOf(struct soap* soap, const dtpVORNObjectRef& reference) {
    objw__ObjectRef* wire = soap_new_objw__ObjectRef(soap, -1);
    if (!wire) return nullptr;
    wire->objectID = dtpVORNStringUtils::toUTF8(reference.objectID);
    wire->objectTypeID = dtpVORNStringUtils::toUTF8(reference.objectTypeID);
    return wire;
}

// False when the context ran out of memory.
bool addValues(struct soap* soap, const std::vector<dtpObjectWriteDetail::Attrib>& attributes,
               std::vector<objw__AttributeWriteValue*>& wire) {
    // On failure the values added so far stay in wire. They belong to the context, and the callers
    // give up the whole request, so nothing is undone here. An attribute without values is still
    // sent, with an empty value list.
    for (const dtpObjectWriteDetail::Attrib& attribute : attributes) {
        objw__AttributeWriteValue* value = soap_new_objw__AttributeWriteValue(soap, -1);
        if (!value) return false;
        // Only the identifier and the reference reach the server; the result is the server's.
        value->attribID = dtpVORNStringUtils::toUTF8(attribute.id.id);
        value->referenceID = dtpVORNStringUtils::toUTF8(attribute.id.attributeRef.id);
        for (const std::u16string& text : attribute.values)
            value->attribValue.push_back(dtpVORNStringUtils::toUTF8(text));
        wire.push_back(value);
    }
    return true;
}

objw__PlacedItem* placedItemOf(struct soap* soap, const dtpObjectWriteDetail::PlacedObjectDetail& placed) {
    objw__PlacedItem* wire = soap_new_objw__PlacedItem(soap, -1);
    // The item is assigned inside the condition: wire is tested first, so the reference is built
    // only when there is an object to hold it.
    if (!wire || !(wire->item = objectRefOf(soap, placed.item))) return nullptr;
    for (const dtpObjectWriteDetail::AutopageSection& section : placed.autopageSections) {
        objw__AutopageSection* s = soap_new_objw__AutopageSection(soap, -1);
        if (!s) return nullptr;
        s->sectionID = dtpVORNStringUtils::toUTF8(section.sectionID);
        s->nthInSection = section.nthInSection;
        wire->autopageSections.push_back(s);
    }
    return wire;
}

objw__NoteSetting* noteOf(struct soap* soap, const dtpObjectWriteDetail::NoteSetting& note) {
    objw__NoteSetting* wire = soap_new_objw__NoteSetting(soap, -1);
    if (!wire) return nullptr;
    wire->l = note.left;
    wire->t = note.top;
    wire->r = note.right;
    wire->b = note.bottom;
    // The wire field is a pointer, so the flag needs its own allocation in the context. It is
    // filled for every note, which sends a false status explicitly instead of leaving it out.
    wire->status = soap_new_bool(soap, -1);
    if (!wire->status) return nullptr;
    *wire->status = note.status;
    wire->noteID = dtpVORNStringUtils::toUTF8(note.noteID);
    wire->newText = optionalText(soap, note.newText);
    return wire;
}

objw__PageDetail* pageOf(struct soap* soap, const dtpObjectWriteDetail::PageDetail& page) {
    objw__PageDetail* wire = soap_new_objw__PageDetail(soap, -1);
    if (!wire || !addValues(soap, page.attributes, wire->attributes)) return nullptr;
    if (!page.content.empty()) {
        // A preview is a megabyte: its digits go from the record's bytes into the message.
        wire->content = soap_new_xsd__base64Text(soap, -1);
        if (!wire->content) return nullptr;
        // Only the address and size are stored, with the function that encodes them. The bytes
        // stay in the record, so the record must not change or go away until the message has been
        // written. This also relies on page being a reference into the record and not a copy.
        wire->content->bytes = page.content.data();
        wire->content->size = page.content.size();
        wire->content->encode = base64EncodeInto;
    }
    for (const dtpObjectWriteDetail::PlacedObjectDetail& placed : page.placedItems) {
        objw__PlacedItem* item = placedItemOf(soap, placed);
        if (!item) return nullptr;
        wire->placedItems.push_back(item);
    }
    // Both identifiers are left out when empty, unlike the texts that are converted directly.
    wire->versionObjectID = optionalText(soap, page.versionObjectID);
    wire->plannedPageObjectID = optionalText(soap, page.plannedPageObjectID);
    for (const dtpObjectWriteDetail::NoteSetting& note : page.noteSettings) {
        objw__NoteSetting* n = noteOf(soap, note);
        if (!n) return nullptr;
        wire->noteSettings.push_back(n);
    }
    return wire;
}

// A receiver that keeps the answer's printable bytes: the server wraps the path in line breaks.
size_t keepPrintable(char* data, size_t size, size_t count, void* target) {
    // May run several times for one answer, so it appends to the target.
    auto* text = static_cast<std::string*>(target);
    for (size_t i = 0; i < size * count; ++i) {
        // The unsigned conversion keeps bytes of 128 and above, which a signed char would turn
        // into negative numbers below 32. A path with UTF-8 letters therefore survives, while a
        // trailing carriage return and line feed are dropped.
        const auto c = static_cast<unsigned char>(data[i]);
        if (c >= 32 && c != 127) text->push_back(static_cast<char>(c));
    }
    // The dropped bytes are reported as handled too, because libcurl takes a smaller number as a
    // write error and aborts the transfer.
    return size * count;
}

}  // namespace

ObjWriteDetailSoapDataAdaptor::ObjWriteDetailSoapDataAdaptor(const dtpObjectWriteDetail& record) : record(record) {}

bool ObjWriteDetailSoapDataAdaptor::uploadDocument() {
    // A successful upload is not repeated, so filePath stays valid for later calls. After a
    // failure uploaded is still false, and another call tries again.
    if (record.documentData.empty() || uploaded) return true;
    uploaded = sendDocumentToServer(dtpVORNStringUtils::toUTF8(record.name), record.documentData, filePath, failure);
    return uploaded;
}

// Static, so it reaches no adaptor state: uploadDocument passes its own members as the two output
// texts. Both are cleared first, so every failure leaves the path empty.
bool ObjWriteDetailSoapDataAdaptor::sendDocumentToServer(const std::string& name, const std::vector<uint8_t>& bytes,
                                                         std::string& filePath, std::string& failure) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpObjectWriteInterface", "enter document upload for: %s\n", name.c_str());
    filePath.clear();
    failure.clear();
    // Returns with failure still empty, which tells a missing connection from a transfer that was
    // tried and failed.
    if (!dtpDBInterface::getInstance().isConnected()) return false;
    dtpCurlWrapperWithAuthentication request("/IntegrationAPI/documentupload", kTransferErrorKey,
                                             "ObjWriteDetailSoapDataAdaptor::sendDocumentToServer");
    request.addFormField("name", name);
    request.addFormFile("data", bytes);
    request.commitForm();
    std::string answer;
    // The callback writes into answer during perform, so answer must exist until that call
    // returns.
    request.setWriteCallback(&keepPrintable, &answer);
    if (!request.perform()) {
        failure = request.getFailure();
        return false;
    }
    // Control characters are already gone, so an answer of nothing but line breaks counts as
    // empty. The transfer itself succeeded in this case, which is why the alert is raised here.
    if (answer.empty()) {
        DTP_USER_ALERT_WITH_DETAIL(kTransferErrorKey, u"empty return value", 0);
        failure = "the server answered no path for the uploaded document";
        return false;
    }
    filePath = std::move(answer);
    return true;
}

// Builds the request top down in the context. When a checked allocation fails it returns null at
// once and leaves the finished parts to the context, so the caller must not send anything after a
// null.
objw__ObjectWriteDetail* ObjWriteDetailSoapDataAdaptor::convert(struct soap* soap) const {
    objw__ObjectWriteDetail* wire = soap_new_objw__ObjectWriteDetail(soap, -1);
    if (!wire) return nullptr;
    wire->workspaceID = dtpVORNStringUtils::toUTF8(record.workspaceID.id);
    wire->contextID = dtpVORNStringUtils::toUTF8(record.contextID.id);
    // An empty object ID is left out, while the type and the name are sent even when empty.
    wire->objectID = optionalText(soap, record.objectRef.objectID);
    wire->objectType = dtpVORNStringUtils::toUTF8(record.objectRef.objectTypeID);
    wire->name = dtpVORNStringUtils::toUTF8(record.name);
    // A parent is named by both parts or not at all.
    if (!record.parentObjectRef.objectID.empty() && !record.parentObjectRef.objectTypeID.empty()) {
        wire->parentObjectID = newText(soap, dtpVORNStringUtils::toUTF8(record.parentObjectRef.objectID));
        wire->parentObjectType = newText(soap, dtpVORNStringUtils::toUTF8(record.parentObjectRef.objectTypeID));
    }
    // The test is on the document bytes and not on the path, so uploadDocument must have succeeded
    // before this point for the path to mean anything.
    if (!record.documentData.empty()) wire->filePath = newText(soap, filePath);
    // Sent even when empty, unlike the texts that go through optionalText.
    wire->beforePageInternalID = newText(soap, dtpVORNStringUtils::toUTF8(record.beforePageInternalID));
    wire->canWriteInheritedAttribute = soap_new_bool(soap, -1);
    // Checks both allocations at once, before the flag is written through its pointer.
    if (!wire->beforePageInternalID || !wire->canWriteInheritedAttribute) return nullptr;
    *wire->canWriteInheritedAttribute = record.canWriteInheritedAttribute;
    wire->renameExisting = record.renameExisting;
    wire->currentRevision = dtpVORNStringUtils::toUTF8(record.currentRevision);
    for (const dtpObjectWriteDetail::PageDetail& page : record.pages) {
        objw__PageDetail* p = pageOf(soap, page);
        if (!p) return nullptr;
        wire->pages.push_back(p);
    }
    for (const dtpObjectWriteDetail::AdditionalWrites& further : record.additionalWrites) {
        objw__AdditionalWrites* w = soap_new_objw__AdditionalWrites(soap, -1);
        // The order of the tests matters: w is checked before its members are used. Each further
        // write carries its own object reference beside its attributes.
        if (!w || !addValues(soap, further.attributes, w->attributes) ||
            !(w->objectRef = objectRefOf(soap, further.objectRef)))
            return nullptr;
        wire->AdditionalWrites.push_back(w);
    }
    // The record's own attributes come last and use the same conversion as those of the pages and
    // the further writes.
    if (!addValues(soap, record.attributes, wire->attributes)) return nullptr;
    return wire;
}

// The object write service of the test server, answered from "ObjectWriteWS.xml". Nothing is
// stored: tests find what was written in the server's journal. write answers the record it was
// sent with the outcome of every value; preDocumentWrite and documentWrite check a document's
// write record against the documents of the sample data.

#include "SampleValues.h"
#include "soapH.h"

namespace {

const char* const kDataFile = "ObjectWriteWS.xml";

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

// "OK" when the document's write record may be stored, else why not. userType is the type a new
// document receives.
std::string documentStatus(pugi::xml_node data, const objw__ObjectWriteDetail& detail, const std::string& userType,
                           bool needsFile) {
    if (detail.name.empty()) return "Name missing";
    if (detail.objectID) {
        const pugi::xml_node document = data.find_child_by_attribute("document", "id", detail.objectID->c_str());
        if (!document) return "Unknown document " + *detail.objectID;
        if (detail.currentRevision != document.attribute("revision").value())
            return std::string("Revision conflict: the server has revision ") + document.attribute("revision").value();
    } else {
        if (!data.find_child_by_attribute("documentType", "id", userType.c_str()))
            return "Unknown user type " + userType;
        const std::string parent = detail.parentObjectID ? *detail.parentObjectID : "";
        for (pugi::xml_node document : data.children("document"))
            if (!detail.renameExisting && detail.name == document.attribute("name").value() &&
                parent == document.attribute("parent").value())
                return "A document named " + detail.name + " exists";
    }
    if (needsFile && !detail.filePath) return "No document file";
    return "OK";
}

objw__ObjectWriteDetail* nothingToWrite(struct soap* soap) {
    objw__ObjectWriteDetail* d = soap_new_objw__ObjectWriteDetail(soap);
    d->status = vorntest::newText(soap, "No object to write");
    return d;
}

}  // namespace

int _objw__write(struct soap* soap, objw__UserDetail*, objw__ObjectWriteDetail* detail,
                 _objw__writeResponse& response) {
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kDataFile, "objectWrite");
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
    response._result = detail;
    return SOAP_OK;
}

int _objw__preDocumentWrite(struct soap* soap, objw__UserDetail*, objw__ObjectWriteDetail* detail,
                            std::string newObjectUserType, _objw__preDocumentWriteResponse& response) {
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kDataFile, "objectWrite");
    if (!data) return soap->error;
    response._result = detail ? detail : nothingToWrite(soap);
    if (detail) detail->status = vorntest::newText(soap, documentStatus(data, *detail, newObjectUserType, false));
    return SOAP_OK;
}

int _objw__documentWrite(struct soap* soap, objw__UserDetail*, objw__ObjectWriteDetail* detail,
                         _objw__documentWriteResponse& response) {
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kDataFile, "objectWrite");
    if (!data) return soap->error;
    response._result = detail ? documentStatus(data, *detail, detail->objectType, true) : "No object to write";
    return SOAP_OK;
}

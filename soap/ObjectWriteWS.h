// Object write service: attribute values edited in the document written back to the server, and
// the validation and saving steps of storing a document on the server.
//
// Elements are declared in wire order, then the attributes in wire order. A required nillable
// item ("T* x nullptr 1") is written as xsi:nil when absent.
//
// Request items are read by their element names. The response's result has a leading underscore:
// it is read from the response's first child whatever its name, and written without the underscore.

//gsoap objw schema namespace: urn:ObjectWriteWS
//gsoap objw schema form: unqualified
//gsoap objw service name: ObjectWriteWS
//gsoap objw service style: document
//gsoap objw service encoding: literal
//gsoap objw service location: http://serverip:80/IntegrationAPI/ObjectWriteWS

class objw__UserDetail {
public:
    std::string* password 0;
    std::string* userName 0;
    struct soap* soap;
};

// A server object by identifier and type; the service's own type, apart from the object
// retrieval service's reference.
class objw__ObjectRef {
public:
    std::string objectID 1;
    @std::string objectTypeID 1;
    struct soap* soap;
};

// The new values of one attribute, one "attribValue" per value; "result" is the outcome of its
// write in the reply of write and absent in requests.
class objw__AttributeWriteValue {
public:
    std::string attribID 1;
    std::string referenceID 1;
    std::vector<std::string> attribValue 0;
    @int* result 0;
    struct soap* soap;
};

class objw__AutopageSection {
public:
    std::string sectionID 1;
    @int nthInSection 1;
    struct soap* soap;
};

class objw__PlacedItem {
public:
    objw__ObjectRef* item nullptr 1;
    std::vector<objw__AutopageSection*> autopageSections 0;
    struct soap* soap;
};

// A note on a page: left, top, right and bottom edges, a status flag and a new text.
class objw__NoteSetting {
public:
    std::string* newText 0;
    @double l 1;
    @double t 1;
    @double r 1;
    @double b 1;
    @bool* status 0;
    @std::string noteID 1;
    struct soap* soap;
};

// A text ("xsd:string" on the wire) that is base64 as a rule: a page preview of about a megabyte.
// Its text is read and written as std::string's, with base64 characters passed through in bulk;
// a client writes a preview from its bytes, encoded into the message (vornBase64Text.h).
#include "vornBase64Text.h"
extern class vornBase64Content;
extern typedef vornBase64Content xsd__base64Text;

class objw__PageDetail {
public:
    std::vector<objw__AttributeWriteValue*> attributes 0;
    xsd__base64Text* content 0;
    std::vector<objw__PlacedItem*> placedItems 0;
    std::string* versionObjectID 0;
    std::string* plannedPageObjectID 0;
    std::vector<objw__NoteSetting*> noteSettings 0;
    struct soap* soap;
};

// The values of a further object written in the same call; a strict reader wants at least one.
class objw__AdditionalWrites {
public:
    std::vector<objw__AttributeWriteValue*> attributes 1;
    objw__ObjectRef* objectRef nullptr 1;
    struct soap* soap;
};

// The write record of one object. "filePath" is what the document upload returned; "status" is
// the server's, in replies only. "AdditionalWrites" begins with a capital letter.
class objw__ObjectWriteDetail {
public:
    std::vector<objw__AttributeWriteValue*> attributes 0;
    std::vector<objw__PageDetail*> pages 0;
    std::string contextID 1;
    std::string* objectID 0;
    std::string objectType 1;
    std::string name 1;
    std::string* parentObjectID 0;
    std::string* parentObjectType 0;
    std::string workspaceID 1;
    std::string* filePath 0;
    bool renameExisting 1;
    std::string* status 0;
    std::string currentRevision 1;
    std::vector<objw__AdditionalWrites*> AdditionalWrites 0;
    @std::string* beforePageInternalID 0;
    @bool* canWriteInheritedAttribute 0;
    struct soap* soap;
};

// ---- operations, in the order in which the service declares them

struct _objw__writeResponse {
    objw__ObjectWriteDetail* _result 0;
};
int _objw__write(objw__UserDetail* UserDetail_USCORE1 0, objw__ObjectWriteDetail* ObjectDetail_USCORE2 0,
                 struct _objw__writeResponse& response);

struct _objw__preDocumentWriteResponse {
    objw__ObjectWriteDetail* _result 0;
};
int _objw__preDocumentWrite(objw__UserDetail* UserDetail_USCORE1 0, objw__ObjectWriteDetail* ObjectDetail_USCORE2 0,
                            std::string newObjectUserType_USCORE3,
                            struct _objw__preDocumentWriteResponse& response);

// The result is a status text, not an object.
struct _objw__documentWriteResponse {
    std::string _result 1;
};
int _objw__documentWrite(objw__UserDetail* UserDetail_USCORE1 0, objw__ObjectWriteDetail* ObjectDetail_USCORE2 0,
                         struct _objw__documentWriteResponse& response);

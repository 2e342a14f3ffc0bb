// Reference type service: the reference types of assets, classifications, entities and products.
// The four operations share one request layout and one answer.
//
// The user detail of this service carries its items as XML attributes, not as child elements.
//
// Request items are read by their element names. The response's result has a leading underscore:
// it is read from the response's first child whatever its name, and written without the underscore.

//gsoap refType schema namespace: urn:ReferenceTypeWS
//gsoap refType schema form: unqualified
//gsoap refType service name: ReferenceTypeWS
//gsoap refType service style: document
//gsoap refType service encoding: literal
//gsoap refType service location: http://serverip:80/IntegrationAPI/ReferenceTypeWS

class refType__UserDetail {
public:
    @std::string* password 0;
    @std::string* userName 0;
    struct soap* soap;
};

class refType__ReferenceTypeDetail {
public:
    std::string id 1;
    std::string name 1;
    struct soap* soap;
};

class refType__ReferenceTypeDetailList {
public:
    std::vector<refType__ReferenceTypeDetail*> referenceTypeDetails 0;
    struct soap* soap;
};

// Part of the service's schema; the requests carry the display context as plain text.
class refType__DisplayContext {
public:
    @std::string displayContextID 1;
    struct soap* soap;
};

// ---- operations, in the order in which the service declares them

struct _refType__getAssetReferenceTypeDetailListResponse {
    refType__ReferenceTypeDetailList* _result 0;
};
int _refType__getAssetReferenceTypeDetailList(refType__UserDetail* userDetail 0, std::string displayContext,
                                              struct _refType__getAssetReferenceTypeDetailListResponse& response);

struct _refType__getClassificationReferenceTypeDetailListResponse {
    refType__ReferenceTypeDetailList* _result 0;
};
int _refType__getClassificationReferenceTypeDetailList(
    refType__UserDetail* userDetail 0, std::string displayContext,
    struct _refType__getClassificationReferenceTypeDetailListResponse& response);

struct _refType__getEntityReferenceTypeDetailListResponse {
    refType__ReferenceTypeDetailList* _result 0;
};
int _refType__getEntityReferenceTypeDetailList(refType__UserDetail* userDetail 0, std::string displayContext,
                                               struct _refType__getEntityReferenceTypeDetailListResponse& response);

struct _refType__getProductReferenceTypeDetailListResponse {
    refType__ReferenceTypeDetailList* _result 0;
};
int _refType__getProductReferenceTypeDetailList(refType__UserDetail* userDetail 0, std::string displayContext,
                                                struct _refType__getProductReferenceTypeDetailListResponse& response);

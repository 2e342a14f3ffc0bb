// Object type service: the icons of object user types, and one user type with its direct
// sub-types and the attributes valid for it.
//
// Request items are read by their element names. The response's result has a leading underscore:
// it is read from the response's first child whatever its name, and written without the underscore.

//gsoap objt schema namespace: urn:ObjectTypeWS
//gsoap objt schema form: unqualified
//gsoap objt service name: ObjectTypeWS
//gsoap objt service style: document
//gsoap objt service encoding: literal
//gsoap objt service location: http://serverip:80/IntegrationAPI/ObjectTypeWS

class objt__UserDetail {
public:
    std::string* password 0;
    std::string* userName 0;
    struct soap* soap;
};

// The user type identifiers of getObjectUserTypeIcon.
class objt__StringList {
public:
    std::vector<std::string> value 0;
    struct soap* soap;
};

// All items are attributes. "icon" is the image as base64 text, kept as the server sent it.
class objt__ObjectUserTypeIcon {
public:
    @std::string* objectUserTypeID 0;
    @std::string* iconName 0;
    @std::string* icon 0;
    @std::string status 1;
    struct soap* soap;
};

class objt__ObjectUserTypeIconArray {
public:
    std::vector<objt__ObjectUserTypeIcon*> value 0;
    struct soap* soap;
};

class objt__UserTypeInfo {
public:
    std::string name 1;
    @std::string* userTypeID 0;
    struct soap* soap;
};

// One level of the type tree: the type itself (xsi:nil when absent) and its direct sub-types.
class objt__UserTypeDetail {
public:
    objt__UserTypeInfo* info nullptr 1;
    std::vector<objt__UserTypeInfo*> children 0;
    std::vector<std::string> validAttr 0;
    @std::string status 1;
    struct soap* soap;
};

// ---- operations, in the order in which the service declares them

struct _objt__getObjectUserTypeIconResponse {
    objt__ObjectUserTypeIconArray* _result 0;
};
int _objt__getObjectUserTypeIcon(objt__UserDetail* userDetail_USCORE1 0,
                                 objt__StringList* objectUserTypeList_USCORE2 0, bool getStandardIcons_USCORE3,
                                 struct _objt__getObjectUserTypeIconResponse& response);

struct _objt__getUserTypeDetailResponse {
    objt__UserTypeDetail* _result 0;
};
int _objt__getUserTypeDetail(objt__UserDetail* userDetail_USCORE1 0, std::string contextID,
                             std::string workspaceID, std::string userTypeID,
                             struct _objt__getUserTypeDetailResponse& response);

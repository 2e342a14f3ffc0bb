// Object type service: the icons of object user types, and one user type with its direct
// sub-types and the attributes valid for it.
//
// Members with a leading underscore are read under any element name (request items by position,
// the response's result from its first child) and written without the underscore.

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
int _objt__getObjectUserTypeIcon(objt__UserDetail* _userDetail_USCORE1 0,
                                 objt__StringList* _objectUserTypeList_USCORE2 0, bool _getStandardIcons_USCORE3,
                                 struct _objt__getObjectUserTypeIconResponse& response);

struct _objt__getUserTypeDetailResponse {
    objt__UserTypeDetail* _result 0;
};
int _objt__getUserTypeDetail(objt__UserDetail* _userDetail_USCORE1 0, std::string _contextID,
                             std::string _workspaceID, std::string _userTypeID,
                             struct _objt__getUserTypeDetailResponse& response);

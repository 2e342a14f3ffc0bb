// Attribute group service: attribute groups with their attributes and subgroups, attribute details,
// the attributes of a reference type, the chain of groups that leads to an attribute or a group,
// and the transformations that fit an attribute or type.
//
// Elements are declared in wire order, then the attributes. A group contains groups: its pointer
// writer marks a group while it is being written, so a group met again inside itself is left out.
//
// Request items are read by their element names. The response's result has a leading underscore:
// it is read from the response's first child whatever its name, and written without the underscore.

//gsoap attrib schema namespace: urn:AttributeGroupWS
//gsoap attrib schema form: unqualified
//gsoap attrib service name: AttributeGroupWS
//gsoap attrib service style: document
//gsoap attrib service encoding: literal
//gsoap attrib service location: http://serverip:80/IntegrationAPI/AttributeGroupWS

class attrib__UserDetail {
public:
    std::string* password 0;
    std::string* userName 0;
    struct soap* soap;
};

// ---- attributes and groups

class attrib__AttributeDetail {
public:
    std::string id 1;
    std::string name 1;
    std::string status 1;
    struct soap* soap;
};

// The lists come first on the wire, before the group's own identifier.
class attrib__AttributeGroupDetail {
public:
    std::vector<attrib__AttributeDetail*> attributeDetails 0;
    std::vector<attrib__AttributeGroupDetail*> attributeGroups 0;
    std::string id 1;
    std::string name 1;
    std::string status 1;
    struct soap* soap;
};

class attrib__AttributeList {
public:
    std::vector<attrib__AttributeDetail*> attributeDetails 0;
    struct soap* soap;
};

// The attribute identifiers of getAttributeDetails.
class attrib__StringArray {
public:
    std::vector<std::string> value 0;
    struct soap* soap;
};

// ---- transformations

class attrib__Transformation {
public:
    std::string id 1;
    std::string name 1;
    struct soap* soap;
};

// "Transforms" begins with a capital letter, unlike the list of attrib__AllTransformList.
class attrib__TransformList {
public:
    std::string status 1;
    std::vector<attrib__Transformation*> Transforms 0;
    struct soap* soap;
};

// "typeIsAttr" is true when "typeID" names an attribute.
class attrib__TransformationAppliesTo {
public:
    std::string typeID 1;
    @bool* typeIsAttr 0;
    struct soap* soap;
};

class attrib__TransformationInfo {
public:
    std::string transID 1;
    std::string transName 1;
    std::vector<attrib__TransformationAppliesTo*> appliesTo 0;
    struct soap* soap;
};

class attrib__AllTransformList {
public:
    std::string status 1;
    std::vector<attrib__TransformationInfo*> transforms 0;
    struct soap* soap;
};

// ---- operations, in the order in which the service declares them

// The group identifier takes the second place, so context and workspace are items 3 and 4 here.
struct _attrib__getAttributeGroupResponse {
    attrib__AttributeGroupDetail* _result 0;
};
int _attrib__getAttributeGroup(attrib__UserDetail* userDetail_USCORE1 0, std::string groupID_USCORE2,
                               std::string contextID_USCORE3, std::string workspaceID_USCORE4,
                               bool recurse_USCORE5, struct _attrib__getAttributeGroupResponse& response);

struct _attrib__getAttributeDetailsResponse {
    attrib__AttributeList* _result 0;
};
int _attrib__getAttributeDetails(attrib__UserDetail* userDetail_USCORE1 0, std::string contextID_USCORE2,
                                 std::string workspaceID_USCORE3, attrib__StringArray* attribIDArray_USCORE4 0,
                                 struct _attrib__getAttributeDetailsResponse& response);

// The flag "typeIsAttrib" has no position suffix, unlike every other item of the service.
struct _attrib__getTransformationsResponse {
    attrib__TransformList* _result 0;
};
int _attrib__getTransformations(attrib__UserDetail* userDetail_USCORE1 0, std::string contextID_USCORE2,
                                std::string workspaceID_USCORE3, std::string typeID_USCORE4, bool typeIsAttrib,
                                struct _attrib__getTransformationsResponse& response);

struct _attrib__getRefAttributesResponse {
    attrib__AttributeList* _result 0;
};
int _attrib__getRefAttributes(attrib__UserDetail* userDetail_USCORE1 0, std::string contextID_USCORE2,
                              std::string workspaceID_USCORE3, std::string refTypeID_USCORE4,
                              struct _attrib__getRefAttributesResponse& response);

struct _attrib__getAllTransformationsResponse {
    attrib__AllTransformList* _result 0;
};
int _attrib__getAllTransformations(attrib__UserDetail* userDetail_USCORE1 0, std::string contextID_USCORE2,
                                   std::string workspaceID_USCORE3,
                                   struct _attrib__getAllTransformationsResponse& response);

struct _attrib__getPathToAttributeResponse {
    attrib__AttributeGroupDetail* _result 0;
};
int _attrib__getPathToAttribute(attrib__UserDetail* userDetail_USCORE1 0, std::string contextID_USCORE2,
                                std::string workspaceID_USCORE3, std::string searchID_USCORE4,
                                struct _attrib__getPathToAttributeResponse& response);

struct _attrib__getPathToAttributeGroupResponse {
    attrib__AttributeGroupDetail* _result 0;
};
int _attrib__getPathToAttributeGroup(attrib__UserDetail* userDetail_USCORE1 0, std::string contextID_USCORE2,
                                     std::string workspaceID_USCORE3, std::string searchID_USCORE4,
                                     struct _attrib__getPathToAttributeGroupResponse& response);

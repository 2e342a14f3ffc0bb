// Version service: the details of version objects with their layer mappings.
//
// The user detail of this service carries its items as XML attributes, not as child elements.
//
// Request items are read by their element names. The response's result has a leading underscore:
// it is read from the response's first child whatever its name, and written without the underscore.

//gsoap version schema namespace: urn:VersionWS
//gsoap version schema form: unqualified
//gsoap version service name: VersionWS
//gsoap version service style: document
//gsoap version service encoding: literal
//gsoap version service location: http://serverip:80/IntegrationAPI/VersionWS

class version__UserDetail {
public:
    @std::string* password 0;
    @std::string* userName 0;
    struct soap* soap;
};

// The identifiers asked for; a strict reader wants at least one.
class version__VersionObjectArray {
public:
    std::vector<std::string> versionObjectID 1;
    struct soap* soap;
};

// A layer of the template, the document layer it becomes, and the version, context and
// workspace that own it.
class version__LayerMapping {
public:
    std::string templateLayer 1;
    std::string documentLayer 1;
    std::string ownerVersionID 1;
    std::string ownerContextID 1;
    std::string ownerWorkspaceID 1;
    struct soap* soap;
};

class version__VersionDetail {
public:
    std::string versionID 1;
    std::string contextID 1;
    std::string workspaceID 1;
    std::vector<version__LayerMapping*> mappingList 0;
    struct soap* soap;
};

// Unlike the plain list wrappers, a status follows the list: "OK" on success.
class version__VersionDetailArray {
public:
    std::vector<version__VersionDetail*> value 0;
    std::string status 1;
    struct soap* soap;
};

struct _version__getMappingResponse {
    version__VersionDetailArray* _result 0;
};
int _version__getMapping(version__UserDetail* userDetail 0, version__VersionObjectArray* versionObjectArray 0,
                         struct _version__getMappingResponse& response);

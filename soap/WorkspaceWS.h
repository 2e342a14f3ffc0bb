// Workspace service: every workspace of the server.
//
// Request items are read by their element names. The response's result has a leading underscore:
// it is read from the response's first child whatever its name, and written without the underscore.

//gsoap workspace schema namespace: urn:WorkspaceWS
//gsoap workspace schema form: unqualified
//gsoap workspace service name: WorkspaceWS
//gsoap workspace service style: document
//gsoap workspace service encoding: literal
//gsoap workspace service location: http://serverip:80/IntegrationAPI/WorkspaceWS

class workspace__UserDetail {
public:
    std::string* password 0;
    std::string* userName 0;
    struct soap* soap;
};

class workspace__WorkspaceDetail {
public:
    std::string workspaceID 1;
    std::string name 1;
    std::string status 1;
    @bool terminated 1;
    struct soap* soap;
};

class workspace__WorkspaceDetailArray {
public:
    std::vector<workspace__WorkspaceDetail*> value 0;
    struct soap* soap;
};

struct _workspace__getWorkspaceListResponse {
    workspace__WorkspaceDetailArray* _result 0;
};
int _workspace__getWorkspaceList(workspace__UserDetail* in0 0, struct _workspace__getWorkspaceListResponse& response);

// Table type service: the table types below a parent.
//
// Request items are read by their element names. The response's result has a leading underscore:
// it is read from the response's first child whatever its name, and written without the underscore.

//gsoap tableType schema namespace: urn:TableTypeWS
//gsoap tableType schema form: unqualified
//gsoap tableType service name: TableTypeWS
//gsoap tableType service style: document
//gsoap tableType service encoding: literal
//gsoap tableType service location: http://serverip:80/IntegrationAPI/TableTypeWS

class tableType__UserDetail {
public:
    std::string* password 0;
    std::string* userName 0;
    struct soap* soap;
};

class tableType__TableTypeDetail {
public:
    std::string id 1;
    std::string name 1;
    bool isGroup 1;
    struct soap* soap;
};

// Unlike the plain list wrappers, a status follows the list.
class tableType__TableTypeDetailArray {
public:
    std::vector<tableType__TableTypeDetail*> value 0;
    std::string status 1;
    struct soap* soap;
};

struct _tableType__getListResponse {
    tableType__TableTypeDetailArray* _result 0;
};
int _tableType__getList(tableType__UserDetail* userDetail 0, std::string parentID, std::string contextID,
                        std::string workspaceID, struct _tableType__getListResponse& response);

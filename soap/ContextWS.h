// Context service: every context of the server.
//
// Request items are read by their element names. The response's result has a leading underscore:
// it is read from the response's first child whatever its name, and written without the underscore.

//gsoap context schema namespace: urn:ContextWS
//gsoap context schema form: unqualified
//gsoap context service name: ContextWS
//gsoap context service style: document
//gsoap context service encoding: literal
//gsoap context service location: http://serverip:80/IntegrationAPI/ContextWS

class context__UserDetail {
public:
    std::string* password 0;
    std::string* userName 0;
    struct soap* soap;
};

class context__ContextDetail {
public:
    std::string id 1;
    std::string name 1;
    std::string status 1;
    std::string locale 1;
    struct soap* soap;
};

class context__ContextDetailArray {
public:
    std::vector<context__ContextDetail*> value 0;
    struct soap* soap;
};

struct _context__getContextListResponse {
    context__ContextDetailArray* _result 0;
};
int _context__getContextList(context__UserDetail* in0 0, struct _context__getContextListResponse& response);

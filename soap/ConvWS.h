// Conversion table service: the server's conversion table for one format.
//
// Elements are declared in wire order, then the attributes in wire order.
//
// Request items are read by their element names. The response's result has a leading underscore:
// it is read from the response's first child whatever its name, and written without the underscore.

//gsoap conv schema namespace: urn:ConvWS
//gsoap conv schema form: unqualified
//gsoap conv service name: ConvWS
//gsoap conv service style: document
//gsoap conv service encoding: literal
//gsoap conv service location: http://serverip:80/IntegrationAPI/ConvWS

class conv__UserDetail {
public:
    std::string* password 0;
    std::string* userName 0;
    struct soap* soap;
};

// One named conversion with its start and stop texts. "convNo" is 64-bit; an absent
// "wrapInTags" is not the same as false.
class conv__ConvDetail {
public:
    std::string name 1;
    std::string* convStart 0;
    std::string* convStop 0;
    @bool* wrapInTags 0;
    @int pubID 1;
    @LONG64 convNo 1;
    struct soap* soap;
};

class conv__ConvDetailArray {
public:
    std::vector<conv__ConvDetail*> value 0;
    struct soap* soap;
};

struct _conv__getConvDetailResponse {
    conv__ConvDetailArray* _result 0;
};
int _conv__getConvDetail(conv__UserDetail* userDetail 0, std::string format,
                         struct _conv__getConvDetailResponse& response);

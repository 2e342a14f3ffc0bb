// Authentication service: login with the server's status, interface version, build, asset folder
// and configuration values, and the lookup of one configuration value.
//
// Request items are read by their element names. The response's result has a leading underscore:
// it is read from the response's first child whatever its name, and written without the underscore.

//gsoap auth schema namespace: urn:AuthenticationWS
//gsoap auth schema form: unqualified
//gsoap auth service name: AuthenticationWS
//gsoap auth service style: document
//gsoap auth service encoding: literal
//gsoap auth service location: http://serverip:80/IntegrationAPI/AuthenticationWS

class auth__UserDetail {
public:
    std::string* password 0;
    std::string* userName 0;
    struct soap* soap;
};

class auth__ConfigValue {
public:
    std::string name;
    std::string value;
    struct soap* soap;
};

class auth__AuthReply {
public:
    std::string status;
    std::string version;
    std::string build;
    std::string defaultAssetPath;
    std::vector<auth__ConfigValue*> configValues 0;
    struct soap* soap;
};

class auth__GetConfigResponse {
public:
    std::string status;
    std::string value;
    struct soap* soap;
};

struct _auth__authenticateResponse {
    auth__AuthReply* _result 0;
};
int _auth__authenticate(auth__UserDetail* in0 0, struct _auth__authenticateResponse& response);

struct _auth__getConfigSettingResponse {
    auth__GetConfigResponse* _result 0;
};
int _auth__getConfigSetting(auth__UserDetail* userDetail 0, std::string configName,
                            struct _auth__getConfigSettingResponse& response);

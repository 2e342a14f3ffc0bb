// Authentication service: login with the server's status, interface version, build, asset folder
// and configuration values, and the lookup of one configuration value.
//
// Members with a leading underscore are read under any element name (request items by position,
// the response's result from its first child) and written without the underscore.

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
int _auth__authenticate(auth__UserDetail* _in0 0, struct _auth__authenticateResponse& response);

struct _auth__getConfigSettingResponse {
    auth__GetConfigResponse* _result 0;
};
int _auth__getConfigSetting(auth__UserDetail* _userDetail 0, std::string _configName,
                            struct _auth__getConfigSettingResponse& response);

// The binding of the server's SOAP services. soapcpp2 reads this file and the service headers that
// it imports, and generates client stubs, server skeletons and serializers in one run.
// Adding a service: one header beside this file and one import line below.

#import "stlvector.h"

// A block of bytes carried as base64 text. The three attachment members stay null: content is
// always sent inline.
class xsd__base64Binary {
public:
    unsigned char* __ptr;
    int __size;
    char* id;
    char* type;
    char* options;
};

#import "AuthenticationWS.h"

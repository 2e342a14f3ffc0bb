// A test schema with every kind of item the service headers use, so that the reading and writing
// rules and the primitive encodings of the binding's generator can be checked in one place.

//gsoap ts schema namespace: urn:vorn-test
//gsoap ts schema form: unqualified

#import "stlvector.h"
#import "vornPrimitives.h"

class ts__Item {
public:
    @std::string* label 0;
    @int count 0;
    std::string* note 0;
    ts__Item* next nullptr 1;
    int number;
    LONG64 big;
    double real;
    bool flag;
    xsd__base64Binary* data 0;
    std::vector<std::string> words 0;
    std::vector<ts__Item*> children 0;
    struct soap* soap;
};

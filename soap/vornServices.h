// The binding of the server's SOAP services. soapcpp2 reads this file and the service headers that
// it imports, and generates client stubs, server skeletons and serializers in one run.
// Adding a service: one header beside this file and one import line below.

#import "stlvector.h"

#import "vornPrimitives.h"

#import "AuthenticationWS.h"
#import "ObjectRetrievalWS.h"

// The binding of the server's SOAP services. soapcpp2 reads this file and the service headers that
// it imports, and generates client stubs, server skeletons and serializers in one run.
// Adding a service: one header beside this file and one import line below.

#import "stlvector.h"

#import "vornPrimitives.h"

#import "AuthenticationWS.h"
#import "ObjectRetrievalWS.h"
#import "AttributeGroupWS.h"
#import "ObjectWriteWS.h"
#import "WfmWS.h"
#import "ObjectTypeWS.h"
#import "ReferenceTypeWS.h"
#import "VersionWS.h"
#import "ContextWS.h"
#import "WorkspaceWS.h"
#import "ConvWS.h"
#import "TableTypeWS.h"

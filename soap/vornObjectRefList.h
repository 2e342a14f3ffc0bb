#pragma once
// vornObjectRefList, a section's object list (ObjectRetrievalWS.h), is a vector of the object
// references that the generated code declares after it: they are declared here first. Its reader
// and writer are in vornObjectRefList.cpp.

class obj__ObjectRef;

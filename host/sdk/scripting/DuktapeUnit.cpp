// Compiles duktape's amalgamation (with the host's configuration, host/CMakeLists.txt) into the SDK
// layer, and gives the engine the one way to end a run on a fatal error that duktape passes on.
#include "duktape.c"

#include "DuktapeFatal.h"

void ThrowDuktapeFatal(const char* message) { throw duk_fatal_exception(message); }

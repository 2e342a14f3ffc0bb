// Compiles duktape's amalgamation (with the host's configuration, host/CMakeLists.txt) into the SDK
// layer, and gives the engine the one way to end a run on a fatal error that duktape passes on.
#include "duktape.c"

#include "DuktapeFatal.h"

void ThrowDuktapeFatal(const char* message) { throw duk_fatal_exception(message); }

void InterruptScriptSoon(duk_context* ctx) {
    duk_hthread* running = reinterpret_cast<duk_hthread*>(ctx)->heap->curr_thread;
    if (running) running->interrupt_counter = 0;
}

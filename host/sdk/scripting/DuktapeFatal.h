#pragma once
// The end of a fatal engine error: throws duktape's own fatal exception, which duktape lets pass
// through its catch points to the host's run, which then drops the heap.

#include <stdexcept>

// The exception is a std::runtime_error.
[[noreturn]] void ThrowDuktapeFatal(const char* message);

typedef struct duk_hthread duk_context;
// Makes the executor of the heap's running thread check its deadline at its next instruction,
// instead of after its interrupt interval (native work that noticed the deadline calls this).
void InterruptScriptSoon(duk_context* ctx);

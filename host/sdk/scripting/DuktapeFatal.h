#pragma once
// The end of a fatal engine error: throws duktape's own fatal exception, which duktape lets pass
// through its catch points to the host's run, which then drops the heap.

#include <stdexcept>

// The exception is a std::runtime_error.
[[noreturn]] void ThrowDuktapeFatal(const char* message);

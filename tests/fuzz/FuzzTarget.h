#pragma once
// The entry of a fuzz target over one reader of outside input:
//
//     VORN_FUZZ_TARGET(image_header) { ... read data[0, size) ... }
//
// Built with VORN_FUZZ (clang), each target file is a libFuzzer program of its own
// (tools/fuzz/run.sh runs them). In the normal build the entries register here instead, and
// corpus_test.cpp runs every one once over its corpus (corpus/<name>/), so that they stay built
// and sound without a fuzzer.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

using FuzzEntry = void (*)(const uint8_t* data, size_t size);

// A promise of the reader that must hold for every input: a broken one ends the run as a crash
// does, so that libFuzzer keeps the input and the corpus test fails.
inline void FuzzExpect(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

inline std::map<std::string, FuzzEntry>& FuzzTargets() {
    static std::map<std::string, FuzzEntry> targets;
    return targets;
}

#ifdef VORN_FUZZ_PROGRAM
#define VORN_FUZZ_TARGET(name)                                                      \
    static void name##Entry(const uint8_t* data, size_t size);                      \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {       \
        name##Entry(data, size);                                                    \
        return 0;                                                                   \
    }                                                                               \
    static void name##Entry(const uint8_t* data, size_t size)
#else
struct FuzzRegistrar {
    FuzzRegistrar(const char* name, FuzzEntry entry) { FuzzTargets()[name] = entry; }
};
#define VORN_FUZZ_TARGET(name)                                                      \
    static void name##Entry(const uint8_t* data, size_t size);                      \
    static const FuzzRegistrar name##Registrar(#name, name##Entry);                 \
    static void name##Entry(const uint8_t* data, size_t size)
#endif

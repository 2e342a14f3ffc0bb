// Fuzz target: the preprocessing of a script file (directives, includes relative to its folder,
// refused compiled scripts) before the engine sees it.
#include "FuzzHost.h"
#include "FuzzTarget.h"

#include "ScriptPreprocessor.h"

VORN_FUZZ_TARGET(script_preprocessor) {
    const std::string path = FuzzHost::get().file("job.jsx", data, size);
    ScriptSource source;
    std::string error;
    if (ScriptPreprocessor::Process(path, source, error)) (void)source.OriginOf(static_cast<int>(size % 64));
}

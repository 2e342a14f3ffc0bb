#pragma once
// The host's preprocessing of a script file before the engine sees it: directive lines ("#target",
// "#targetengine", ...) become blank lines, "#include" puts in the named file (relative to the
// folder of the script that names it) in place of its line, and compiled ".jsxbin" scripts are
// refused. The result keeps, for every line, the file and line it came from, so that an error names
// the line the author wrote.

#include <string>
#include <vector>

struct ScriptSource {
    struct Origin {
        std::string file;
        int line;
        bool operator==(const Origin&) const = default;
    };
    std::string text;             // UTF-8
    std::vector<Origin> origins;  // one per line of text
    // The origin of a line of text (1-based); the main file's first line when out of range.
    const Origin& OriginOf(int line) const;
};

class ScriptPreprocessor {
public:
    static constexpr int kMaxIncludeDepth = 16;
    // False with the reason (naming the file and line) when a file cannot be read (not a regular
    // file, or all files together larger than dtpLimits::kScriptFile), a script
    // includes itself through any chain, includes nest too deep, or a script is compiled.
    static bool Process(const std::string& path, ScriptSource& source, std::string& error);
};

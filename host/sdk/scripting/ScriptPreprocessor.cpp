// Directive lines, includes and the refusal of compiled scripts, before a script runs.
#include "ScriptPreprocessor.h"

#include "dtpBoundedRead.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Turns a script and its includes into one text, with an origin recorded for each line. Process
// clears the result and starts an Expander, whose expand reads a file line by line and calls
// itself for each include, so included lines land where the directive stood. The open files, the
// bytes read and the output are shared by all levels of that recursion. The first failure sets the
// error and ends every level, which can leave partial text in the source.
bool isCompiled(const fs::path& path) { return path.extension() == ".jsxbin"; }

std::string describe(const std::string& file, int line) { return file + ", line " + std::to_string(line); }

// The file name of an "#include" line: quoted with " or ', or the rest of the line.
std::string includeName(const std::string& rest) {
    size_t start = rest.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    char quote = rest[start];
    if (quote == '"' || quote == '\'') {
        size_t end = rest.find(quote, start + 1);
        // A missing closing quote yields an empty name, which expand reports as an include that
        // names no file.
        return end == std::string::npos ? std::string() : rest.substr(start + 1, end - start - 1);
    }
    // Trailing blanks and semicolons are cut: " lib/a.jsx;" gives "lib/a.jsx".
    size_t end = rest.find_last_not_of(" \t;\r");
    return rest.substr(start, end - start + 1);
}

class Expander {
public:
    Expander(ScriptSource& source, std::string& error) : source_(source), error_(error) {}

    // The from argument is the place of the include, put before the error text; it is empty for
    // the main script.
    bool expand(const fs::path& path, const std::string& from) {
        if (isCompiled(path))
            return fail(from + "compiled scripts (.jsxbin) cannot run in this host: " + path.string());
        std::error_code ec;
        // Brings different spellings of a path to one form, so that "x/../a.jsx" and "a.jsx" count
        // as the same file in the check below.
        fs::path canonical = fs::weakly_canonical(path, ec);
        if (ec) canonical = path;
        // Only files still open are on the stack, so including one file twice in a row is allowed,
        // while a cycle is refused.
        if (std::find(stack_.begin(), stack_.end(), canonical) != stack_.end())
            return fail(from + "the script includes itself: " + path.string());
        // The stack also holds the main script, so 16 nested includes pass and the 17th, which
        // finds 17 entries, fails.
        if (stack_.size() > size_t(ScriptPreprocessor::kMaxIncludeDepth))
            return fail(from + "includes nest deeper than " + std::to_string(ScriptPreprocessor::kMaxIncludeDepth) +
                        " files: " + path.string());
        std::string text, why;
        if (!dtpBoundedRead::readFile(path.string(), dtpLimits::kScriptFile, text, why))
            return fail(from + "cannot read the script: " + why);
        // The script with everything it includes is held to the same limit.
        read_ += text.size();
        if (read_ > dtpLimits::kScriptFile.bytes)
            return fail(from + "the script with its includes is larger than " +
                        std::to_string(dtpLimits::kScriptFile.bytes) + " bytes, the limit for " +
                        dtpLimits::kScriptFile.what + ": " + path.string());
        // A byte order mark left in place would hide a directive on the first line, since '#'
        // would not be the first character found.
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);

        stack_.push_back(canonical);
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            size_t first = line.find_first_not_of(" \t");
            if (first == std::string::npos || line[first] != '#') {
                add(line, path.string(), number);
                continue;
            }
            if (line.compare(first, 8, "#include") == 0) {
                std::string name = includeName(line.substr(first + 8));
                std::string here = describe(path.string(), number) + ": ";
                if (name.empty()) return fail(here + "an #include names no file");
                fs::path included = fs::path(name).is_absolute() ? fs::path(name) : path.parent_path() / name;
                if (!expand(included, here)) return false;
                continue;
            }
            add(std::string(), path.string(), number);  // "#target" and the other directives
        }
        stack_.pop_back();
        return true;
    }

private:
    // Text and origins grow together here, which lets OriginOf use the line number less one as an
    // index.
    void add(const std::string& line, const std::string& file, int number) {
        source_.text += line;
        source_.text += '\n';
        source_.origins.push_back({file, number});
    }
    bool fail(const std::string& why) {
        error_ = why;
        return false;
    }

    ScriptSource& source_;
    std::string& error_;
    std::vector<fs::path> stack_;
    size_t read_ = 0;  // bytes of all files read so far
};

}  // namespace

const ScriptSource::Origin& ScriptSource::OriginOf(int line) const {
    static const Origin kNone{"", 0};
    if (origins.empty()) return kNone;
    return line >= 1 && size_t(line) <= origins.size() ? origins[size_t(line) - 1] : origins.front();
}

bool ScriptPreprocessor::Process(const std::string& path, ScriptSource& source, std::string& error) {
    source = ScriptSource();
    return Expander(source, error).expand(path, std::string());
}

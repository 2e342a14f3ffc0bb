#pragma once
// Line writer for the SOAP traffic: the engine feeds every block it sends or receives; each
// complete line becomes one log entry under the current category ("soap:sent", "soap:recv"),
// with its secrets masked. Callers check dtpLog::isEnabled(dtpLog::kDebug, category) before feeding.
// Fed from the thread that runs the SOAP call; not locked.

#include <cstddef>
#include <cstdint>
#include <string>

class dtpLogStream {
public:
    static dtpLogStream& getInstance();

    // A change of category first ends a partial line under the category it belongs to.
    void write(const char* category, const char* data, size_t length);
    void writeText(const char* text);
    // Consumes data up to a NUL byte or length bytes; CR or LF ends a line, empty lines are dropped.
    void put(const char* data, size_t length);
    void writeLine(const std::string& line);

private:
    dtpLogStream() = default;

    int32_t level = 4;
    std::string currentCategory;
    std::string partialLine;
};

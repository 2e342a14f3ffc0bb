// Writes the SOAP traffic to the log line by line under its category.
#include "dtpLogStream.h"

#include "dtpLog.h"

#include <cstring>

// Joins traffic blocks, which may break off anywhere, into whole lines kept in line_ between
// calls, and passes each finished line to the log.
dtpLogStream& dtpLogStream::getInstance() {
    static dtpLogStream stream;
    return stream;
}

void dtpLogStream::write(const char* category, const char* data, size_t length) {
    if (!category) return;
    if (category_ != category) {
        if (!category_.empty()) put("\n", 1);
        // Changed only after the put above, because put tests and writes under category_ and the
        // waiting text belongs to the old one.
        category_ = category;
    }
    put(data, length);
}

void dtpLogStream::writeText(const char* text) {
    if (text) put(text, std::strlen(text));
}

void dtpLogStream::put(const char* data, size_t length) {
    if (!data || !dtpLog::getInstance().isEnabled(level_, category_)) return;
    for (size_t i = 0; i < length && data[i] != '\0'; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n') {
            line_ += c;
        } else if (!line_.empty()) {
            writeLine(line_);  // masked by the log's write
            line_.clear();
        }
    }
}

void dtpLogStream::writeLine(const std::string& line) { dtpLog::getInstance().write(level_, category_, "", line, true); }

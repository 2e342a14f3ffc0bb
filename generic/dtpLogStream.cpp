// Writes the SOAP traffic to the log line by line under its category.
#include "dtpLogStream.h"

#include "dtpLog.h"

#include <cstring>

dtpLogStream& dtpLogStream::getInstance() {
    static dtpLogStream stream;
    return stream;
}

void dtpLogStream::write(const char* category, const char* data, size_t length) {
    if (!category) return;
    if (currentCategory != category) {
        if (!currentCategory.empty()) put("\n", 1);
        currentCategory = category;
    }
    put(data, length);
}

void dtpLogStream::writeText(const char* text) {
    if (text) put(text, std::strlen(text));
}

void dtpLogStream::put(const char* data, size_t length) {
    if (!data || !dtpLog::getInstance().isEnabled(level, currentCategory)) return;
    for (size_t i = 0; i < length && data[i] != '\0'; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n') {
            partialLine += c;
        } else if (!partialLine.empty()) {
            writeLine(partialLine);  // masked by the log's write
            partialLine.clear();
        }
    }
}

void dtpLogStream::writeLine(const std::string& line) {
    dtpLog::getInstance().write(level, currentCategory, "", line, true);
}

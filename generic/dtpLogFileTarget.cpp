// One rolling log file: opening per entry, size limit and rotation of its backups.
#include "dtpLogFileTarget.h"

#include "dtpLog.h"
#include "dtpProcessClock.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

// Wall-clock date and time of the current second; the milliseconds count the process clock.
void writeLogTimestamp(std::string& line) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    line.append(text, length);
    const int64_t millis = dtpProcessClock::nowMillis() % 1000;
    length = static_cast<size_t>(std::snprintf(text, sizeof text, ".%03d ", static_cast<int>(millis)));
    line.append(text, length);
}

std::string withUnit(uint64_t size) {
    const char* unit = "";
    uint64_t value = size;
    const struct {
        uint64_t factor;
        const char* unit;
    } units[] = {{1024ull, "K"}, {1048576ull, "M"}, {1073741824ull, "G"}};
    for (const auto& u : units) {
        if (size > u.factor && size % u.factor == 0) {
            value = size / u.factor;
            unit = u.unit;
        }
    }
    return std::to_string(value) + unit;
}

// A link planted in the log folder must not send the log, or its truncation, elsewhere: the file
// is opened only when it is no symbolic link.
dtpFile openWithoutFollowing(const std::string& path, bool truncate) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (truncate ? O_TRUNC : O_APPEND),
                          0644);
    if (fd < 0) return nullptr;
    dtpFile f(::fdopen(fd, truncate ? "wb" : "ab"));
    if (!f) ::close(fd);
    return f;
}

}  // namespace

uint64_t dtpLogFileTarget::fileSize() const {
    struct stat info;
    if (::stat(file.c_str(), &info) != 0) return 0;
    return static_cast<uint64_t>(info.st_size);
}

std::string dtpLogFileTarget::backupName(int32_t n) const {
    if (n == 0) return file;
    const size_t slash = file.find_last_of("/\\");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t lastDot = file.rfind('.');
    const std::string number = std::to_string(n);
    if (lastDot == std::string::npos || lastDot < nameStart) return file + "." + number;
    const size_t previousDot = lastDot > nameStart ? file.rfind('.', lastDot - 1) : std::string::npos;
    if (previousDot == std::string::npos || previousDot < nameStart)
        return file.substr(0, lastDot) + "." + number + file.substr(lastDot);
    return file.substr(0, previousDot + 1) + number + file.substr(lastDot);
}

void dtpLogFileTarget::rotate(bool empty) const {
    for (int32_t n = history; n >= 1; --n) {
        std::remove(backupName(n).c_str());
        std::rename(backupName(n - 1).c_str(), backupName(n).c_str());
    }
    if (empty) {
        openWithoutFollowing(file, true);  // emptied and closed by its owner
    }
}

dtpFile dtpLogFileTarget::open() const {
    if (fileSize() > maxSize) {
        rotate(false);
        return openWithoutFollowing(file, true);
    }
    return openWithoutFollowing(file, false);
}

std::string dtpLogFileTarget::toXML() const {
    dtpXMLElement element;
    element.setName(u"dtpLogFile", true);
    element.attributes[u"targetName"] = dtpVORNStringUtils::fromUTF8(name);  // written even when empty
    element.setAttribute(u"file", dtpVORNStringUtils::fromUTF8(file));
    if (maxSize != 0) element.setAttribute(u"maxsize", dtpVORNStringUtils::fromUTF8(withUnit(maxSize)));
    element.setIntAttribute(u"history", history);
    element.setBoolAttribute(u"skipHeader", skipHeader);
    element.setBoolAttribute(u"cycle", cycle);
    return dtpVORNStringUtils::toUTF8(element.toString(dtpXMLElement::kSingleTag));
}

void dtpLogFileTarget::writeHeader(std::string& line, int32_t level, std::string_view category,
                                   std::string_view location) const {
    writeLogTimestamp(line);
    line += dtpLog::levelTag(level);
    line += category;
    if (!location.empty()) {
        line += '(';
        line += location;
        line += ')';
    }
    line += ' ';
}

void dtpLogFileTarget::write(int32_t level, std::string_view category, std::string_view location,
                             std::string_view message) const {
    const dtpFile f = open();
    if (!f) return;  // an unwritable target loses the entry; there is nowhere to report it
    std::string line;
    line.reserve(message.size() + 96);
    if (!skipHeader) writeHeader(line, level, category, location);
    line += message.substr(0, message.find('\0'));
    if (line.empty() || line.back() != '\n') line += '\n';
    // One write per entry, so that processes sharing the file do not interleave within a line.
    std::fwrite(line.data(), 1, line.size(), f.get());
}

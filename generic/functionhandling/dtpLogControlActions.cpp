// Log control actions of scripts: options, log files and the monitoring buffer.
#include "dtpLogControlActions.h"

#include "dtpBase64.h"
#include "dtpBoundedRead.h"
#include "dtpLog.h"
#include "dtpOwners.h"
#include "dtpProcessFolderChange.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpXMLActionHandler.h"
#include "dtpXMLElement.h"

#include <cerrno>
#include <vector>

namespace {

// Gives, for example, "Error #2" for ENOENT on Linux, so a script can tell a failure from Base64
// content by its prefix: "#" is not in the Base64 alphabet.
std::u16string errorReply(int error) { return u"Error #" + dtpVORNStringUtils::toString(error, false); }

// The same path serves reading and writing, so getLogConfig returns what setLogConfig last stored.
// It is converted to UTF-8 because fopen takes a narrow string.
std::string optionsFilePath() {
    return dtpVORNStringUtils::toUTF8(dtpVORNUtils::getVORNAppDataHolder().getWorkingFile(
        dtpVORNAppDataHolder::kDataFolder, dtpVORNStringUtils::fromUTF8(dtpLogControlActions::kOptionsFileName)));
}

// Without creating it, unlike the working-folder lookup.
std::u16string logsFolder() {
    // The trailing slash matters: uploadLogFile appends the file name directly to this text.
    return dtpVORNAppDataHolder::appendPathComponent(dtpVORNUtils::getVORNAppDataHolder().getDataFolder(), u"logs/");
}

// Base64 output is plain ASCII, so the conversion from UTF-8 keeps every character whatever bytes
// went in.
std::u16string base64Text(const std::string& bytes) { return dtpVORNStringUtils::fromUTF8(base64Encode(bytes)); }

}  // namespace

std::u16string dtpLogControlActions::xmlAction_getLogConfig() {
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpXMLActionHandler::kLogCategory, "getLogConfig");
    // The owner closes the file on each return path below.
    dtpFile file(std::fopen(optionsFilePath().c_str(), "r"));
    if (!file) return errorReply(errno);
    std::string text;
    // The character is kept in an int so that a 0xFF byte stays distinct from EOF. Dropping the
    // line breaks undoes the layout of setLogConfig: a stored "<a>\n<b/>\n" is read back as
    // "<a><b/>".
    for (int c; (c = std::fgetc(file.get())) != EOF;)
        if (c != '\n' && c != '\r') text += static_cast<char>(c);
    // fgetc returns EOF both at the end and on a read error, and only ferror tells them apart.
    // Without this check a partly read file would be returned as if it were complete.
    if (std::ferror(file.get())) return errorReply(EIO);
    return base64Text(text);
}

std::u16string dtpLogControlActions::xmlAction_setLogConfig(const std::u16string& request) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpXMLActionHandler::kLogCategory, "setLogConfig");
    dtpXMLElement element;
    element.startTagFromString(request);
    // The value is ASCII; a code unit beyond it cannot be Base64 and makes the whole value invalid.
    std::string encoded;
    for (char16_t unit : element.getAttribute(u"logFileSettings"))
        encoded += unit < 0x80 ? static_cast<char>(unit) : '\x01';
    const std::vector<uint8_t> decoded = base64DecodeStrict(encoded);
    // This has to come before the open in mode "w", which empties the file at once. A request
    // without usable settings is logged as an error but still answered with "OK".
    if (decoded.empty()) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory,
                         "setLogConfig: no options in the request; the file is kept\n");
        return u"OK";
    }
    std::string text;
    // The decoded bytes "<a><b/>" become "<a>\n<b/>\n". The break follows every ">" byte,
    // including one inside a text or an attribute value.
    for (uint8_t byte : decoded) {
        text += static_cast<char>(byte);
        if (byte == '>') text += '\n';
    }
    const std::string path = optionsFilePath();
    // From here on the previous content is gone, so a failure further down leaves an empty or
    // partial options file.
    dtpFile file(std::fopen(path.c_str(), "w"));
    if (!file) return errorReply(errno);
    const bool written = std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
    // Saved before fclose, which may set errno itself.
    const int writeError = errno;
    // Buffered data may reach the disk only at fclose, so its result counts as part of the write.
    // release() takes the file from its owner, which would otherwise close it a second time.
    const bool closed = std::fclose(file.release()) == 0;
    if (!written || !closed) {
        DTP_LOG_CATEGORY(dtpLog::kError, dtpXMLActionHandler::kLogCategory, "setLogConfig: could not write %s\n",
                         path.c_str());
        return errorReply(written ? errno : writeError);
    }
    // Sent only after a successful close, so whoever reloads finds the complete text on disk.
    dtpProcessFolderChange::instance().notify();
    return u"OK";
}

std::u16string dtpLogControlActions::xmlAction_getLogFileNames() {
    const std::u16string folder = logsFolder();
    if (!dtpVORNUtils::directoryExists(folder)) return {};
    std::vector<std::u16string> names;
    dtpVORNUtils::getLogFilesInDirectory(folder, names);
    // Without names the reply is the empty text and not an empty LogFiles element, the same answer
    // as for a missing folder.
    if (names.empty()) return {};
    dtpXMLElement list;
    list.setName(u"LogFiles", true);
    for (const std::u16string& name : names) {
        dtpXMLElement file;
        file.setName(u"FileName", true);
        file.setAttribute(u"name", name);
        list.addChild(file);
    }
    return list.toString(dtpXMLElement::kTree);
}

std::u16string dtpLogControlActions::xmlAction_uploadLogFile(const std::u16string& request) {
    dtpXMLElement element;
    element.startTagFromString(request);
    const std::u16string folder = logsFolder();
    if (!dtpVORNUtils::directoryExists(folder)) return {};
    const std::u16string& name = element.getAttribute(u"logFileName");
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpXMLActionHandler::kLogCategory, "uploadLogFile(%ls)", name.c_str());
    // The name must denote a direct entry of the logs folder, because it is appended to the folder
    // path unchanged. "a.log" passes, while "sub/a.log" and "..\a.log" are turned away by their
    // separators.
    if (name.empty() || name == u"." || name == u".." || name.find_first_of(u"/\\") != std::u16string::npos)
        return {};
    std::string bytes, error;
    // Cleared so that a value left by an earlier call is not reported as the reason of this
    // failure.
    errno = 0;
    if (!dtpBoundedRead::readFile(dtpVORNStringUtils::toUTF8(folder + name), dtpLimits::kTransferFile, bytes, error)) {
        // Taken before the log call, which may change errno.
        const int why = errno ? errno : EIO;  // no errno: not a regular file, or over the limit
        DTP_LOG(dtpLog::kError, "%s\n", error.c_str());
        return errorReply(why);
    }
    return base64Text(bytes);
}

std::u16string dtpLogControlActions::xmlAction_logMonitoring(const dtpXMLElement& request) {
    const std::u16string& what = request.getAttribute(u"request");
    dtpLog& log = dtpLog::getInstance();
    if (what == u"*start*") {
        log.startMonitoring();
        return {};
    }
    if (what == u"*stop*") {
        log.stopMonitoring(true);
        return {};
    }
    // The position in this array is the log level, 0 to 2, and also the index into groups; the two
    // must stay in step.
    static const char16_t* const kGroups[] = {u"FailedLogs", u"WarningLogs", u"InfoLogs"};
    dtpXMLElement groups[3];
    for (int32_t level = 0; level < 3; ++level) groups[level].setName(kGroups[level], true);
    // Works on a copy of the entries, so messages logged while the reply is being built are not
    // part of it.
    for (const dtpLog::MonitorEntry& entry : log.copyMonitoredEntries()) {
        // Any other level has no group, and using it as an index would run past the array.
        if (entry.level < 0 || entry.level > 2) continue;
        dtpXMLElement line;
        line.setName(u"Log", true);
        line.attributes[dtpLog::levelName(entry.level)] = entry.message;
        groups[entry.level].addChild(line);
    }
    dtpXMLElement logs;
    logs.setName(u"ScriptLogs", true);
    // Groups without entries are left out. If nothing was collected, the reply to "job1" is just
    // "job1;".
    for (const dtpXMLElement& group : groups)
        if (!group.children.empty()) logs.addChild(group);
    std::u16string reply = what + u";";
    if (!logs.children.empty()) reply += logs.toString(dtpXMLElement::kTree);
    log.stopMonitoring(true);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpLogMonitoring", "result(%s)", dtpVORNStringUtils::toUTF8(reply).c_str());
    return reply;
}

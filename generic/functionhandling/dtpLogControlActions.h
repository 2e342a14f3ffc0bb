#pragma once
// The XML actions through which a script reads and changes the log without access to the files:
// the options file as Base64 in and out, the list and content of the log files, and the log's
// monitoring buffer. Each answers one text and never throws.
//
// @code
//   xmlAction_logMonitoring(start("*start*"));         // ""
//   ... work that logs an error ...
//   xmlAction_logMonitoring(start("job1"));            // "job1;<ScriptLogs><FailedLogs><Log error=.../>..."
// @endcode

#include <string>

class dtpXMLElement;

class dtpLogControlActions {
public:
    static constexpr const char* kOptionsFileName = "inVORNLogOptions.xml";

    // The options file without its line breaks, as Base64; "Error #" and errno when unreadable.
    static std::u16string xmlAction_getLogConfig();
    // Writes the decoded "logFileSettings" with a line break after every ">" and tells the log to
    // reload; "Error #" and errno, and no reload, when the file cannot be written. A request
    // without settings leaves the file as it is.
    static std::u16string xmlAction_setLogConfig(const std::u16string& request);
    // <LogFiles><FileName name=.../>...</LogFiles>; empty without a logs folder or log file.
    static std::u16string xmlAction_getLogFileNames();
    // The log file "logFileName" of the logs folder as Base64; empty for a name that is not a
    // plain file name, "Error #" and errno when it cannot be opened.
    static std::u16string xmlAction_uploadLogFile(const std::u16string& request);
    // "*start*" and "*stop*" start and end a session; any other "request" answers itself, ";" and
    // what was collected grouped by level, and ends the session.
    static std::u16string xmlAction_logMonitoring(const dtpXMLElement& request);
};
